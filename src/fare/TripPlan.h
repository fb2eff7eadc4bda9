// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/GtfsImport.h"
#include "fare/GtfsTrip.h"

#include <QString>

#include <optional>
#include <vector>

// When the panel is to show which stop of a played trip.
struct PlanStop {
    int row = 0; // the fare file's row, from 1
    QString name;
    int due = 0; // seconds of the service day: the departure from the stop before (the first: its own)
};

struct TripPlan {
    QString tripId;
    std::vector<PlanStop> stops;
    int end = 0; // the arrival at the last stop
    int rowCount = 0; // the rows of the fare file the route's import writes
};

// The trip's calls laid on the rows of the route's fare file (the stops of
// the trip the import chose): every call must be one of them, in their
// order; rows the trip does not call at are passed on the way.
std::optional<TripPlan> planTrip(const GtfsRoute& route, std::vector<TripCall> calls, QString* error);

// Milliseconds after the start of play at which the moment due comes, the
// trip starting at start and running speed times faster than real time.
qint64 playOffsetMs(int start, int due, double speed);
