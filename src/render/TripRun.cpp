// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TripRun.h"

#include "platform/base/Scheduler.h"
#include "render/RenderMessages.h"
#include "windows/ConsoleRemote.h"

#include <algorithm>

// Keeps references to the console and the trip, so both must outlive the run. The replies to its
// presses capture this, so the run must also outlive a press still under way. The plan needs at
// least one stop, as its front is read unchecked.
TripRun::TripRun(ConsoleRemote& console, const Trip& trip, double speed)
    : console_(console)
    , trip_(trip)
    , speed_(speed)
{
}

int TripRun::stop() const
{
    return console_.state().stop;
}

// Only the first reason is kept. Once it is set, done() is true and pressDue() presses nothing
// more.
void TripRun::fail(const QString& why)
{
    if (!failure_)
        failure_ = why;
}

// An index one past the last stop stands for the end of the plan, which is how next_ schedules the
// closing lines. Meaningful only once startMs_ is set.
qint64 TripRun::dueMs(size_t planStop) const
{
    const TripPlan& plan = trip_.plan;
    const int due = planStop < plan.stops.size() ? plan.stops[planStop].due : plan.end;
    return startMs_ + playOffsetMs(plan.stops.front().due, due, speed_);
}

int TripRun::stopsShown() const
{
    // The display may stand on a row that the plan leaves out: with plan rows 3, 4 and 6 and row 5
    // shown, the count is 2.
    const int shown = stop();
    if (shown == 0)
        return 0;
    const auto& stops = trip_.plan.stops;
    return int(
        std::count_if(stops.begin(), stops.end(), [shown](const PlanStop& s) { return s.row <= shown; }));
}

void TripRun::start()
{
    // Set before the call, so that pressDue() at each frame does nothing until the reply moves the
    // phase to Waiting.
    phase_ = Phase::SettingRoute;
    const PlanStop& first = trip_.plan.stops.front();
    const QString number = QString::number(trip_.number);
    console_.setRoute(number, QString::number(first.row),
        [this, number, first](
            const ConsoleRemote::Result& refused, const FareOperation::RouteSetOutcome& set) {
            if (refused)
                return fail(RenderMsg::tr("FD40 could not set route %1: %2").arg(number, refused->message));
            // Two ways to fail: above, the console refused the call; here, it carried the call out
            // and the route set itself ended with a code.
            if (set.code != 0)
                return fail(
                    RenderMsg::tr("FD40 could not set route %1 (M%2): %3")
                        .arg(number)
                        .arg(set.code)
                        .arg(QString(set.message).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
            const ConsoleState state = console_.state();
            if (auto other = TripSteps::otherRoutesFareFile(trip_, state.stopCount, state.stopName, first))
                return fail(*other);
            // As fd40ctl play: the script's lines from whichever stop the trip starts at.
            announcing_
                = TripSteps::announces(state.speechAvailable, state.announcementCount, first.row, true);
            // The clock starts in the reply, so the time the route set took does not eat into the
            // first leg.
            startMs_ = Scheduler::current().nowMs();
            phase_ = Phase::Waiting;
            pressDue();
        });
}

// Acts only in Waiting, which keeps a second press from starting while one is under way.
void TripRun::pressDue()
{
    if (phase_ != Phase::Waiting || failure_)
        return;
    if (Scheduler::current().nowMs() < dueMs(next_))
        return;
    if (next_ < trip_.plan.stops.size()) {
        phase_ = Phase::Stepping;
        stepOn();
    } else {
        phase_ = Phase::Ending;
        endOn();
    }
}

// One press a call, repeated from the reply until the display reaches the row. From stop 3 to row
// 5 that takes several rounds, each deciding from a fresh console state.
void TripRun::stepOn()
{
    const int row = trip_.plan.stops[next_].row;
    const ConsoleState state = console_.state();
    // Reached or already passed: the stop counts as done without a press, and the next one is
    // tried at once in case it is due too.
    if (state.stop >= row) {
        ++next_;
        phase_ = Phase::Waiting;
        return pressDue();
    }
    const bool withLine = TripSteps::next(announcing_, state.announcementIndex, state.announcementCount)
        == TripSteps::Press::AnnounceNext;
    const int before = state.stop;
    auto pressed = [this, withLine, before](
                       const ConsoleRemote::Result& refused, const FareOperation::RouteSetOutcome&) {
        if (refused)
            return fail(
                RenderMsg::tr("FD40 refused to step on from stop %1: %2").arg(before).arg(refused->message));
        // A plain step that leaves the stop unchanged would be repeated for ever. A press with a
        // line is exempt, as it may speak without moving the display.
        if (!withLine && stop() == before)
            return fail(RenderMsg::tr("FD40 did not step on from stop %1").arg(before));
        stepOn();
    };
    if (withLine)
        console_.announce(ConsoleRemote::Announcement::Next, pressed);
    else
        console_.step(true, pressed);
}

// Speaks one line a call and comes back from the reply, until announceAtEnd finds none left; only
// then is the run Done.
void TripRun::endOn()
{
    const ConsoleState state = console_.state();
    if (!TripSteps::announceAtEnd(
            announcing_, trip_.plan, state.announcementIndex, state.announcementCount)) {
        phase_ = Phase::Done;
        return;
    }
    console_.announce(ConsoleRemote::Announcement::Next,
        [this](const ConsoleRemote::Result& refused, const FareOperation::RouteSetOutcome&) {
            if (refused)
                return fail(
                    RenderMsg::tr("FD40 refused the broadcast at the terminus: %1").arg(refused->message));
            endOn();
        });
}
