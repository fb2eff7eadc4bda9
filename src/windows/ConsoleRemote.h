// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareOperation.h"
#include "platform/bus/ConsoleBus.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QAbstractButton;
class QWidget;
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

// The console driven from another program: every request presses the
// console's own controls as a click does, with their sounds, after the
// checks a user meets at the console (a modal dialog open, the control
// disabled). Arguments are checked as the console's keys would limit them.
class ConsoleRemote {
public:
    struct Refusal {
        ConsoleBus::Refusal reason;
        QString message;
    };
    // Nothing when the controls were pressed.
    using Result = std::optional<Refusal>;

    explicit ConsoleRemote(frmCtl& console);

    // 系統, the route's digits, 区間, the section's digits, リセット; with
    // the lists in front, the route lists (right-aligned, zeros before) and
    // the section lists, then their リセット. outcome hears how the route set
    // ended, before its message box shows.
    Result setRoute(const QString& route, const QString& section,
        const FareOperation::RouteSetObserver& outcome = {});
    Result step(bool forward);
    Result setErase(bool on);
    Result setLateNight(bool on);
    Result setBacklight(const QString& name);
    enum class Announcement { Next, Back, Stop };
    Result announce(Announcement what);

    ConsoleState state() const;

    // Why pressing control would be refused now, or nothing.
    Result refusalFor(const QWidget& control) const;

private:
    Result press(QAbstractButton& button);
    // Presses a toggle only when it is not already as checked asks.
    Result pressTo(QAbstractButton& toggle, bool checked);

    frmCtl& console_;
};
