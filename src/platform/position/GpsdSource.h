// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/position/PositionSource.h"

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

struct gps_data_t;

// Fixes from gpsd (the GNSS daemon) through its client library. A gpsd that
// does not answer at the start is a failure at once; one lost later is
// tried again every 2 s for a minute.
class GpsdSource : public PositionSource {
    Q_OBJECT
public:
    GpsdSource(QString host, QString port, QObject* parent = nullptr);
    ~GpsdSource() override;
    void start() override;

    // "HOST:PORT" as the user gave it, for messages.
    QString where() const;

private:
    bool connectToGpsd(QString* why);
    void disconnectFromGpsd();
    void readAvailable();
    void retry();

    QString host_, port_;
    std::unique_ptr<gps_data_t> data_;
    bool open_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer retry_;
    QElapsedTimer lostFor_;
};
