// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <optional>

// The names under which the console is driven from other programs on the
// user's session bus, shared by the service and its clients.
namespace ConsoleBus {

// The well-known name: the application id of the desktop and software-centre
// files.
QString serviceName();
// The one object, the service name as a path.
QString objectPath();
// "<application id>.Console".
QString interfaceName();

// Why a call was refused; each has an error name of its own so that clients
// can say it in the user's language.
enum class Refusal {
    ModalDialog, // a modal dialog is open (or a dialog disables the console)
    NoRoute, // the control waits for the first route set
    Erased, // the display erase disabled the control
    NoSpeech, // the speech component could not be created
    NoScript, // no broadcast script is loaded for the route
    InvalidArgs, // an argument the console could not take
    Busy, // too many calls wait already
};

// "<application id>.Error.ModalDialog" and so on; InvalidArgs is the bus's
// own "org.freedesktop.DBus.Error.InvalidArgs".
QString errorName(Refusal refusal);
std::optional<Refusal> refusalOf(const QString& errorName);

// The backlight states as the calls and the state name them: "off", "on1",
// "on2" for the buttons OFF, ON1 and ON2 (0..2).
QString backlightName(int state);
// 0..2 for a name, upper or lower case; nothing for any other text.
std::optional<int> backlightState(const QString& name);

// The outcome of a route set: "set", or "M1" to "M4" for the messages.
QString routeSetOutcomeName(int code);

} // namespace ConsoleBus
