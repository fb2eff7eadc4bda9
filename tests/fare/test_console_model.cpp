// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console's model: commands in turn, never one inside another, each
// checked when its turn comes, on a clock of the test's own.
#include "FakeFareIo.h"
#include "fare/ConsoleModel.h"
#include "fare/DataIo.h"
#include "support/ManualScheduler.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using Kind = ConsoleModel::Command::Kind;
using Control = ConsoleModel::Control;

class FakeBroadcast : public ConsoleModel::Broadcast {
public:
    void next(ConsoleModel::Done done) override
    {
        ++nexts;
        done();
    }
    void back(ConsoleModel::Done done) override { done(); }
    void stop() override { }
    void adjust() override { }
    int index() const override { return nexts; }
    int count() const override { return 3; }
    bool speechAvailable() const override { return true; }
    int nexts = 0;
};

class Model : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataIo::ClearFareTable(DataIo::fareTable());
        DataIo::routeState() = {};
        std::vector<FareRow> rows(5);
        for (int n = 1; n <= 5; ++n) {
            rows[size_t(n - 1)].StopName = QStringLiteral("停留所%1").arg(n);
            for (int k = 1; k <= 40; ++k)
                rows[size_t(n - 1)].Data(k) = qint16(10 * n + k);
        }
        ASSERT_TRUE(DataIo::writeFareFile(dir.filePath(QStringLiteral("12.hy3")), rows));
        env.fares = dir.path();
    }

    // 系統 1 2 区間 1, as the keys type it.
    void keyRoute12()
    {
        for (int key : { KeypadEntry::kKeyRoute, 1, 2, KeypadEntry::kKeySection, 1 })
            model.submit({ Kind::Key, key });
    }
    int stop() const { return DataIo::routeState().CurrentIndex + 1; }

    QTemporaryDir dir;
    ManualScheduler clock;
    FakeFareIo env;
    FakeBroadcast broadcast;
    ConsoleModel model { env, broadcast };
};

// What comes during the lamp test waits for it and follows it in order: the
// steps the route set enables, a second route set after the first.
TEST_F(Model, WhatComesDuringTheLampTestFollowsIt)
{
    keyRoute12();
    EXPECT_EQ(model.keypad().route, QStringLiteral("12"));
    std::vector<QString> order;
    model.submit({ Kind::RouteSet, 1 }, [&](const ConsoleModel::Outcome& o) {
        order.push_back(QStringLiteral("set %1").arg(o.routeSet ? o.routeSet->code : -1));
    });
    EXPECT_EQ(model.phase(), ConsoleModel::Phase::LampTest);
    EXPECT_TRUE(model.busy());
    for (int i = 0; i < 2; ++i)
        model.submit({ Kind::Step, 1 }, [&](const ConsoleModel::Outcome& o) {
            order.push_back(o.refusal ? QStringLiteral("refused") : QStringLiteral("step to %1").arg(stop()));
        });
    model.submit({ Kind::RouteSet, 1 },
        [&](const ConsoleModel::Outcome&) { order.push_back(QStringLiteral("again")); });
    EXPECT_EQ(model.waiting(), 3);
    EXPECT_EQ(env.cell(20), QStringLiteral("8888")) << "the cells lit";

    clock.advance(2999);
    EXPECT_TRUE(order.empty()) << "nothing during the lamp test";
    EXPECT_FALSE(model.routeInEffect());
    clock.advance(1);
    EXPECT_EQ(order,
        (std::vector<QString> {
            QStringLiteral("set 0"), QStringLiteral("step to 2"), QStringLiteral("step to 3") }));
    EXPECT_EQ(model.phase(), ConsoleModel::Phase::LampTest) << "the second route set, after the steps";
    clock.advance(3000);
    EXPECT_EQ(order.back(), QStringLiteral("again"));
    EXPECT_EQ(stop(), 1);
    EXPECT_FALSE(model.busy());
    EXPECT_EQ(model.phase(), ConsoleModel::Phase::Idle);
}

// A command is checked in its turn: a step before any route set is refused
// with its reason and changes nothing; the erase refuses the inputs.
TEST_F(Model, CommandsAreCheckedWhenTheirTurnComes)
{
    std::optional<ConsoleModel::Refusal> why;
    model.submit({ Kind::Step, 1 }, [&](const ConsoleModel::Outcome& o) { why = o.refusal; });
    EXPECT_EQ(why, ConsoleModel::Refusal::NoRoute);

    keyRoute12();
    model.submit({ Kind::RouteSet, 1 });
    clock.advance(3000);
    model.submit({ Kind::Erase, 0, 1 });
    EXPECT_TRUE(model.erased());
    for (const ConsoleModel::Command& c : { ConsoleModel::Command { Kind::Step, 1 },
             ConsoleModel::Command { Kind::Key, 3 }, ConsoleModel::Command { Kind::LateNight, 0, 1 } }) {
        why.reset();
        model.submit(c, [&](const ConsoleModel::Outcome& o) { why = o.refusal; });
        EXPECT_EQ(why, ConsoleModel::Refusal::Erased);
    }
    EXPECT_EQ(model.keypad().section, QStringLiteral("1"));
    EXPECT_FALSE(model.lateNight());
    EXPECT_EQ(model.refusal(Control::TapeNext), ConsoleModel::Refusal::Erased);
    model.submit({ Kind::Erase, 0, 0 });
    EXPECT_EQ(model.refusal(Control::StepForward), std::nullopt);
    EXPECT_EQ(model.refusal(Control::TapeNext), ConsoleModel::Refusal::NoScript) << "speech, but no script";
}

// A route set for a caller shows no box: the message comes back in the reply.
TEST_F(Model, AQuietRouteSetAnswersWithoutABox)
{
    model.submit({ Kind::Key, KeypadEntry::kKeyRoute });
    model.submit({ Kind::Key, 9 });
    ConsoleModel::Command quiet { Kind::RouteSet, 1 };
    quiet.quiet = true;
    std::optional<FareOperation::RouteSetOutcome> outcome;
    model.submit(quiet, [&](const ConsoleModel::Outcome& o) { outcome = o.routeSet; });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, 3);
    EXPECT_EQ(outcome->message, QStringLiteral("指定した系統のデータがありません..."));
    EXPECT_TRUE(env.messages.isEmpty());
    model.submit({ Kind::RouteSet, 1 });
    EXPECT_EQ(env.messages, QStringList { outcome->message }) << "the console's own route set shows its box";
}

// However much is asked while the console is busy, only so much waits; the
// rest is dropped at once, unanswered.
TEST_F(Model, OnlySoMuchWaits)
{
    keyRoute12();
    model.submit({ Kind::RouteSet, 1 });
    int answered = 0;
    int dropped = 0;
    for (int i = 0; i < ConsoleModel::kMostWaiting + 10; ++i)
        if (!model.submit({ Kind::Backlight, i % 3 }, [&](const ConsoleModel::Outcome&) { ++answered; }))
            ++dropped;
    EXPECT_EQ(dropped, 10);
    clock.advance(3000);
    EXPECT_EQ(answered, ConsoleModel::kMostWaiting);
    EXPECT_EQ(model.backlight(), (ConsoleModel::kMostWaiting - 1) % 3);
}

} // namespace
