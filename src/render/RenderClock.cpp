// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RenderClock.h"

#include "platform/audio/OfflineMixer.h"

RenderClock::RenderClock(OfflineMixer& mixer)
    : mixer_(mixer)
    , scheduler_(mixer.rate())
{
}

std::int64_t RenderClock::videoFrameStart(std::int64_t n, int fps) const
{
    // Multiplied first, so rounding never accumulates: at 44100 and 24 fps, frames 1 and 2 start
    // at 1837 and 3675.
    return n * mixer_.rate() / fps;
}

void RenderClock::runTo(std::int64_t until)
{
    scheduler_.advanceTo(until, [this](qint64 at) { mixer_.pullTo(std::uint64_t(at), mixed_); });
    // The stretch after the last work due.
    mixer_.pullTo(std::uint64_t(until), mixed_);
}
