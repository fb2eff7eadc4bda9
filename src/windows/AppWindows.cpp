// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/AppWindows.h"

#include "platform/base/StartUpTrace.h"
#include "settings/frmOption.h"
#include "windows/frmCtl.h"

#include <utility>

// Holds the one registry of windows and builds the options dialog and the console when first asked
// for. The static is created at the first call.
AppWindows& appWindows()
{
    static AppWindows windows;
    return windows;
}

frmOption& optionsWindow()
{
    AppWindows& w = appWindows();
    if (!w.options) {
        // Registered before prepare runs, so a nested call gets this dialog and does not build a
        // second one.
        w.options = new frmOption;
        // Taken out first: what it runs may read the dialog again.
        if (const auto prepare = std::exchange(w.prepareOptions, {})) {
            prepare(*w.options);
            startUpMark("options-built");
        }
    }
    return *w.options;
}

frmOption* optionsIfDue()
{
    AppWindows& w = appWindows();
    if (!w.options && w.prepareOptions)
        return &optionsWindow();
    return w.options;
}

frmCtl& consoleWindow()
{
    AppWindows& w = appWindows();
    if (!w.console) {
        w.console = new frmCtl;
        // Runs after registration, so the load step can already find the console through
        // appWindows().
        w.console->Form_Load();
    }
    return *w.console;
}
