// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiScroll.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Moves the column by a state machine over a clock rather than by counting ticks. start() begins a
// rest, each timeout runs advance(), which makes the steps due since lastStep_, and schedule()
// then sets the timer to suit the new state. Speed, rest and heights are asked of the host as they
// are needed, and showTop() passes a position on only when the whole pixel has changed.
ChimeiScroll::Clock steadyClock()
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}
} // namespace

ChimeiScroll::ChimeiScroll(Host host, QObject* parent)
    : QObject(parent)
    , host_(std::move(host))
    , clock_(steadyClock())
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ChimeiScroll::advance);
}

void ChimeiScroll::setClock(Clock clock)
{
    clock_ = clock ? std::move(clock) : steadyClock();
}

void ChimeiScroll::setFrameInterval(int ms)
{
    frameInterval_ = std::max(1, ms);
    // While resting, the timer holds the rest still to run, so the new interval waits for the next
    // move.
    if (state_ == State::Moving)
        timer_.setInterval(frameInterval_);
}

void ChimeiScroll::start()
{
    offset_ = 0.0;
    top_ = 0;
    showTop();
    firstRest_ = true;
    beginRest(clock_());
    schedule(clock_());
}

void ChimeiScroll::stop()
{
    timer_.stop();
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
    const qint64 now = clock_();
    if (state_ == State::Idle || state_ == State::Halted) {
        schedule(now);
        return;
    }
    if (state_ == State::Resting) {
        if (now < restEnd_) {
            schedule(now);
            return;
        }
        if (firstRest_) {
            firstRest_ = false;
            if (host_.speed() <= 0)
                host_.setSpeed(1);
        }
        state_ = State::Moving;
        // Counted from the planned end of the rest, so a slightly late timer loses no steps.
        lastStep_ = restEnd_;
    }
    lastStep_ = std::max(lastStep_, now - kMaxCatchUpMs);
    while (state_ == State::Moving && lastStep_ < now) {
        ++lastStep_;
        const int speed = host_.speed();
        if (speed <= 0) {
            state_ = State::Halted;
            break;
        }
        // At speed 5 a step is 0.025 px, so a pixel takes about 40 ms; rounding top_ alone would
        // never move.
        offset_ -= speed / 200.0;
        top_ = static_cast<int>(std::lround(offset_));
        // Seven cells make 224 px; with a 196 px frame the wrap comes at top -420.
        if (top_ + host_.columnHeight() <= -host_.frameHeight()) {
            offset_ = 0.0;
            top_ = 0;
            // The rest runs from the step that wrapped, not from now. If restMs is 0, restEnd_
            // equals lastStep_ and the loop goes on moving.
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
    // Time spent halted is not caught up.
    lastStep_ = clock_();
    schedule(lastStep_);
}

void ChimeiScroll::schedule(qint64 now)
{
    switch (state_) {
    case State::Idle:
    case State::Halted:
        timer_.stop();
        break;
    case State::Resting:
        timer_.setSingleShot(true);
        timer_.start(static_cast<int>(std::clamp<qint64>(restEnd_ - now, 0, 1 << 30)));
        break;
    case State::Moving:
        // A repeating timer already running is left alone, as restarting it at each tick would
        // stretch every period by the work done.
        if (!timer_.isActive() || timer_.isSingleShot()) {
            timer_.setSingleShot(false);
            timer_.start(frameInterval_);
        }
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
