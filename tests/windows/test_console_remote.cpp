// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console driven from another program: the same controls a click
// presses, refused where a click could not press them, and the state read
// back as the panel shows it.
#include "ConsoleFixture.h"
#include "support/WindowProbes.h"

#include "windows/ConsoleRemote.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

using Why = ConsoleBus::Refusal;

// The remote's requests, each answered before it returns (nothing waits in
// the fixture).
class AnsweredRemote {
public:
    explicit AnsweredRemote(frmCtl& console)
        : remote_(console)
    {
    }
    using Result = ConsoleRemote::Result;
    // `outcome` is optional; with a null pointer the caller learns only whether the call was
    // refused. The two answers are separate: an accepted request can still end in a non-zero route
    // set code.
    Result setRoute(
        const QString& route, const QString& section, FareOperation::RouteSetOutcome* outcome = nullptr)
    {
        return answered([&](auto reply) { remote_.setRoute(route, section, reply); }, outcome);
    }
    Result step(bool forward)
    {
        return answered([&](auto reply) { remote_.step(forward, reply); });
    }
    Result setErase(bool on)
    {
        return answered([&](auto reply) { remote_.setErase(on, reply); });
    }
    Result setLateNight(bool on)
    {
        return answered([&](auto reply) { remote_.setLateNight(on, reply); });
    }
    Result setBacklight(const QString& name)
    {
        return answered([&](auto reply) { remote_.setBacklight(name, reply); });
    }
    Result announce(ConsoleRemote::Announcement what)
    {
        return answered([&](auto reply) { remote_.announce(what, reply); });
    }
    ConsoleState state() const { return remote_.state(); }

private:
    // Hands the request a reply that notes the result in `got` and, where asked, the outcome. The
    // reply takes both arguments for every request, so this one helper serves them all. It refers
    // to locals of this call, so a reply that came after the return would write to dead storage:
    // requests here must answer before they return.
    template <typename Request>
    Result answered(Request request, FareOperation::RouteSetOutcome* outcome = nullptr)
    {
        // A Result can itself be empty, meaning accepted; the outer optional tells that from a
        // reply that never came.
        std::optional<Result> got;
        request([&](const Result& result, const FareOperation::RouteSetOutcome& o) {
            got = result;
            if (outcome)
                *outcome = o;
        });
        EXPECT_TRUE(got.has_value()) << "answered at once";
        // An unanswered request gives an empty Result, which reads as accepted, so the expectation
        // above is what fails the test.
        return got.value_or(Result {});
    }
    ConsoleRemote remote_;
};

// Both windows on screen, a route 123 with five stops written, and no route set yet. Each test
// starts from there, so the first set, step or erase is its own.
class RemoteConsole : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        panel->show();
        console->show();
        QApplication::processEvents();
        remote = std::make_unique<AnsweredRemote>(*console);
        writeRoute(123, 5);
    }

    void TearDown() override
    {
        // The remote was built on the console, so it goes before the base fixture takes its turn.
        remote.reset();
        ConsoleFixture::TearDown();
    }

    // The route set's outcome as the reply gave it.
    FareOperation::RouteSetOutcome setRoute(const QString& route, const QString& section)
    {
        // -1 is none of the codes the tests look for, so an outcome that was never written cannot
        // pass for one.
        FareOperation::RouteSetOutcome heard { -1, {} };
        const auto result = remote->setRoute(route, section, &heard);
        EXPECT_FALSE(result.has_value()) << qPrintable(result ? result->message : QString());
        return heard;
    }

    // Turns an accepted call into nullopt, so comparing it with a reason fails instead of reading
    // a reason that is not there.
    std::optional<Why> why(const AnsweredRemote::Result& result) const
    {
        return result ? std::optional<Why>(result->reason) : std::nullopt;
    }

    std::unique_ptr<AnsweredRemote> remote;
};

