// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/GeoPosition.h"
#include "platform/position/VehiclePositions.h"

#include <QObject>
#include <QString>

#include <vector>

// Where a bus's positions come from: a receiver through gpsd, a recorded
// track, an operator's GTFS-Realtime feed. Each says what went wrong in the
// user's words.
class PositionSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    // After the caller was held up (the route set's lamp test): a source
    // that plays in its own time goes on from its last fix at once instead
    // of catching up; a live source has nothing to do.
    virtual void resync() { }

signals:
    void fixed(const PositionFix& fix);
    // A feed's vehicles, with the time they were received, ms since 1970.
    void vehiclesReported(const std::vector<VehicleReport>& vehicles, qint64 receivedMs);
    // Lost for now, tried again; and back.
    void troubled(const QString& why);
    void recovered(const QString& what);
    // Given up: no more will come.
    void failed(const QString& why);
    // A track played to its end.
    void ended();
};
