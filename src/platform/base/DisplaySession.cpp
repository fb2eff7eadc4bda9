// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/DisplaySession.h"

#include <QtGlobal>

namespace DisplaySession {

// Works out the windowing platform from a snapshot of four environment variables and the command
// line; choose() reads only its two arguments, so the caller gathers both first.
Environment Environment::current()
{
    return { qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
        qgetenv("DISPLAY") };
}

bool platformOnCommandLine(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString arg = arguments[i];
        if (arg == u"--")
            break;
        // Folds the two-dash spelling into the one-dash one: --platform=xcb becomes -platform=xcb,
        // and one test below serves both.
        if (arg.startsWith(u"--"))
            arg.remove(0, 1);
        if (arg == u"-platform" || arg.startsWith(u"-platform="))
            return true;
    }
    return false;
}

Choice choose(const Environment& env, bool platformChosen)
{
    if (platformChosen || !env.qpaPlatform.trimmed().isEmpty())
        return {};
    const bool wayland = !env.waylandDisplay.isEmpty() || env.sessionType.trimmed().toLower() == "wayland";
    if (!wayland)
        return {};
    // WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives xcb; with DISPLAY empty it gives wayland.
    if (!env.x11Display.isEmpty())
        return { "xcb", true, false };
    return { "wayland", false, true };
}

} // namespace DisplaySession
