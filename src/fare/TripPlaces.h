// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/StopDetector.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Where a trip's stops are and the path it drives, from a feed's stops.txt,
// trips.txt and, where the feed has it, shapes.txt.
struct TripPlaces {
    std::vector<GeoPoint> stops; // one per stop id asked for, in that order
    std::vector<GeoPoint> shape; // empty when the trip has none that can be used
    QStringList notes; // why a shape the trip names is not used
};

// A stop without coordinates of its own takes its parent station's. Nothing,
// with the reason in error, when a stop has no coordinates at all.
std::optional<TripPlaces> readTripPlaces(
    const QString& feedDir, const QString& tripId, const std::vector<QString>& stopIds, QString* error);
