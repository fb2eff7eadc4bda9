// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

class Form1;
class frmCtl;
class frmOption;

// The three windows live for the whole run and refer to each other by these
// pointers, the way the device's windows are global. main creates them in the
// start-up order; tests may create their own and set them here.
struct AppWindows {
    Form1* panel = nullptr;     // the fare display
    frmCtl* console = nullptr;  // "集中操作盤"
    frmOption* options = nullptr; // "オプション", built hidden once the windows show
    // Set while the start-up has left the options dialog for later: what the
    // dialog takes when it is built (the built-in defaults, the settings read).
    std::function<void(frmOption&)> prepareOptions;
};

AppWindows& appWindows();

// The options dialog and the console, each created at its first use (the
// console with its load step, the dialog with prepareOptions) and registered
// above.
frmOption& optionsWindow();
frmCtl& consoleWindow();

// The options dialog for a window that reads or opens it: the registered one,
// built now when the start-up left it for later; null when there is neither
// (a window without a dialog reads the designed values).
frmOption* optionsIfDue();
