// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiCtl_A.h"
#include "controls/ChimeiScroll.h"
#include "controls/ChimeiSurfaces.h"
#include "support/ManualScheduler.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The scroll against a host of plain numbers and a clock moved by hand; its
// wake-ups go to a scheduler that runs them only when a test says.
class Scroll : public ::testing::Test {
protected:
    ManualScheduler wakes;
    int speed = 200; // 1 px a step
    int rest = 1500; // ms
    int columnHeight = 224; // 7 cells
    int frameHeight = 196;
    // Counts calls of the setter, so a test can tell one correction from a repeated one.
    int speedSets = 0;
    std::vector<int> moves;
    qint64 now = 0;
    // Declared last, so it is destroyed first, while the fields its callbacks reach through `this`
    // still live.
    std::unique_ptr<ChimeiScroll> scroll;

    void SetUp() override
    {
        // The callbacks read the fields when called, so a value that a test changes in mid-run
        // counts from the next read on.
        ChimeiScroll::Host host;
        host.speed = [this] { return speed; };
        host.setSpeed = [this](int s) {
            speed = s;
            ++speedSets;
        };
        host.restMs = [this] { return rest; };
        host.columnHeight = [this] { return columnHeight; };
        host.frameHeight = [this] { return frameHeight; };
        host.moveColumn = [this](int top) { moves.push_back(top); };
        scroll = std::make_unique<ChimeiScroll>(std::move(host));
        scroll->setClock([this] { return now; });
    }

    // Moves the clock on in display frames of 16 ms, as the timer would.
    void runFor(qint64 ms)
    {
        // The last frame is cut short to end exactly on time: runFor(1919) makes 119 calls 16 ms
        // apart, then one 15 ms later. A wait of 0 makes no call.
        const qint64 end = now + ms;
        while (now < end) {
            now = std::min(end, now + 16);
            scroll->advance();
        }
    }
    // No move at all also reads as 0, so a test that needs the difference checks moves.empty().
    int top() const { return moves.empty() ? 0 : moves.back(); }
};

TEST_F(Scroll, RestsOnlyOnASingleShotTimerBeforeTheFirstStep)
{
    scroll->start();
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Resting);
    EXPECT_EQ(scroll->wakeAt(), 1500);

    // One ms short of the rest's end, an early call must neither move the column nor put the
    // wake-up off.
    now = 1499;
    scroll->advance();
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Resting);
    EXPECT_EQ(scroll->wakeAt(), 1500);
    EXPECT_TRUE(moves.empty());

    now = 1500;
    scroll->advance();
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Moving);
    EXPECT_EQ(scroll->wakeAt(), 1500 + scroll->frameInterval());
    // The rest ended at exactly 1500, so 10 ms later ten steps of 1 px are due.
    runFor(10);
    EXPECT_EQ(top(), -10);
}

TEST_F(Scroll, FollowsTheSchedulersClockAndWakeUps)
{
    // Without a clock of its own the scroll goes by the scheduler's, so wakes.advance() both moves
    // time and runs the wake-ups that fall due; the test never calls scroll->advance().
    scroll->setClock({});
    scroll->start();
    wakes.advance(1499);
    EXPECT_TRUE(moves.empty());
    wakes.advance(1 + 10 * scroll->frameInterval());
    EXPECT_EQ(top(), -10 * scroll->frameInterval());
    scroll->stop();
    EXPECT_FALSE(scroll->wakeAt());
    wakes.advance(1000);
    EXPECT_EQ(top(), 0);
}

struct StepCase {
    int speed;
    int ms; // of movement
};

class ScrollSteps : public Scroll, public ::testing::WithParamInterface<StepCase> { };

