// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/GtfsImport.h"
#include "fare/GtfsTrip.h"
#include "fare/TripPlan.h"

#include <QString>

#include <optional>
#include <vector>

// Which trip of a feed is played on the display, and under which route number.
struct TripRequest {
    QString feed; // the feed's folder
    QString routeId;
    std::optional<int> direction;
    QString tripId; // "": the trip the import built the fare file from
    int number = 0; // 0: the number the feed suggests for the route
};

// A trip of a feed as it is played or followed: the route as the import made
// its fare file, the trip's calls and their plan on its rows, the number.
struct Trip {
    GtfsRoute route;
    std::vector<TripCall> calls;
    TripPlan plan;
    int number = 0;
};

// The trip the request names (tripId, when given, instead of the request's);
// nothing with *error set, in the user's language, when the feed, the route or
// the trip is not there or cannot be played.
std::optional<Trip> readTrip(const TripRequest& request, QString* error, const QString& tripId = {});

// How a trip steps the display on, wherever it is played: with the
// broadcast's 送り while a line of the route's script is left, else with
// データ送り, and at the terminus the script's last lines.
namespace TripSteps {

// Whether the steps go with the script's lines: with speech and a script,
// and, unless fromLaterRow, only from the route's first row (the script
// starts there; from a later row its lines would name the wrong stops).
bool announces(bool speechAvailable, int announcementCount, int firstRow, bool fromLaterRow);

enum class Press { AnnounceNext, Next };
// The control that moves the display on by one now.
Press next(bool announcing, int announcementIndex, int announcementCount);

// Whether the script's next line is spoken at the terminus: the trip ends at
// the route's last row and lines are left (the thanks at the end).
bool announceAtEnd(bool announcing, const TripPlan& plan, int announcementIndex, int announcementCount);

// Whether the fare file under the trip's number is the trip's route: it has
// the plan's rows, and the stop set at planStop's row is named as planStop.
// Nothing when it is; else why not, in the user's language.
std::optional<QString> otherRoutesFareFile(
    const Trip& trip, int stopCount, const QString& nameAtStop, const PlanStop& planStop);

} // namespace TripSteps
