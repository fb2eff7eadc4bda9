// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form1;

// The start-up of the whole program, which is the panel's load step.
namespace StartUp {

// All 40 fare cells blank.
void ResetAllDegits(Form1& panel);

// The defaults set at every start on the panel: the built-in picture in all
// three backlight holders and shown. (The settings' own defaults are in the
// settings in force from the start.)
void SetBuiltInDefaults(Form1& panel);

// The panel's load step, in its fixed order, while the panel is not yet shown:
// cells blanked, the defaults, the console shown and raised, the panel at
// the screen's top-left corner and the console's bottom-right corner at the
// screen's, the rounded shape, a repaint, and finally the settings file.
// Creates the console when appWindows() has none and registers it there.
// Where the system places the windows itself (Wayland), panel and console go
// into one JoinedWindow, arranged by those positions when it shows.
void Form_Load(Form1& panel);

// Creates the panel, registers it, runs its load step and shows it (with the
// console, in the window that holds both where there is one); the options
// dialog is built soon after.
Form1& run();

} // namespace StartUp
