// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

#include <functional>

class QObject;

// Work for later on the GUI thread: every wait of the program (the lamp test,
// a sound played to its end, a pause after it) is a step run later, never a
// loop that waits. The program's scheduler runs on the event loop's timers in
// real time; a render of a trip puts a clock of its own in its place.
class Scheduler {
public:
    using Task = std::function<void()>;
    virtual ~Scheduler() = default;

    // Runs task once ms milliseconds from now (0: as soon as the event loop
    // is free), unless context is destroyed first.
    virtual void after(int ms, const QObject* context, Task task) = 0;
    // Milliseconds on the scheduler's own clock.
    virtual qint64 nowMs() const = 0;

    // The one in use: the event loop's unless another was set.
    static Scheduler& current();
    // Null brings the event loop's back.
    static void setCurrent(Scheduler* scheduler);
};