TEST_P(ScrollSteps, MoveSpeedOver200PxEveryMillisecond)
{
    const StepCase c = GetParam();
    speed = c.speed;
    columnHeight = 1 << 20; // never wraps here
    scroll->start();
    now = rest;
    scroll->advance();
    runFor(c.ms);
    // Summed step by step like the offset: 1 / 200 has no exact binary form, so 5000 additions can
    // drift away from one multiplication.
    double expected = 0.0;
    for (int i = 0; i < c.ms; ++i)
        expected -= c.speed / 200.0;
    EXPECT_DOUBLE_EQ(scroll->offset(), expected);
    // Rounded to the nearest pixel: at speed 1, 99 steps give -0.495 and a top of 0, 101 give
    // -0.505 and a top of -1.
    EXPECT_EQ(top(), std::lround(expected));
    // 333 ms takes 20 whole frames and a short one, 21 calls, which is just the limit of 333 / 16
    // + 1.
    EXPECT_LE(moves.size(), static_cast<size_t>(c.ms / 16 + 1)) << "more than one move a frame";
}

INSTANTIATE_TEST_SUITE_P(Speeds, ScrollSteps,
    ::testing::Values(StepCase { 1, 99 }, StepCase { 1, 101 }, StepCase { 1, 5000 }, StepCase { 5, 1000 },
        StepCase { 37, 333 }, StepCase { 2000, 64 }));

TEST_F(Scroll, WrapsOneFrameHeightAboveTheFrameAndRestsForTheWaitReadThen)
{
    scroll->start();
    // Frames fall at 1488 and 1504, yet steps count from the rest's end at 1500, which makes 419
    // of them by 1919.
    runFor(1500 + 419);
    EXPECT_EQ(top(), -419);
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Moving);

    // Changed before the wrap: the wait is read when the new rest begins, so that rest ends at
    // 1920 + 700 = 2620.
    rest = 700;
    runFor(1); // 224 + 196 px: the bottom is one frame height above the frame
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(scroll->offset(), 0.0);
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Resting);
    EXPECT_EQ(scroll->restEnd(), 1500 + 420 + 700);
    EXPECT_EQ(scroll->wakeAt(), 1500 + 420 + 700);

    runFor(699);
    EXPECT_EQ(top(), 0);
    runFor(1 + 5);
    EXPECT_EQ(top(), -5);
}

TEST_F(Scroll, WrapInsideATickRestsFromTheStepThatWrapped)
{
    rest = 0;
    scroll->start();
    // Ends the zero rest at time 0, so the jump to 100 is all movement. Taken in one call it is 40
    // + 40 + 20 steps: two wraps, then -20.
    scroll->advance();
    now = 100;
    columnHeight = 0;
    frameHeight = 40; // wraps every 40 steps, no rest
    scroll->advance();
    EXPECT_EQ(top(), -20);
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Moving);
}

TEST_F(Scroll, SpeedZeroBecomesOneAfterTheFirstRestOnly)
{
    speed = 0;
    scroll->start();
    now = 1499;
    scroll->advance();
    EXPECT_EQ(speedSets, 0);
    now = 1500;
    scroll->advance();
    EXPECT_EQ(speedSets, 1);
    EXPECT_EQ(speed, 1);

    // Set to 0 later, the column stands still with no timer running.
    speed = 0;
    runFor(100);
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Halted);
    EXPECT_FALSE(scroll->wakeAt());
    EXPECT_EQ(speedSets, 1);
    const double held = scroll->offset();
    // A halted scroll has no wake-up that would read the new speed, so speedChanged() must follow.
    // The time it stood still is not made up: 10 ms give 10 px from the held offset.
    speed = 200;
    scroll->speedChanged();
    runFor(10);
    EXPECT_DOUBLE_EQ(scroll->offset(), held - 10);
}

TEST_F(Scroll, ReadsSpeedAtEveryStep)
{
    columnHeight = 1 << 20;
    scroll->start();
    runFor(1500 + 10);
    // While the column moves no speedChanged() is needed: 10 steps of 1 px and 10 of 2 px make 30.
    speed = 400;
    runFor(10);
    EXPECT_DOUBLE_EQ(scroll->offset(), -30.0);
}

TEST_F(Scroll, AStalledThreadPausesInsteadOfJumping)
{
    columnHeight = 1 << 20;
    scroll->start();
    runFor(1500);
    // 5 s in one call would be 5000 px at this speed; the call is held to kMaxCatchUpMs steps of 1
    // px.
    now += 5000;
    scroll->advance();
    EXPECT_EQ(top(), -ChimeiScroll::kMaxCatchUpMs);
}

