// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/ConsoleModel.h"
#include "fare/FareOperation.h"
#include "platform/bus/ConsoleBus.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class frmCtl;

// What the panel and the console show now, as another program reads it.
struct ConsoleState {
    QString route; // RouteText, leading zeros kept
    int section = 0;
    int stop = 0; // the row shown, from 1; 0 before the first route set
    int stopCount = 0;
    QString stopName;
    QStringList cells; // cells 1..40, each right-aligned in its digit places
    bool lateNight = false;
    bool erased = false;
    int backlight = 0; // 0 OFF, 1 ON1, 2 ON2
    bool speechAvailable = false;
    int announcementIndex = 0;
    int announcementCount = 0;

    // By the property names of the bus interface ("Route", "Cells", ...).
    QVariantMap toMap() const;
    bool operator==(const ConsoleState&) const = default;
};

// The console driven from another program: every request does what a click
// on the console's controls does, with their sounds, through the console's
// model, after the checks a user meets at the console (a modal dialog open,
// the control disabled when its turn comes). Arguments are checked as the
// console's keys would limit them.
class ConsoleRemote {
public:
    struct Refusal {
        ConsoleBus::Refusal reason;
        QString message;
    };
    // Nothing when the controls were pressed.
    using Result = std::optional<Refusal>;
    // How a request ended: refused, or done (and for a route set, how it
    // ended). A request refused before it reaches the console is answered at
    // once; one the console carries out, when it is over.
    using Reply = std::function<void(const Result& refusal, const FareOperation::RouteSetOutcome& routeSet)>;

    explicit ConsoleRemote(frmCtl& console);

    // 系統, the route's digits, 区間, the section's digits, リセット; with
    // the lists in front, the route lists (right-aligned, zeros before) and
    // the section lists, then their リセット. A failed route set shows no
    // box: its message comes back in the reply.
    void setRoute(const QString& route, const QString& section, Reply reply);
    void step(bool forward, Reply reply);
    // The toggles are pressed only when they must change.
    void setErase(bool on, Reply reply);
    void setLateNight(bool on, Reply reply);
    void setBacklight(const QString& name, Reply reply);
    enum class Announcement { Next, Back, Stop };
    void announce(Announcement what, Reply reply);

    ConsoleState state() const;

    // Why every request is refused now (a modal dialog), or nothing.
    Result modalRefusal() const;

private:
    // Carries the commands out in order; the reply comes from the last.
    void perform(std::vector<ConsoleModel::Command> commands, Reply reply);
    Refusal refusalText(ConsoleModel::Refusal why, ConsoleModel::Control control) const;

    frmCtl& console_;
};
