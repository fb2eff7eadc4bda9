// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/position/PositionSource.h"

#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// A GTFS-Realtime VehiclePositions feed, fetched over HTTP or HTTPS every
// interval. A fetch that fails is said once and tried again; four in a row
// that fail are a failure.
class GtfsRtSource : public PositionSource {
    Q_OBJECT
public:
    GtfsRtSource(QUrl url, int intervalS, QObject* parent = nullptr);
    void start() override;

private:
    void fetch();
    void finished(QNetworkReply* reply);
    void fetchFailed(const QString& why);

    QUrl url_;
    QNetworkAccessManager network_;
    QTimer timer_;
    QNetworkReply* reply_ = nullptr;
    int failures_ = 0;
};
