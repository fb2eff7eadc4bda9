// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "CommandLine.h"

class ConsoleClient;

// fd40ctl play: reads the trip from the feed, sets its route on FD40 and
// steps along the timetable; gives the exit status.
int playTrip(const CtlRequest& request, ConsoleClient& console);

// Ctrl+C (and a termination request) ends watch and play cleanly.
void catchInterrupts();
bool interrupted();
