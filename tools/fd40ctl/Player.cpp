// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Player.h"

#include "ConsoleClient.h"
#include "Messages.h"
#include "Output.h"
#include "fare/GtfsFeed.h"
#include "fare/GtfsImport.h"
#include "fare/GtfsTrip.h"
#include "fare/TripPlan.h"
#include "platform/bus/ConsoleBus.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <csignal>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int)
{
    stopRequested = 1;
}

// How often waiting looks for Ctrl+C, ms.
constexpr int kLookMs = 50;

int fail(const QString& message)
{
    return refused(message);
}

struct Trip {
    GtfsRoute route;
    TripPlan plan;
    int number = 0;
};

// The route as the import made its fare file, and the trip laid on it.
std::optional<Trip> readTrip(const CtlRequest& request, QString* error)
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
    if (trip.number == 0) {
        *error = Msg::tr("the feed leaves no route number for %1: give one with --number").arg(request.routeId);
        return std::nullopt;
    }
    trip.route = std::move(*route);
    const QString tripId = request.tripId.isEmpty() ? trip.route.tripId : request.tripId;
    if (!request.tripId.isEmpty()) {
        const CsvTable& trips = feed.trips;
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
    auto plan = planTrip(trip.route, std::move(*calls), error);
    if (!plan)
        return std::nullopt;
    trip.plan = std::move(*plan);
    trip.plan.tripId = tripId;
    return trip;
}

// Waits until ms after start; false when Ctrl+C or FD40's quitting came first.
bool waitUntil(const QElapsedTimer& start, qint64 ms, const bool& gone)
{
    QEventLoop loop;
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (stopRequested || gone || start.elapsed() >= ms)
            loop.quit();
    });
    if (start.elapsed() < ms && !stopRequested && !gone) {
        look.start(static_cast<int>(std::min<qint64>(kLookMs, ms - start.elapsed())));
        loop.exec();
    }
    return !stopRequested && !gone;
}

class Run {
public:
    Run(ConsoleClient& console, const Trip& trip, double speed)
        : console_(console)
        , trip_(trip)
        , speed_(speed)
    {
    }

    int play();

private:
    std::optional<QString> refresh() { return console_.state(&state_); }
    int stop() const { return state_.value(QStringLiteral("Stop")).toInt(); }
    int announcement() const { return state_.value(QStringLiteral("AnnouncementIndex")).toInt(); }
    int announcements() const { return state_.value(QStringLiteral("AnnouncementCount")).toInt(); }
    std::optional<QString> stepTo(int row);
    void printStop(int due);

    ConsoleClient& console_;
    const Trip& trip_;
    double speed_;
    QVariantMap state_;
    bool announcing_ = false;
};

std::optional<QString> Run::stepTo(int row)
{
    while (stop() < row) {
        const int before = stop();
        const bool withLine = announcing_ && announcement() < announcements();
        if (auto failed = withLine ? console_.announce(QStringLiteral("next")) : console_.next())
            return failed;
        if (auto failed = refresh())
            return failed;
        if (stop() == before && !withLine)
            return Msg::tr("FD40 did not step on from stop %1").arg(before);
    }
    return std::nullopt;
}

void Run::printStop(int due)
{
    out() << QStringLiteral("%1/%2\t%3\t%4\t%5")
                 .arg(stop())
                 .arg(state_.value(QStringLiteral("StopCount")).toInt())
                 .arg(state_.value(QStringLiteral("StopName")).toString(), gtfsTimeText(due),
                     QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
          << Qt::endl;
}

int Run::play()
{
    const TripPlan& plan = trip_.plan;
    const PlanStop& first = plan.stops.front();
    ConsoleClient::RouteSet set;
    if (auto failed = console_.setRoute(QString::number(trip_.number), QString::number(first.row), &set))
        return fail(*failed);
    if (set.outcome == QLatin1String("M3"))
        return fail(Msg::tr("FD40 has no fare file for route number %1 in its fare folder: import the feed "
                            "into that folder first, for example with faretool import-gtfs FEED --all FOLDER, "
                            "or give the number it was imported under with --number")
                        .arg(trip_.number));
    if (set.outcome != QLatin1String("set"))
        return fail(Msg::tr("FD40 could not set route %1 (%2): %3").arg(trip_.number).arg(set.outcome, set.message));
    if (auto failed = refresh())
        return fail(*failed);
    const int rows = state_.value(QStringLiteral("StopCount")).toInt();
    if (rows != plan.rowCount || state_.value(QStringLiteral("StopName")).toString() != first.name)
        return fail(Msg::tr("the fare file of route number %1 in FD40's fare folder has %2 stops, not the %3 "
                            "of route %4 from %5: it comes from another route or feed")
                        .arg(trip_.number)
                        .arg(rows)
                        .arg(plan.rowCount)
                        .arg(trip_.route.routeName, first.name));

    announcing_ = state_.value(QStringLiteral("SpeechAvailable")).toBool() && announcements() > 0;
    if (!announcing_)
        err() << "fd40ctl: " << Msg::tr("no broadcast (no speech, or no script for the route): stepping with データ送り")
              << Qt::endl;

    bool gone = false;
    QDBusServiceWatcher watcher(ConsoleBus::serviceName(), QDBusConnection::sessionBus(),
        QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, [&gone] { gone = true; });
    const auto stopped = [&]() {
        if (gone)
            return fail(Msg::tr("FD40 has quit"));
        return fail(Msg::tr("stopped at stop %1").arg(stop()));
    };

    out() << Msg::tr("trip %1 of %2 as route %3, %4 times as fast")
                 .arg(plan.tripId, trip_.route.routeName)
                 .arg(trip_.number)
                 .arg(speed_)
          << '\n'
          << Msg::tr("stop\tname\tscheduled\tactual") << Qt::endl;
    QElapsedTimer clock;
    clock.start();
    printStop(first.due);
    for (size_t i = 1; i < plan.stops.size(); ++i) {
        const PlanStop& next = plan.stops[i];
        if (!waitUntil(clock, playOffsetMs(first.due, next.due, speed_), gone))
            return stopped();
        if (auto failed = stepTo(next.row))
            return fail(*failed);
        printStop(next.due);
    }
    if (!waitUntil(clock, playOffsetMs(first.due, plan.end, speed_), gone))
        return stopped();
    // The lines after the last step (the thanks at the terminus); at the
    // end of the fare file a line's step does nothing.
    if (announcing_ && plan.stops.back().row == plan.rowCount) {
        while (announcement() < announcements()) {
            if (auto failed = console_.announce(QStringLiteral("next")))
                return fail(*failed);
            if (auto failed = refresh())
                return fail(*failed);
        }
    }
    out() << Msg::tr("arrived at %1 (%2)").arg(state_.value(QStringLiteral("StopName")).toString(), gtfsTimeText(plan.end))
          << Qt::endl;
    return 0;
}
} // namespace

void catchInterrupts()
{
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

bool interrupted()
{
    return stopRequested != 0;
}

int playTrip(const CtlRequest& request, ConsoleClient& console)
{
    if (!console.running())
        return fail(ConsoleClient::notRunning());
    QString error;
    const std::optional<Trip> trip = readTrip(request, &error);
    if (!trip)
        return fail(error);
    catchInterrupts();
    return Run(console, *trip, request.speed).play();
}