TEST_F(Scroll, StopPutsTheColumnBackAndLeavesNoTimer)
{
    scroll->start();
    runFor(1600);
    ASSERT_EQ(top(), -100);
    scroll->stop();
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(scroll->state(), ChimeiScroll::State::Idle);
    EXPECT_FALSE(scroll->wakeAt());
    // runFor() still calls advance(), which must leave an idle scroll where it is.
    runFor(1000);
    EXPECT_EQ(top(), 0);
}

// The same rules through the control.
class CtlScroll : public ::testing::Test {
protected:
    ManualScheduler wakes;
    qint64 now = 0;
    ChimeiCtl_A ctl;

    void SetUp() override
    {
        ctl.setClock([this] { return now; });
        ctl.setSpeed(200);
    }
    void runFor(qint64 ms)
    {
        const qint64 end = now + ms;
        while (now < end) {
            now = std::min(end, now + 16);
            ctl.scroll()->advance();
        }
    }
    int top() const { return ctl.Picture1->y(); }
    // An image without pixels counts as blank too, so the column's height is worth checking beside
    // it.
    bool columnBlank() const
    {
        const QImage& image = ctl.Picture1->image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != colorFromBgr(ctl.BackColor()).rgb())
                    return false;
        return true;
    }
};

TEST_F(CtlScroll, OnlyNamesOfSevenCellsOrMoreScroll)
{
    ctl.SetChimei(QStringLiteral("中央五丁目東口"));
    EXPECT_EQ(ctl.Picture1->height(), 224);
    runFor(1600);
    EXPECT_EQ(top(), -100);

    ctl.SetChimei(QStringLiteral("市民病院東口"));
    EXPECT_EQ(top(), 0);
    EXPECT_FALSE(ctl.scroll()->isRunning());
    EXPECT_FALSE(ctl.scroll()->wakeAt());
    runFor(2000);
    EXPECT_EQ(top(), 0);
}

TEST_F(CtlScroll, ANewLongNameStartsOverWithARest)
{
    ctl.SetChimei(QStringLiteral("中央五丁目東口"));
    runFor(1600);
    ctl.SetChimei(QStringLiteral("大学病院前東口"));
    EXPECT_EQ(top(), 0);
    runFor(1499);
    EXPECT_EQ(top(), 0);
    runFor(11);
    EXPECT_EQ(top(), -10);
}

TEST_F(CtlScroll, AnEmptyNameClearsButTheEmptyColumnKeepsMoving)
{
    ctl.SetChimei(QStringLiteral("中央五丁目東口"));
    ASSERT_FALSE(columnBlank());
    runFor(1600);
    // Unlike a name of six cells, this neither stops the scroll nor puts the column back: it goes
    // on from -100 to -150, and 270 px later wraps at -420.
    ctl.SetChimei(QString());
    EXPECT_TRUE(columnBlank());
    EXPECT_EQ(ctl.Picture1->height(), 224);
    runFor(50);
    EXPECT_EQ(top(), -150);
    runFor(270); // the wrap at -420 px, then the rest
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(ctl.scroll()->state(), ChimeiScroll::State::Resting);
}

TEST_F(CtlScroll, SpeedZeroAtTheStartIsSetToOneThroughTheSetter)
{
    ctl.setSpeed(0);
    // Attached after setSpeed(0), so that call is not among the signals counted.
    QSignalSpy changed(&ctl, &ChimeiCtl_A::PropertyChanged);
    ctl.SetChimei(QStringLiteral("中央五丁目東口"));
    runFor(1500);
    EXPECT_EQ(ctl.Speed(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Speed"));
}

TEST_F(CtlScroll, TheFrameHeightIsReadAtEveryStep)
{
    ctl.SetChimei(QStringLiteral("中央五丁目東口"));
    ctl.setAppearance(0); // 185 px high
    EXPECT_TRUE(ctl.scroll()->isRunning());
    // 224 + 185 = 409 steps reach the wrap; with a frame of 196 px the column would still be at
    // -409.
    runFor(1500 + 409);
    EXPECT_EQ(top(), 0);
}

} // namespace
