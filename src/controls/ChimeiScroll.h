// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QTimer>

#include <functional>

// The endless upward scroll of a long stop name, as a timer-driven animation:
// rest, then one step per elapsed millisecond (the column moving up by
// speed / 200 px a step, the fraction kept in a double), and back to the top
// with another rest once the name has left the frame and moved on by one more
// frame height. While resting the only thing pending is one single-shot timer;
// while moving, one tick per display frame moves the column at most once.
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
    using Clock = std::function<qint64()>; // ms, monotonic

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
    // Brings the scroll up to the clock's time. The timer calls it.
    void advance();
    // The speed was set: a halted column may move again.
    void speedChanged();

    State state() const { return state_; }
    bool isRunning() const { return state_ != State::Idle; }
    double offset() const { return offset_; }
    int top() const { return top_; }
    // When the current rest ends (ms of the clock).
    qint64 restEnd() const { return restEnd_; }
    const QTimer& timer() const { return timer_; }

    // A late tick catches up at most this much (ms): a stalled GUI thread
    // pauses the scroll instead of making the name jump.
    static constexpr int kMaxCatchUpMs = 100;

private:
    void beginRest(qint64 from);
    void schedule(qint64 now);
    void showTop();

    Host host_;
    Clock clock_;
    QTimer timer_;
    int frameInterval_ = 16;
    State state_ = State::Idle;
    bool firstRest_ = false;
    double offset_ = 0.0; // px, negative upwards
    int top_ = 0; // px, where the steps have brought the column
    int shownTop_ = 0; // px, where the column was last moved to
    qint64 restEnd_ = 0;
    qint64 lastStep_ = 0; // ms of the last step made
};
