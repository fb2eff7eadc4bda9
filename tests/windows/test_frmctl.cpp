// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console as the operator uses it: keypad and lists, the route set on the
// real panel, stepping, erase and restore.
#include "ConsoleFixture.h"
#include "support/WindowProbes.h"

#include "platform/dialogs/CompanionDialogs.h"
#include "support/TestPaths.h"
#include "windows/DigitLists.h"
#include "windows/PreviewPane.h"
#include "windows/Keypad.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the console as an operator would and checks its fields, the fares on the panel, and the
// sounds, pauses and messages that ConsoleFixture collects. Keypad or lists give a route and a
// section, Command1_Click sets that route from data put down by writeRoute(), and only then can
// Command2 step through the stops and Check1 erase and restore them. The plugin test follows the
// ticket preview through the same states. Tests that set an existing route must write it first.
struct KeyCase {
    const char* name;
    std::vector<int> keys;
    const char* route;
    const char* section;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// Short names, so that a key list such as { R, 1, 2, S, 7 } reads as the keys pressed.
constexpr int R = KeypadEntry::kKeyRoute;
constexpr int S = KeypadEntry::kKeySection;

class KeypadTyping : public ConsoleFixture, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(KeypadTyping, FillsTheFieldsAndSoundsOnEveryKey)
{
    const KeyCase& c = GetParam();
    for (int key : c.keys)
        console->CommandButton1_Click(key);
    EXPECT_EQ(probe(*console).Label2[0]->text(), QString::fromUtf8(c.route));
    EXPECT_EQ(probe(*console).Label2[2]->text(), QString::fromUtf8(c.section));
    // Ignored keys sound too: the case with six route digits presses seven keys and expects seven
    // sounds, though only five digits are kept.
    ASSERT_EQ(sounds.size(), c.keys.size());
    for (const PlayedSound& s : sounds)
        EXPECT_EQ(s, (PlayedSound { QStringLiteral("key.wav"), QStringLiteral("S1") }));
}

// Digits go to the section until the route key is pressed. The route holds five digits and the
// section three; further ones are dropped. A field key empties its own field only: R 1 2 S 7 S
// leaves route 12 and an empty section.
INSTANTIATE_TEST_SUITE_P(Console, KeypadTyping,
    ::testing::Values(KeyCase { "section_first", { 4, 2 }, "", "42" },
        KeyCase { "sixth_route_digit_ignored", { R, 1, 2, 3, 4, 5, 6 }, "12345", "" },
        KeyCase { "fourth_section_digit_ignored", { 9, 8, 7, 6 }, "", "987" },
        KeyCase { "section_key_clears_only_section", { R, 1, 2, S, 7, S }, "12", "" },
        KeyCase { "route_key_clears_route_and_keeps_section", { 5, R, 1, R, 3 }, "3", "5" },
        KeyCase { "back_to_section_after_route", { R, 0, 0, 1, 2, 3, S, 5 }, "00123", "5" }),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    std::array<int, 5> route; // selected row per list, -1 none
    std::array<int, 3> section;
    const char* routeText;
    const char* sectionText;
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListInput : public ConsoleFixture, public ::testing::WithParamInterface<ListCase> { };

TEST_P(ListInput, JoinsTheSelectedDigitsSkippingGaps)
{
    const ListCase& c = GetParam();
    for (size_t k = 0; k < 5; ++k)
        if (c.route[k] >= 0)
            probe(*console).List2[k]->setCurrentRow(c.route[k]);
    for (size_t k = 0; k < 3; ++k)
        if (c.section[k] >= 0)
            probe(*console).List3[k]->setCurrentRow(c.section[k]);
    EXPECT_EQ(joinedDigits(probe(*console).List2), QString::fromUtf8(c.routeText));
    EXPECT_EQ(joinedDigits(probe(*console).List3), QString::fromUtf8(c.sectionText));
}

// A row number equals its digit. Unselected lists add nothing, not even a zero: rows -1, 1, -1, 2,
// 3 give 123, while 0, 0, 1, 2, 3 keep their zeros and give 00123.
INSTANTIATE_TEST_SUITE_P(Console, ListInput,
    ::testing::Values(ListCase { "nothing_selected", { -1, -1, -1, -1, -1 }, { -1, -1, -1 }, "", "" },
        ListCase { "all_selected", { 0, 0, 1, 2, 3 }, { 0, 0, 7 }, "00123", "007" },
        ListCase { "gaps", { -1, 1, -1, 2, 3 }, { -1, 0, 2 }, "123", "02" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleFixture, ListClicksSoundByKindOfList)
{
    // Changing the current row is enough to sound, without a real click. The whole vector is
    // compared, so an extra sound or another order fails as well.
    probe(*console).List2[3]->setCurrentRow(4);
    probe(*console).List3[0]->setCurrentRow(1);
    EXPECT_EQ(sounds,
        (std::vector<PlayedSound> { { QStringLiteral("key.wav"), QStringLiteral("S1") },
            { QStringLiteral("route.wav"), QStringLiteral("S1") } }));
}

TEST_F(ConsoleFixture, WheelAndArrowKeysStepTheDigitOfAList)
{
    QListWidget* list = probe(*console).List2[0];
    auto* digits = dynamic_cast<DigitList*>(list);
    ASSERT_TRUE(digits);
    const auto wheel = [&](int delta) {
        // A delta of 120 is one notch of a common wheel; negative turns towards the user and moves
        // down the list.
        QWheelEvent event(QPointF(3, 3), list->mapToGlobal(QPointF(3, 3)), {}, QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        // A list view takes wheel events through its viewport, so the event goes there and not to
        // the list itself.
        QApplication::sendEvent(list->viewport(), &event);
    };
    // With nothing selected the first notch lands on 0, so three notches down reach 2, not 3.
    wheel(-120);
    EXPECT_EQ(digits->selectedDigit(), QStringLiteral("0"));
    wheel(-120);
    wheel(-120);
    EXPECT_EQ(digits->selectedDigit(), QStringLiteral("2"));
    wheel(120);
    EXPECT_EQ(digits->selectedDigit(), QStringLiteral("1"));

    QListWidget* other = probe(*console).List3[1];
    // The arrow key follows the same rule: the first press selects 0 and the second moves on to 1.
    QTest::keyClick(other, Qt::Key_Down);
    EXPECT_EQ(dynamic_cast<DigitList*>(other)->selectedDigit(), QStringLiteral("0"));
    QTest::keyClick(other, Qt::Key_Down);
    EXPECT_EQ(dynamic_cast<DigitList*>(other)->selectedDigit(), QStringLiteral("1"));
}

TEST_F(ConsoleFixture, RouteSetFromTheKeypadLightsThenShowsTheStartingStop)
{
    writeRoute(123, 5);
    // Leading zeros do not matter for finding the route: 00123 is the route written as 123.
    press({ R, 0, 0, 1, 2, 3, S, 2 });
    console->Command1_Click(1);

    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    // Setting a route pauses once, for 3000, between the lamp test and the fares.
    EXPECT_EQ(pauses, std::vector<int> { 3000 });
    EXPECT_EQ(DataIo::routeState().RouteText, QStringLiteral("00123"));
    // Section 2 starts the fares at cell 2, so cell 1 is not written again after the lamp test.
    EXPECT_EQ(cell(1).toInt(), 0) << "left as the lamp test cleared it";
    // The first number is the stop shown and the second the section, which is also the first cell
    // holding a fare.
    expectFaresOf(2, 2);
    EXPECT_TRUE(probe(*console).Command2[0]->isEnabled());
    EXPECT_TRUE(probe(*console).Command2[1]->isEnabled());
    EXPECT_TRUE(probe(*console).Check1->isEnabled());
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), (PlayedSound { QStringLiteral("route.wav"), QStringLiteral("S1") }));
}

TEST_F(ConsoleFixture, RouteSetFromTheListsReadsTheSameRoute)
{
    writeRoute(123, 5);
    // Only the last three route lists are set, so the text is 123 without zeros and still finds
    // the same route.
    probe(*console).List2[2]->setCurrentRow(1);
    probe(*console).List2[3]->setCurrentRow(2);
    probe(*console).List2[4]->setCurrentRow(3);
    probe(*console).List3[2]->setCurrentRow(3);
    // Argument 0 reads the lists, and 1, as in the keypad tests, reads the typed fields.
    console->Command1_Click(0);
    EXPECT_TRUE(messages.empty());
    expectFaresOf(3, 3);
}

TEST_F(ConsoleFixture, MissingRouteReportsAndLeavesTheStepButtonsDisabled)
{
    press({ R, 9, 9 });
    console->Command1_Click(1);
    EXPECT_EQ(messages, std::vector<QString> { QStringLiteral("指定した系統のデータがありません...") });
    // No pause was asked for, so the failed lookup ends the call before the lamp test.
    EXPECT_TRUE(pauses.empty());
    EXPECT_FALSE(probe(*console).Command2[1]->isEnabled());
}

TEST_F(ConsoleFixture, StepsForwardAndBackWithinTheRoute)
{
    writeRoute(7, 4);
    press({ R, 7, S, 2 });
    console->Command1_Click(1);
    probe(*console).Command2[1]->click();
    // The stop moves on to 3 while the section stays at 2, so the fares still start at cell 2.
    expectFaresOf(3, 2);
    probe(*console).Command2[1]->click();
    probe(*console).Command2[1]->click(); // the last stop: nothing more
    expectFaresOf(4, 2);
    // Three clicks lead from stop 4 to stop 1; the fourth must do nothing.
    for (int i = 0; i < 4; ++i)
        probe(*console).Command2[0]->click();
    expectFaresOf(1, 2);
    // The index counts from 0, so stop 1 has index 0.
    EXPECT_EQ(DataIo::routeState().CurrentIndex, 0);
}

TEST_F(ConsoleFixture, EraseBlanksAndDisablesAndRestoreShowsTheStopAgain)
{
    writeRoute(7, 4);
    press({ R, 7, S, 3 });
    console->Command1_Click(1);

    probe(*console).Check1->click();
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(cell(k).toString(), QString()) << "cell " << k;
    for (QWidget* w : std::initializer_list<QWidget*> { probe(*console).Frame1[0], probe(*console).Frame1[1],
             probe(*console).Command2[0], probe(*console).Command2[1], probe(*console).Frame6,
             probe(*console).grpM_Tape })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // The second click takes the check mark away, which restores the display and the controls.
    probe(*console).Check1->click();
    for (QWidget* w : std::initializer_list<QWidget*> { probe(*console).Frame1[0], probe(*console).Frame1[1],
             probe(*console).Command2[0], probe(*console).Command2[1], probe(*console).Frame6 })
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(probe(*console).grpM_Tape->isEnabled()) << "no speech component in this run";
    EXPECT_EQ(cell(1).toString(), QString()) << "cells before the section stay blank";
    expectFaresOf(3, 3);
}

TEST_F(ConsoleFixture, LateNightFareDoublesAtTheNextStep)
{
    writeRoute(7, 4);
    press({ R, 7, S, 1 });
    console->Command1_Click(1);
    // Check2 is ticked while stop 1 is shown, and the doubled fare is looked for after the step to
    // stop 2.
    probe(*console).Check2->click();
    probe(*console).Command2[1]->click();
    // Cell 5 at stop 2 normally costs 10 * 2 + 5 = 25, so 50 is expected.
    EXPECT_EQ(cell(5).toInt(), 2 * (10 * 2 + 5));
}

// The file choice answers with one plugin.
struct PluginChoice : CompanionDialogHooks {
    // Returned for every file request, whatever its arguments; the other dialogs below answer with
    // nothing or 0 without opening.
    QString file;
    QString fileDlg(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QString folderDlg(QWidget*, const QString&) override { return {}; }
    qint32 chooseColor(QWidget*, quint32&, std::span<quint32, 17>) override { return 0; }
    qint32 dateDlg(QWidget*, Dlg111Date&) override { return 0; }
};

// True when no pixel differs from the background colour, so an image without pixels counts as
// blank too.
bool blank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != SeirikenPreview::kBackground)
                return false;
    return true;
}

// A plugin chosen in the options and put in force by OK while a route is set
// draws the current stop's ticket at once; before any route set, or while the
// display is erased, it draws none.
TEST_F(ConsoleFixture, ChosenPluginDrawsTheCurrentTicketAtOnce)
{
    PluginChoice choice;
    choice.file = TestPaths::sourceDir() + QStringLiteral("/examples/plugins/plain.4SP");
    // The hooks keep a pointer to this local object, so the last line of the test takes it back
    // before the object goes out of scope.
    setCompanionDialogHooks(&choice);
    mdlIniIo::Record().PreviewSettings.UseSeiriPrev = 1;
    const auto chooseAndOk = [this] {
        // Queued before Command4_Click, which opens the options, so that the choice and OK run
        // while they are open. With options as the context object, the call is dropped if that
        // window is gone.
        QTimer::singleShot(0, options.get(), [this] {
            options->Command1_Click();
            probe(*options).Command4->click();
        });
        console->Command4_Click();
    };

    chooseAndOk();
    EXPECT_TRUE(blank(probe(*console).picSeirikenPrev->image())) << "no route set yet";

    writeRoute(7, 4);
    press({ R, 7, S, 2 });
    console->Command1_Click(1);
    // This click erases the display, so the plugin is chosen again in that state; the next click
    // on Check1 restores it.
    probe(*console).Check1->click();
    chooseAndOk();
    EXPECT_TRUE(blank(probe(*console).picSeirikenPrev->image())) << "display erased";
    probe(*console).Check1->click();

    probe(*console).Command2[1]->click();
    const QImage stepped = probe(*console).picSeirikenPrev->image();
    // Stepping draws the ticket that serves as the reference. Were it blank, the comparison of
    // sizes below would prove nothing.
    ASSERT_FALSE(blank(stepped));
    // No step or route set follows this choice, so whatever is drawn afterwards comes from OK
    // alone.
    chooseAndOk();
    EXPECT_FALSE(blank(probe(*console).picSeirikenPrev->image()));
    EXPECT_EQ(probe(*console).picSeirikenPrev->image().size(), stepped.size());
    setCompanionDialogHooks(nullptr);
}

} // namespace
