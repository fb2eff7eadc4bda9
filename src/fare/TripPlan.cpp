// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/TripPlan.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// Turns a trip's calls into a timed list of fare file rows, then converts those times into
// playback delays. Times are filled in first, because each stop's due time is read from the call
// before it. Rows are then matched in one forward pass, and a call that cannot be placed fails the
// whole plan.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(TripPlan)
};
} // namespace

std::optional<TripPlan> planTrip(const GtfsRoute& route, std::vector<TripCall> calls, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (calls.size() < 2)
        return fail(Msg::tr("trip %1 has fewer than two stops").arg(route.tripId));
    if (!fillTripTimes(calls))
        return fail(Msg::tr("the first or the last stop of the trip has no time in stop_times.txt"));

    TripPlan plan;
    plan.rowCount = static_cast<int>(route.rows.size());
    size_t next = 0; // the first row the next call may be
    for (size_t i = 0; i < calls.size(); ++i) {
        // Searching from next on gives a repeated stop its later row: with rows A B C A, calls A,
        // C, A land on rows 1, 3 and 4.
        const auto it = std::find(route.stopIds.begin() + static_cast<std::ptrdiff_t>(next), route.stopIds.end(),
            calls[i].stopId);
        if (it == route.stopIds.end())
            return fail(Msg::tr("the trip calls at stop %1 (stop_sequence %2), which the route's fare file "
                                "does not have at that place: play the trip the import used, %3")
                            .arg(calls[i].stopId)
                            .arg(calls[i].sequence)
                            .arg(route.tripId));
        const auto index = static_cast<size_t>(it - route.stopIds.begin());
        next = index + 1;
        PlanStop stop;
        stop.row = static_cast<int>(index) + 1;
        stop.name = route.rows[index].StopName;
        // With departures 100 and 200 before a last arrival at 300, the dues are 100, 100, 200.
        stop.due = i == 0 ? calls[0].departure : calls[i - 1].departure;
        plan.stops.push_back(stop);
    }
    plan.end = std::max(calls.back().arrival, plan.stops.back().due);
    return plan;
}

qint64 playOffsetMs(int start, int due, double speed)
{
    // A timetable that goes back in time plays at once.
    return std::llround(std::max(0, due - start) * 1000.0 / speed);
}
