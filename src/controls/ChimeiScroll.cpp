// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiScroll.h"

#include "platform/base/Scheduler.h"

#include <algorithm>
#include <cmath>

// Runs the scroll as a state machine driven by its own wake-ups. start() enters a rest, advance()
// replays the elapsed milliseconds as steps, and schedule() turns the resulting state into at most
// one live wake-up, which calls advance() again. A clock given to setClock() replaces only the
// reading of time; the wake-ups still come from the scheduler.
ChimeiScroll::ChimeiScroll(Host host, QObject* parent)
    : QObject(parent)
    , host_(std::move(host))
{
}

void ChimeiScroll::setClock(Clock clock)
{
    clock_ = std::move(clock);
}

qint64 ChimeiScroll::now() const
{
    return clock_ ? clock_() : Scheduler::current().nowMs();
}

void ChimeiScroll::wakeAfter(qint64 ms)
{
    // A new ticket also disarms the earlier wake-up, whose callback then returns at the
    // comparison.
    const quint64 ticket = ++wakeTicket_;
    const int delay = static_cast<int>(std::clamp<qint64>(ms, 0, 1 << 30));
    wakeAt_ = now() + delay;
    Scheduler::current().after(delay, this, [this, ticket] {
        if (ticket != wakeTicket_)
            return;
        wakeAt_.reset();
        advance();
    });
}

void ChimeiScroll::cancelWake()
{
    ++wakeTicket_;
    wakeAt_.reset();
}

void ChimeiScroll::setFrameInterval(int ms)
{
    frameInterval_ = std::max(1, ms);
}

void ChimeiScroll::start()
{
    offset_ = 0.0;
    top_ = 0;
    showTop();
    firstRest_ = true;
    const qint64 from = now();
    beginRest(from);
    schedule(from);
}

void ChimeiScroll::stop()
{
    cancelWake();
    if (state_ == State::Idle)
        return;
    state_ = State::Idle;
    offset_ = 0.0;
    top_ = 0;
    showTop();
}

void ChimeiScroll::beginRest(qint64 from)
{
    state_ = State::Resting;
    restEnd_ = from + std::max(0, host_.restMs());
}

void ChimeiScroll::advance()
{
    const qint64 now = this->now();
    if (state_ == State::Idle || state_ == State::Halted) {
        schedule(now);
        return;
    }
    if (state_ == State::Resting) {
        if (now < restEnd_) {
            schedule(now);
            return;
        }
        // Only the first rest after start() lifts a speed of 0 or less to 1; later such a speed
        // halts the column.
        if (firstRest_) {
            firstRest_ = false;
            if (host_.speed() <= 0)
                host_.setSpeed(1);
        }
        state_ = State::Moving;
        // Steps count from the rest's end, so a wake-up 5 ms late makes 5 steps.
        lastStep_ = restEnd_;
    }
    // After a 250 ms stall the first 150 ms are dropped and 100 steps remain.
    lastStep_ = std::max(lastStep_, now - kMaxCatchUpMs);
    while (state_ == State::Moving && lastStep_ < now) {
        ++lastStep_;
        const int speed = host_.speed();
        if (speed <= 0) {
            state_ = State::Halted;
            break;
        }
        // At speed 50 a step is 0.25 px; rounding top_ from the running sum keeps the fractions.
        offset_ -= speed / 200.0;
        top_ = static_cast<int>(std::lround(offset_));
        // A 224 px column in a 200 px frame wraps at top -424.
        if (top_ + host_.columnHeight() <= -host_.frameHeight()) {
            offset_ = 0.0;
            top_ = 0;
            // Resting from the step's time, not from now, keeps a late tick from lengthening the
            // cycle.
            beginRest(lastStep_);
            if (restEnd_ > lastStep_)
                break;
            state_ = State::Moving; // no rest at all
        }
    }
    // One move a tick, however many steps it made.
    showTop();
    schedule(now);
}

void ChimeiScroll::speedChanged()
{
    if (state_ != State::Halted || host_.speed() <= 0)
        return;
    state_ = State::Moving;
    // Time spent halted must not be caught up as steps.
    lastStep_ = now();
    schedule(lastStep_);
}

void ChimeiScroll::schedule(qint64 now)
{
    switch (state_) {
    case State::Idle:
    case State::Halted:
        cancelWake();
        break;
    case State::Resting:
        wakeAfter(restEnd_ - now);
        break;
    case State::Moving:
        // One tick a display frame, however often advance() runs meanwhile;
        // a wake-up due already (the rest's end) gives way to the ticks.
        if (!wakeAt_ || *wakeAt_ <= now || *wakeAt_ > now + frameInterval_)
            wakeAfter(frameInterval_);
        break;
    }
}

void ChimeiScroll::showTop()
{
    if (top_ == shownTop_)
        return;
    shownTop_ = top_;
    host_.moveColumn(top_);
}
