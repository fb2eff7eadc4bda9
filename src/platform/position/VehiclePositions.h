// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/GeoPosition.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// One vehicle of a GTFS-Realtime VehiclePositions message.
struct VehicleReport {
    QString vehicleId; // the vehicle descriptor's id, else the entity's
    QString tripId;
    QString routeId;
    std::optional<GeoPoint> position;
    std::optional<int> stopSequence; // current_stop_sequence
    QString stopId;
    bool stoppedAt = false; // current_status STOPPED_AT; else on its way to that stop
    std::int64_t timeMs = 0; // the vehicle's timestamp, else the message's; 0 when neither
};

// The vehicles of a message in the protocol buffer encoding; nothing, with
// the reason in error, when the bytes are no such message.
std::optional<std::vector<VehicleReport>> parseVehiclePositions(const QByteArray& bytes, QString* error);
