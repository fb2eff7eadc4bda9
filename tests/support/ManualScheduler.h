// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scheduler for the tests, put in place for as long as it lives, whose
// clock moves only when the test says: work for later runs when advance()
// reaches its time, in the order it is due.
#include "platform/base/Scheduler.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <utility>

class ManualScheduler : public Scheduler {
public:
    ManualScheduler() { Scheduler::setCurrent(this); }
    ~ManualScheduler() override { Scheduler::setCurrent(nullptr); }
    ManualScheduler(const ManualScheduler&) = delete;
    ManualScheduler& operator=(const ManualScheduler&) = delete;

    void after(int ms, const QObject* context, Task task) override
    {
        due_.emplace(std::pair(now_ + std::max(ms, 0), serial_++),
            Pending { QPointer<const QObject>(context), context != nullptr, std::move(task) });
    }
    qint64 nowMs() const override { return now_; }

    // Moves the clock on by ms, running what comes due on the way (also what
    // that work asks for within the time).
    void advance(qint64 ms)
    {
        const qint64 until = now_ + ms;
        while (!due_.empty() && due_.begin()->first.first <= until) {
            auto next = due_.extract(due_.begin());
            now_ = next.key().first;
            if (!next.mapped().hadContext || next.mapped().context)
                next.mapped().task();
        }
        now_ = until;
    }
    // Runs what is due now (the next turns of the event loop).
    void settle() { advance(0); }
    bool idle() const { return due_.empty(); }

private:
    struct Pending {
        QPointer<const QObject> context;
        bool hadContext;
        Task task;
    };
    std::map<std::pair<qint64, quint64>, Pending> due_;
    quint64 serial_ = 0;
    qint64 now_ = 0;
};
