// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

#include <functional>
#include <optional>

// The endless upward scroll of a long stop name, as a timer-driven animation:
// rest, then one step per elapsed millisecond (the column moving up by
// speed / 200 px a step, the fraction kept in a double), and back to the top
// with another rest once the name has left the frame and moved on by one more
// frame height. While resting the only thing pending is one wake-up at the
// rest's end; while moving, one tick per display frame moves the column at
// most once. The wake-ups and the clock are the program's scheduler's, so
// that a render's clock moves the name as the event loop's does on screen.
class ChimeiScroll : public QObject {
    Q_OBJECT
public:
    // What the scroll reads and moves, each at the moment of use.
    struct Host {
        std::function<int()> speed; // 1/200 px a step
        std::function<void(int)> setSpeed; // through the control's setter
        std::function<int()> restMs;
        std::function<int()> columnHeight; // px
        std::function<int()> frameHeight; // px, the frame's outer height
        std::function<void(int)> moveColumn; // top in px
    };
    using Clock = std::function<qint64()>; // ms, monotonic; the scheduler's unless set

    enum class State {
        Idle, // no scroll
        Resting, // waiting for the rest to end
        Moving,
        Halted // moving at speed 0 or less: the column stands still
    };

    explicit ChimeiScroll(Host host, QObject* parent = nullptr);

    void setClock(Clock clock);
    // Ticks while moving; one display frame (ms).
    void setFrameInterval(int ms);
    int frameInterval() const { return frameInterval_; }

    // Starts a scroll from top 0 with a rest; a running one starts over.
    void start();
    // Ends the scroll and puts the column back at top 0.
    void stop();
    // Brings the scroll up to the clock's time. Its wake-ups call it.
    void advance();
    // The speed was set: a halted column may move again.
    void speedChanged();

    State state() const { return state_; }
    bool isRunning() const { return state_ != State::Idle; }
    double offset() const { return offset_; }
    int top() const { return top_; }
    // When the current rest ends (ms of the clock).
    qint64 restEnd() const { return restEnd_; }
    // When the scroll is next woken (ms of the clock); empty when nothing is
    // pending (idle or halted).
    std::optional<qint64> wakeAt() const { return wakeAt_; }

    // A late tick catches up at most this much (ms): a stalled GUI thread
    // pauses the scroll instead of making the name jump.
    static constexpr int kMaxCatchUpMs = 100;

private:
    void beginRest(qint64 from);
    void schedule(qint64 now);
    void showTop();
    qint64 now() const;
    void wakeAfter(qint64 ms);
    void cancelWake();

    Host host_;
    Clock clock_;
    std::optional<qint64> wakeAt_;
    quint64 wakeTicket_ = 0; // a wake-up of an older ticket was cancelled
    int frameInterval_ = 16;
    State state_ = State::Idle;
    bool firstRest_ = false;
    double offset_ = 0.0; // px, negative upwards
    int top_ = 0; // px, where the steps have brought the column
    int shownTop_ = 0; // px, where the column was last moved to
    qint64 restEnd_ = 0;
    qint64 lastStep_ = 0; // ms of the last step made
};
