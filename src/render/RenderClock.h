// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/VirtualScheduler.h"

#include <cstdint>
#include <vector>

class OfflineMixer;

// The render's time, in place of the event loop's while it lives: the
// program's scheduler counts the sound's frames, and the mix is pulled up to
// each piece of work before it runs, so that a sound the work plays starts at
// that very frame and a wait for a sound ends when its last frame is mixed.
// The machine's own speed never enters: a render is as fast as the work.
class RenderClock {
public:
    explicit RenderClock(OfflineMixer& mixer);

    // The time now, in sound frames and in ms.
    std::int64_t frame() const { return scheduler_.now(); }
    qint64 nowMs() const { return scheduler_.nowMs(); }
    // The sound frame at which video frame n begins, at fps frames a second.
    std::int64_t videoFrameStart(std::int64_t n, int fps) const;

    // Runs the work due up to sound frame until, in order, each with the mix
    // at its time, and mixes up to until.
    void runTo(std::int64_t until);
    // The stereo frames mixed since the last take, interleaved; the next
    // take starts empty.
    std::vector<float>& mixed() { return mixed_; }
    void clearMixed() { mixed_.clear(); }

private:
    OfflineMixer& mixer_;
    VirtualScheduler scheduler_;
    std::vector<float> mixed_;
};
