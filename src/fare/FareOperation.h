// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/DataIo.h"
#include "fare/FareIo.h"

#include <functional>

// The route set, the stepping from stop to stop and what each stop shows.
// It keeps no copy of any option: every input is read through FareIo when it
// is needed.
class FareOperation {
public:
    explicit FareOperation(FareIo& io, FareTable& table = DataIo::fareTable(),
                           RouteState& state = DataIo::routeState());

    // What runs once an operation that waits is over.
    using Done = std::function<void()>;

    // "リセット": index 1 is the keypad frame's button, 0 the list frame's.
    // done runs when the route set has ended, after its lamp test (or its
    // message).
    void routeSet(int buttonIndex, Done done = {});
    // Puts stop n (row 1..301) on the panel and into the ticket preview.
    void DispData(int stop);
    // Draws stop n's ticket into the preview, as DispData does.
    void showTicket(int stop);
    // "データ戻し" (0) and "データ送り" (1); the broadcast buttons call it too.
    // done runs once the stop is shown (after a step sound played to its end).
    void step(int index, Done done = {});
    // "表示消去" toggled: true erases the display, false restores it.
    void displayErase(bool erased);

    // How a route set ended: code 0 set (the message says why the route has
    // no broadcast script, when it has none), 1..4 the messages M1..M4 with
    // their text. Told before the message box shows, so that a caller from another
    // program has its answer while the box waits for the user.
    struct RouteSetOutcome {
        int code = 0;
        QString message;
    };
    using RouteSetObserver = std::function<void(const RouteSetOutcome&)>;
    void setRouteSetObserver(RouteSetObserver observer) { routeSetObserver_ = std::move(observer); }

    const FareTable& table() const { return table_; }
    const RouteState& state() const { return state_; }

private:
    FareIo& io_;
    FareTable& table_;
    RouteState& state_;
    RouteSetObserver routeSetObserver_;

    // Steps 20 to 23 of the route set, after the lamp test.
    void routeSetAfterLampTest();
    void routeSetEnded(int code, const QString& message);
};
