// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/ConsoleModel.h"

struct ConsoleControls;

// Builds the keypad frame Frame1(1) with its readout, the twelve keys and
// Command1(1), filling the console's controls.
void buildKeypadFrame(ConsoleControls& ui);
