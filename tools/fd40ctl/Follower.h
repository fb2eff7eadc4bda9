// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "CommandLine.h"

class ConsoleClient;

// fd40ctl follow: reads the trip and its stops' places from the feed, then
// steps FD40 as the bus's positions pass each stop; gives the exit status.
int followTrip(const CtlRequest& request, ConsoleClient& console);
