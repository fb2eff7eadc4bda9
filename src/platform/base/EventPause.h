// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

// Blocking waits on the GUI thread that keep the windows painting while the
// user's input waits (the lamp test, a sound played to its end). Input that
// arrives meanwhile is handled afterwards, as the device's console would.

// Waits ms milliseconds.
void pauseExcludingUserInput(int ms);
// Waits until done() returns true, checking about every millisecond.
void waitExcludingUserInput(const std::function<bool()>& done);
