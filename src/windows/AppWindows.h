// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form1;
class frmCtl;
class frmOption;
class QWidget;

// The three windows live for the whole run and refer to each other by these
// pointers, the way the device's windows are global. main creates them in the
// start-up order; tests may create their own and set them here.
struct AppWindows {
    Form1* panel = nullptr;     // the fare display
    frmCtl* console = nullptr;  // "集中操作盤"
    frmOption* options = nullptr; // "オプション", built hidden soon after the windows show
};

AppWindows& appWindows();

// The options dialog and the console, each created at its first use (the
// console with its load step) and registered above.
frmOption& optionsWindow();
frmCtl& consoleWindow();

// The console as a widget (the owner of its boxes, the window a dialog of the
// panel disables); null when there is none.
QWidget* consoleWidget();
