// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/Scheduler.h"

#include <QPointer>

#include <functional>
#include <map>
#include <utility>

// A scheduler whose clock moves only when told, in place of the event loop's
// for as long as it lives: work for later runs when advanceTo() reaches its
// time, in the order it is due, however fast or slow the machine. The clock
// counts ticks of a rate of its own: 1000 a second counts milliseconds, a
// sound's frame rate lets work run at the very frame it is due.
class VirtualScheduler : public Scheduler {
public:
    explicit VirtualScheduler(qint64 ticksPerSecond = 1000);
    ~VirtualScheduler() override;
    VirtualScheduler(const VirtualScheduler&) = delete;
    VirtualScheduler& operator=(const VirtualScheduler&) = delete;

    void after(int ms, const QObject* context, Task task) override;
    qint64 nowMs() const override;

    qint64 now() const { return now_; }

    // Moves the clock on to until (ticks), running what comes due on the way
    // (also what that work asks for within the time). beforeEach, when given,
    // is told the time of each piece of work before it runs, with the clock
    // already there.
    void advanceTo(qint64 until, const std::function<void(qint64 at)>& beforeEach = {});

private:
    struct Pending {
        QPointer<const QObject> context;
        bool hadContext;
        Task task;
    };
    const qint64 rate_;
    std::map<std::pair<qint64, quint64>, Pending> due_;
    quint64 serial_ = 0;
    qint64 now_ = 0;
};
