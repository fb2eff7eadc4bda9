// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/VirtualScheduler.h"

#include <algorithm>

// Work waits in a map ordered by due tick and then by serial number, so work due at the same tick
// runs in the order it was asked for. Tasks run inside advanceTo(), on its caller's stack. A rate
// below 1 is raised to 1, because nowMs() divides by it.
VirtualScheduler::VirtualScheduler(qint64 ticksPerSecond)
    : rate_(std::max<qint64>(ticksPerSecond, 1))
{
    Scheduler::setCurrent(this);
}

VirtualScheduler::~VirtualScheduler()
{
    Scheduler::setCurrent(nullptr);
}

// At 44100 ticks a second, 1 ms becomes (44100 + 999) / 1000 = 45 ticks. A negative delay counts
// as 0.
void VirtualScheduler::after(int ms, const QObject* context, Task task)
{
    // Whole ticks, rounded up: work is never run before its time.
    const qint64 ticks = (qint64(std::max(ms, 0)) * rate_ + 999) / 1000;
    due_.emplace(std::pair(now_ + ticks, serial_++),
        Pending { QPointer<const QObject>(context), context != nullptr, std::move(task) });
}

qint64 VirtualScheduler::nowMs() const
{
    return now_ * 1000 / rate_;
}

void VirtualScheduler::advanceTo(qint64 until, const std::function<void(qint64)>& beforeEach)
{
    while (!due_.empty() && due_.begin()->first.first <= until) {
        // Taken out before it runs, so the task may itself call after().
        auto next = due_.extract(due_.begin());
        now_ = std::max(now_, next.key().first);
        if (next.mapped().hadContext && !next.mapped().context)
            continue;
        if (beforeEach)
            beforeEach(now_);
        next.mapped().task();
    }
    now_ = std::max(now_, until);
}
