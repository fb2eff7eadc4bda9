// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/PlayedTrip.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class ConsoleRemote;

// A trip played on the console as fd40ctl play plays it, on the program's
// scheduler: the route set under the trip's number at its first stop, then
// each stop at its due time, speed times faster than the timetable, counted
// from the end of the route set (its lamp test), with the script's lines in
// their order, and the last lines at the terminus. A press waits for the one
// before it to be carried out (its waited sounds), as the bus's calls do.
class TripRun {
public:
    TripRun(ConsoleRemote& console, const Trip& trip, double speed);

    // The route set, now.
    void start();
    // Presses what is due by now; the render calls it at every frame's time.
    void pressDue();

    // Over: the last stop shown and the last lines spoken, or failed.
    bool done() const { return phase_ == Phase::Done || failure_.has_value(); }
    // Why the trip could not be played (one line, the user's language).
    const std::optional<QString>& failure() const { return failure_; }
    // Whether the steps go with the script's lines (known once the route is set).
    bool announcing() const { return announcing_; }

    // The stops of the plan the display has reached: 0 before the route set,
    // then 1 + the index of the last one shown.
    int stopsShown() const;

private:
    enum class Phase { Idle, SettingRoute, Waiting, Stepping, Ending, Done };
    void stepOn();
    void endOn();
    qint64 dueMs(size_t planStop) const;
    void fail(const QString& why);
    int stop() const;

    ConsoleRemote& console_;
    const Trip& trip_;
    const double speed_;
    Phase phase_ = Phase::Idle;
    bool announcing_ = false;
    qint64 startMs_ = 0; // the timetable's first departure
    size_t next_ = 1; // the plan's stop to show next
    std::optional<QString> failure_;
};
