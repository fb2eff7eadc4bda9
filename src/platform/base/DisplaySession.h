// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QStringList>

// Which windowing platform the program asks the toolkit for. The panel and
// the console are placed by position, which a Wayland compositor does not
// allow a program; through XWayland it can.
namespace DisplaySession {

// The variables of the environment that decide it.
struct Environment {
    QByteArray qpaPlatform; // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType; // XDG_SESSION_TYPE
    QByteArray x11Display; // DISPLAY
    static Environment current();
};

struct Choice {
    // The platform to set before the toolkit starts; empty: leave its own.
    QByteArray platform;
    // Whether the windows go through XWayland in a Wayland session.
    bool throughXWayland = false;
    // Whether they run on Wayland itself, where the compositor places them.
    bool nativeWayland = false;
};

// Whether the command line names a platform (-platform NAME, --platform NAME,
// -platform=NAME).
bool platformOnCommandLine(const QStringList& arguments);

// A platform the user chose (the variable or the option) stands. In a Wayland
// session XWayland is taken when DISPLAY is set, else Wayland itself.
Choice choose(const Environment& env, bool platformChosen);

} // namespace DisplaySession
