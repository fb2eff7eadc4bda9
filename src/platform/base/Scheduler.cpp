// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {
// Runs tasks later through Qt's single-shot timers, unless setCurrent has put another scheduler in
// place.
class EventLoopScheduler : public Scheduler {
public:
    EventLoopScheduler() { clock_.start(); }

    void after(int ms, const QObject* context, Task task) override
    {
        // A negative wait counts as 0: -5 runs as soon as 0 would.
        QTimer::singleShot(std::max(ms, 0), Qt::PreciseTimer, context, std::move(task));
    }
    qint64 nowMs() const override { return clock_.elapsed(); }

private:
    QElapsedTimer clock_;
};

Scheduler* g_current = nullptr;
} // namespace

Scheduler& Scheduler::current()
{
    // Built on the first call, even while another scheduler is set, so its nowMs counts from then.
    static EventLoopScheduler eventLoop;
    return g_current ? *g_current : eventLoop;
}

void Scheduler::setCurrent(Scheduler* scheduler)
{
    g_current = scheduler;
}