TEST_F(RemoteConsole, RouteSetKeysTheKeypadAndShowsTheStateThePanelShows)
{
    const auto outcome = setRoute(QStringLiteral("123"), QStringLiteral("2"));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(messages.empty());
    // The keys were pressed as a user presses them, each with its sound.
    EXPECT_EQ(probe(*console).Label2[0]->text(), QStringLiteral("123"));
    EXPECT_EQ(probe(*console).Label2[2]->text(), QStringLiteral("2"));
    const auto keySounds = std::count(sounds.begin(), sounds.end(), PlayedSound { QStringLiteral("key.wav"), QStringLiteral("S1") });
    EXPECT_EQ(keySounds, 6); // 系統 1 2 3 区間 2
    EXPECT_EQ(sounds.back(), (PlayedSound { QStringLiteral("route.wav"), QStringLiteral("S1") }));

    // Section 2 starts at stop 2, so two steps forward reach stop 4 of 5. Late-night fares go on
    // between them, and the second step must keep them.
    ASSERT_FALSE(remote->step(true));
    ASSERT_FALSE(remote->setLateNight(true));
    ASSERT_FALSE(remote->step(true));
    const ConsoleState s = remote->state();
    EXPECT_EQ(s.route, QStringLiteral("123"));
    EXPECT_EQ(s.section, 2);
    EXPECT_EQ(s.stop, 4);
    EXPECT_EQ(s.stopCount, 5);
    EXPECT_EQ(s.stopName, QStringLiteral("停留所4"));
    EXPECT_TRUE(s.lateNight);
    ASSERT_EQ(s.cells.size(), 40);
    // Cell 1 stays as the lamp test left it; from the section on, the fares
    // of stop 4 doubled, right-aligned in the four places.
    for (int k = 1; k <= 40; ++k) {
        // The panel's cells count from 1 and the state's list from 0: cell 1 is `cells[0]`, cell
        // 40 is `cells[39]`.
        const M_Degit* cell = probe(*panel).Degit[static_cast<size_t>(k)];
        EXPECT_EQ(s.cells[k - 1], cell->shownText().rightJustified(4, u' ')) << "cell " << k;
        EXPECT_EQ(s.cells[k - 1].size(), 4);
    }
    // Cell 2 at stop 4 has the fare 10 * 4 + 2 = 42, doubled to 84 and padded in front with two
    // spaces.
    EXPECT_EQ(s.cells[1], QString::number(2 * (10 * 4 + 2)).rightJustified(4, u' '));
}

TEST_F(RemoteConsole, RouteSetWithTheListsInFrontSetsTheLists)
{
    console->Frame1_DblClick(1);
    EXPECT_EQ(setRoute(QStringLiteral("123"), QStringLiteral("3")).code, 0);
    EXPECT_EQ(remote->state().route, QStringLiteral("00123"));
    EXPECT_EQ(remote->state().stop, 3);
    // The keypad was not touched.
    EXPECT_TRUE(probe(*console).Label2[0]->text().isEmpty());
}

// A route set over the bus shows no box: the reply has the box's text.
TEST_F(RemoteConsole, RouteSetOutcomeComesBackWithoutABox)
{
    struct Case {
        const char* route;
        const char* section;
        int code;
    };
    // Route 7 exists but has no stops, which gives code 1; 999 was never written and gives 3; 123
    // has five stops, and section 5 on it gives 2.
    writeRoute(7, 0);
    for (const Case& c : { Case { "999", "1", 3 }, Case { "123", "5", 2 }, Case { "7", "", 1 } }) {
        messages.clear();
        const FareOperation::RouteSetOutcome heard
            = setRoute(QString::fromLatin1(c.route), QString::fromLatin1(c.section));
        EXPECT_EQ(heard.code, c.code) << c.route;
        EXPECT_TRUE(messages.empty()) << c.route;
        // The same route set at the console shows that text in its box.
        console->model().submit({ ConsoleModel::Command::Kind::RouteSet, 1 });
        // The input the remote keyed is still in the keypad, so this set meets the same fault and
        // shows one box.
        ASSERT_EQ(messages.size(), 1U) << c.route;
        EXPECT_EQ(heard.message, messages[0]);
    }
}

TEST_F(RemoteConsole, ArgumentsTheConsoleCouldNotTakeAreRefusedUntouched)
{
    // Each call has one fault: six digits, a letter, full-width digits (which QChar::isDigit would
    // accept), a section of four digits, a minus sign, an unknown backlight name, and no name at
    // all. They are kept as functions so that each runs under its own index.
    const std::vector<std::function<AnsweredRemote::Result()>> calls {
        [&] { return remote->setRoute(QStringLiteral("123456"), QString()); },
        [&] { return remote->setRoute(QStringLiteral("12a"), QString()); },
        [&] { return remote->setRoute(QStringLiteral("１２"), QString()); },
        [&] { return remote->setRoute(QStringLiteral("1"), QStringLiteral("1000")); },
        [&] { return remote->setRoute(QStringLiteral("1"), QStringLiteral("-1")); },
        [&] { return remote->setBacklight(QStringLiteral("on3")); },
        [&] { return remote->setBacklight(QString()); },
    };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(why(calls[i]()), Why::InvalidArgs) << "call " << i;
    // The check comes before the first key: a route such as 12a must not leave 12 in the keypad.
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(probe(*console).Label2[0]->text().isEmpty());
}

