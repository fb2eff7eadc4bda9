// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/PlayedTrip.h"

#include "fare/GtfsFeed.h"

#include <QCoreApplication>

namespace {
// Turns a request for one trip into the route, calls, plan and number to play it with, and decides
// how the display is stepped along. readTrip() reads the feed, imports the route, reads the calls
// and plans them, in that order, and ends at the first step that fails. The TripSteps functions
// keep no state: the caller passes the script's position and length each time.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(PlayedTrip)
};
} // namespace

std::optional<Trip> readTrip(const TripRequest& request, QString* error, const QString& wantedTrip)
{
    const GtfsFeed feed = GtfsFeed::read(request.feed, {}, request.routeId);
    if (!feed.usable()) {
        *error = feed.lines(true).join(u'\n');
        return std::nullopt;
    }
    const GtfsImporter importer(feed);
    Trip trip;
    trip.number = request.number ? request.number : importer.routeNumbers().value(request.routeId);
    auto route = importer.importRoute(request.routeId, request.direction, error);
    if (!route)
        return std::nullopt;
    // Tested after the import, so that a route that cannot be imported is reported as such and not
    // as one without a number.
    if (trip.number == 0) {
        *error
            = Msg::tr("the feed leaves no route number for %1: give one with --number").arg(request.routeId);
        return std::nullopt;
    }
    trip.route = std::move(*route);
    const QString asked = wantedTrip.isEmpty() ? request.tripId : wantedTrip;
    const QString tripId = asked.isEmpty() ? trip.route.tripId : asked;
    if (!asked.isEmpty()) {
        const CsvTable& trips = feed.trips;
        // Stays false for an id that trips.txt lacks, so an unknown trip and one of another route
        // give the same error.
        bool ofRoute = false;
        for (const CsvTable::Row& row : trips.rows())
            if (trips.field(row, trips.column(QStringLiteral("trip_id"))) == tripId)
                ofRoute = trips.field(row, trips.column(QStringLiteral("route_id"))) == request.routeId;
        if (!ofRoute) {
            *error = Msg::tr("%1 is no trip of route %2 in trips.txt").arg(tripId, request.routeId);
            return std::nullopt;
        }
    }
    auto calls = readTripCalls(request.feed, tripId, error);
    if (!calls)
        return std::nullopt;
    // Copied before the next line moves the calls into the planning.
    trip.calls = *calls;
    auto plan = planTrip(trip.route, std::move(*calls), error);
    if (!plan)
        return std::nullopt;
    trip.plan = std::move(*plan);
    // The trip played, which may differ from trip.route.tripId, the one the fare file was built
    // from.
    trip.plan.tripId = tripId;
    return trip;
}

namespace TripSteps {

bool announces(bool speechAvailable, int announcementCount, int firstRow, bool fromLaterRow)
{
    return speechAvailable && announcementCount > 0 && (firstRow <= 1 || fromLaterRow);
}

Press next(bool announcing, int announcementIndex, int announcementCount)
{
    // With 12 lines, index 11 still announces and index 12 falls back to the plain step.
    return announcing && announcementIndex < announcementCount ? Press::AnnounceNext : Press::Next;
}

bool announceAtEnd(bool announcing, const TripPlan& plan, int announcementIndex, int announcementCount)
{
    // At the end of the fare file a line's step does nothing.
    return announcing && !plan.stops.empty() && plan.stops.back().row == plan.rowCount
        && announcementIndex < announcementCount;
}

std::optional<QString> otherRoutesFareFile(
    const Trip& trip, int stopCount, const QString& nameAtStop, const PlanStop& planStop)
{
    // The count alone would let through another route with equally many stops, so the name must
    // match too.
    if (stopCount == trip.plan.rowCount && nameAtStop == planStop.name)
        return std::nullopt;
    return Msg::tr("the fare file of route number %1 in FD40's fare folder has %2 stops, not the %3 "
                   "of route %4 from %5: it comes from another route or feed")
        .arg(trip.number)
        .arg(stopCount)
        .arg(trip.plan.rowCount)
        .arg(trip.route.routeName, trip.plan.stops.front().name);
}

} // namespace TripSteps
