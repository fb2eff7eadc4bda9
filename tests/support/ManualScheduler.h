// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scheduler for the tests, put in place for as long as it lives, whose
// clock (ms) moves only when the test says: work for later runs when
// advance() reaches its time, in the order it is due.
#include "platform/base/VirtualScheduler.h"

class ManualScheduler : public VirtualScheduler {
public:
    // Moves the clock on by ms, running what comes due on the way (also what
    // that work asks for within the time).
    void advance(qint64 ms) { advanceTo(now() + ms); }
    // Runs what is due now (the next turns of the event loop).
    void settle() { advance(0); }
};
