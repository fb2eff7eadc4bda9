// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows as the settings load and save see them (mdlIniIo::Windows):
// the panel, the console and the options dialog registered in appWindows().
namespace IniWindows {
// Registers them with mdlIniIo, and the program's message box for its
// messages.
void install();
} // namespace IniWindows
