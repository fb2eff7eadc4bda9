// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/AppWindows.h"

#include "platform/base/StartUpTrace.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

// Holds the program's single set of window pointers, and builds the options dialog and the console
// on first request, returning the same object after that.
AppWindows& appWindows()
{
    static AppWindows windows;
    return windows;
}

frmOption& optionsWindow()
{
    AppWindows& w = appWindows();
    if (!w.options) {
        w.options = new frmOption;
        startUpMark("options-built");
    }
    return *w.options;
}

frmCtl& consoleWindow()
{
    AppWindows& w = appWindows();
    if (!w.console) {
        w.console = new frmCtl;
        // The pointer is stored before the load step, so a consoleWindow() call made during it
        // gets this console and does not build a second one.
        w.console->Form_Load();
    }
    return *w.console;
}

QWidget* consoleWidget()
{
    return appWindows().console;
}
