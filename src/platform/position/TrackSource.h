// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/position/PositionSource.h"
#include "platform/position/TrackFile.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

// A recorded track played in its own time, speed times faster: each fix
// comes when its time since the first has passed, divided by speed.
class TrackSource : public PositionSource {
    Q_OBJECT
public:
    TrackSource(std::unique_ptr<TrackFile> track, double speed, QObject* parent = nullptr);
    void start() override;
    void resync() override;

private:
    void emitDue();

    std::unique_ptr<TrackFile> track_;
    double speed_;
    QTimer timer_;
    QElapsedTimer clock_;
    std::optional<PositionFix> next_;
    std::int64_t firstMs_ = 0; // the fix due when the clock started
    std::int64_t lastMs_ = 0; // the last fix given
};