TEST_F(RemoteConsole, DisabledControlsRefuseWithTheirReason)
{
    // Before any route set; speech is not available in the fixture.
    EXPECT_EQ(why(remote->step(true)), Why::NoRoute);
    EXPECT_EQ(why(remote->step(false)), Why::NoRoute);
    EXPECT_EQ(why(remote->setErase(true)), Why::NoRoute);
    EXPECT_EQ(why(remote->announce(ConsoleRemote::Announcement::Next)), Why::NoSpeech);
    EXPECT_EQ(remote->state().stop, 0);

    ASSERT_EQ(setRoute(QStringLiteral("123"), QStringLiteral("1")).code, 0);
    ASSERT_FALSE(remote->setErase(true));
    EXPECT_TRUE(remote->state().erased);
    const auto before = sounds.size();
    EXPECT_EQ(why(remote->step(true)), Why::Erased);
    EXPECT_EQ(why(remote->setLateNight(true)), Why::Erased);
    EXPECT_EQ(why(remote->setRoute(QStringLiteral("123"), QStringLiteral("1"))), Why::Erased);
    // Speech is still not available, yet the erase is the reason given: it takes precedence over
    // missing speech.
    EXPECT_EQ(why(remote->announce(ConsoleRemote::Announcement::Stop)), Why::Erased);
    EXPECT_EQ(sounds.size(), before);
    for (const QString& cell : remote->state().cells)
        EXPECT_EQ(cell, QStringLiteral("    "));
    // The backlight and the erase itself stay at hand.
    EXPECT_FALSE(remote->setBacklight(QStringLiteral("ON1")));
    EXPECT_EQ(remote->state().backlight, 1);
    ASSERT_FALSE(remote->setErase(false));
    EXPECT_FALSE(remote->state().erased);
    // None of the refused steps was kept for later: the stop is where the route set left it.
    EXPECT_EQ(remote->state().stop, 1);
}

TEST_F(RemoteConsole, AModalDialogRefusesEveryCall)
{
    ASSERT_EQ(setRoute(QStringLiteral("123"), QStringLiteral("1")).code, 0);
    // A local of the test, so it is gone before the fixture takes down the console, its parent.
    QDialog dialog(console.get());
    dialog.setWindowTitle(QStringLiteral("オプション"));
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    const auto before = sounds.size();
    for (const AnsweredRemote::Result& result :
        { remote->step(true), remote->setLateNight(true), remote->setBacklight(QStringLiteral("on2")),
            remote->setRoute(QStringLiteral("123"), QString()) }) {
        EXPECT_EQ(why(result), Why::ModalDialog);
        EXPECT_TRUE(result && result->message.contains(QStringLiteral("オプション")));
    }
    EXPECT_EQ(sounds.size(), before);
    // The state can be read even while the dialog refuses the calls.
    EXPECT_EQ(remote->state().stop, 1);
    dialog.hide();
    EXPECT_FALSE(remote->step(true));
    EXPECT_EQ(remote->state().stop, 2);
}

TEST_F(RemoteConsole, ATogglePressedOnlyWhenItMustChange)
{
    ASSERT_EQ(setRoute(QStringLiteral("123"), QStringLiteral("1")).code, 0);
    const auto before = sounds.size();
    // All three are off already, so each call is accepted without a press. A press would turn the
    // control on and be heard as a sound.
    ASSERT_FALSE(remote->setLateNight(false));
    ASSERT_FALSE(remote->setBacklight(QStringLiteral("off")));
    ASSERT_FALSE(remote->setErase(false));
    EXPECT_EQ(sounds.size(), before);
    EXPECT_EQ(remote->state().toMap().value(QStringLiteral("Backlight")), QStringLiteral("off"));
}

} // namespace
