// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Player.h"

#include "ConsoleClient.h"
#include "Messages.h"
#include "Output.h"
#include "TripDisplay.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <csignal>

namespace {
// Plays a trip by its timetable on FD40, at a chosen speed, and holds the interrupt flag that the
// follow and watch commands share. Playing sets the route at the first stop, then alternates
// between waiting for the next due time and stepping the display, and ends with the script's last
// lines. The waits run an event loop, so that news of FD40's quitting can arrive meanwhile.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int)
{
    // A signal handler may do very little; setting a flag of this type is allowed, and the loops
    // act on it later.
    stopRequested = 1;
}

// How often waiting looks for Ctrl+C, ms.
constexpr int kLookMs = 50;

int fail(const QString& message)
{
    return refused(message);
}

// Waits until ms after start; false when Ctrl+C or FD40's quitting came first.
bool waitUntil(const QElapsedTimer& start, qint64 ms, const TripDisplay& display)
{
    QEventLoop loop;
    QTimer look;
    look.setInterval(kLookMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (stopRequested || display.gone() || start.elapsed() >= ms)
            loop.quit();
    });
    if (start.elapsed() < ms && !stopRequested && !display.gone()) {
        // The first look comes no later than the deadline: with 30 ms left the timer runs at 30
        // ms, not 50.
        look.start(static_cast<int>(std::min<qint64>(kLookMs, ms - start.elapsed())));
        loop.exec();
    }
    return !stopRequested && !display.gone();
}

int play(ConsoleClient& console, const Trip& trip, double speed)
{
    const TripPlan& plan = trip.plan;
    const PlanStop& first = plan.stops.front();
    TripDisplay display(console, trip);
    if (auto failed = display.setAt(0, true))
        return fail(*failed);
    const auto stopped = [&]() {
        if (display.gone())
            return fail(Msg::tr("FD40 has quit"));
        return fail(Msg::tr("stopped at stop %1").arg(display.stop()));
    };

    out() << Msg::tr("trip %1 of %2 as route %3, %4 times as fast")
                 .arg(plan.tripId, trip.route.routeName)
                 .arg(trip.number)
                 .arg(speed)
          << '\n'
          << Msg::tr("stop\tname\tscheduled\tactual") << Qt::endl;
    // One clock, started after the route is set, serves the whole trip: a slow step shortens the
    // next wait instead of delaying all later stops.
    QElapsedTimer clock;
    clock.start();
    display.printStop(gtfsTimeText(first.due));
    for (size_t i = 1; i < plan.stops.size(); ++i) {
        const PlanStop& next = plan.stops[i];
        if (!waitUntil(clock, playOffsetMs(first.due, next.due, speed), display))
            return stopped();
        if (auto failed = display.stepTo(next.row))
            return fail(*failed);
        display.printStop(gtfsTimeText(next.due));
    }
    if (!waitUntil(clock, playOffsetMs(first.due, plan.end, speed), display))
        return stopped();
    if (auto failed = display.finish())
        return fail(*failed);
    out() << Msg::tr("arrived at %1 (%2)").arg(display.stopName(), gtfsTimeText(plan.end)) << Qt::endl;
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
    QString error;
    const std::optional<Trip> trip = readTrip(request, &error);
    if (!trip)
        return fail(error);
    // Caught only now, so Ctrl+C while the feed is being read still ends the program at once.
    catchInterrupts();
    return play(console, *trip, request.speed);
}
