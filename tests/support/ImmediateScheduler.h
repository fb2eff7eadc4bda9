// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scheduler for the tests, put in place for as long as it lives: work for
// later runs at once, the program's clock jumping ahead by its delay, so
// that a route set's lamp test is over when the route set returns. Work that
// asks for more without end (the stop-name scroll's ticks) runs only until
// the clock has moved kHorizonMs in one go; the rest waits for the next work
// asked for. The delays asked for are kept.
#include "platform/base/Scheduler.h"

#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <vector>

class ImmediateScheduler : public Scheduler {
public:
    ImmediateScheduler() { Scheduler::setCurrent(this); }
    ~ImmediateScheduler() override { Scheduler::setCurrent(nullptr); }
    ImmediateScheduler(const ImmediateScheduler&) = delete;
    ImmediateScheduler& operator=(const ImmediateScheduler&) = delete;

    void after(int ms, const QObject* context, Task task) override
    {
        // A turn of the event loop is no wait.
        if (ms > 0) {
            delays.push_back(ms);
            if (whileWaiting)
                whileWaiting(ms);
        }
        pending_.push_back({ QPointer<const QObject>(context), context != nullptr, ms, std::move(task) });
        // Work asked for by work runs after it, not inside it.
        if (running_)
            return;
        running_ = true;
        const qint64 until = now_ + kHorizonMs;
        while (!pending_.empty() && now_ <= until) {
            Pending next = std::move(pending_.front());
            pending_.pop_front();
            now_ += next.ms;
            if (!next.hadContext || next.context)
                next.task();
        }
        running_ = false;
    }
    qint64 nowMs() const override { return now_; }

    static constexpr qint64 kHorizonMs = 10000;

    std::vector<int> delays;
    // What happens while a wait lasts, before its work runs; waits are over
    // a time (not the next turn of the event loop).
    std::function<void(int ms)> whileWaiting;

private:
    struct Pending {
        QPointer<const QObject> context;
        bool hadContext;
        int ms;
        Task task;
    };
    std::deque<Pending> pending_;
    bool running_ = false;
    qint64 now_ = 0;
};
