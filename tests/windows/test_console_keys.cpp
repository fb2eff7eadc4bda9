// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console from the keyboard, typed into it or into the panel: every key
// clicks its control as the mouse would, and nothing while the control can
// not be clicked.
#include "ConsoleFixture.h"
#include "support/WhenShown.h"
#include "support/WindowProbes.h"

#include "windows/ConsoleFocus.h"
#include "windows/ConsoleKeys.h"
#include "windows/Keypad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <tuple>

namespace {

class KeyedConsole : public ConsoleFixture {
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        panel->show();
        console->show();
        // Lets the pending show events through before the first key.
        QApplication::processEvents();
    }

    // Every button of the console with a spy on its clicks.
    void spyOnButtons()
    {
        // emplace keeps an entry that is already there, so a second call goes on with the old
        // counts unless spies is cleared first.
        for (QAbstractButton* b : console->findChildren<QAbstractButton*>())
            spies.emplace(b, std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    }
    // The buttons clicked since the spies were set, by name.
    QStringList clicked() const
    {
        // A button clicked twice is named twice. The order is that of the map's pointers, not of
        // the clicks.
        QStringList names;
        for (const auto& [button, spy] : spies)
            for (int i = 0; i < spy->count(); ++i)
                names << button->objectName();
        return names;
    }

    // A key typed into the console while Check4 has the focus (a focused
    // button takes Space for itself), or into the panel.
    void type(bool intoPanel, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = intoPanel ? static_cast<QWidget*>(panel.get()) : probe(*console).Check4;
        QTest::keyClick(to, static_cast<Qt::Key>(key), modifiers);
    }

    // Finds by object name, such as "Command2(1)"; null if there is none.
    QAbstractButton* button(const char* name) const { return console->findChild<QAbstractButton*>(name); }

    std::map<QAbstractButton*, std::unique_ptr<QSignalSpy>> spies;
};

// A row with a null control is a key that must click nothing; its shown is null too and is not
// read.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* control; // null: no control
    const char* shown; // how the control's tool tip names the key
};

// GoogleTest prints a parameter through this; without it a failure would show the raw bytes of the
// row.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr auto kPad = Qt::KeypadModifier;
constexpr auto kShift = Qt::ShiftModifier;

// Several keys may share a control: Page Down, →, keypad + and Shift with + all click Command2(1).
// The last four rows have no control, among them a digit with Ctrl and an arrow with Alt.
const KeyCase kKeys[] = {
    { "digit0", Qt::Key_0, {}, "CommandButton1(0)", "0" },
    { "digit5", Qt::Key_5, {}, "CommandButton1(5)", "5" },
    { "keypad9", Qt::Key_9, kPad, "CommandButton1(9)", "9" },
    { "routeF2", Qt::Key_F2, {}, "CommandButton1(10)", "F2" },
    { "routeKeypadSlash", Qt::Key_Slash, kPad, "CommandButton1(10)", "/" },
    { "sectionF3", Qt::Key_F3, {}, "CommandButton1(11)", "F3" },
    { "sectionKeypadStar", Qt::Key_Asterisk, kPad, "CommandButton1(11)", "*" },
    { "sectionJisShiftColon", Qt::Key_Asterisk, kShift, "CommandButton1(11)", "*" },
    { "resetReturn", Qt::Key_Return, {}, "Command1(1)", "Enter" },
    { "resetKeypadEnter", Qt::Key_Enter, kPad, "Command1(1)", "Enter" },
    { "nextPageDown", Qt::Key_PageDown, {}, "Command2(1)", "Page Down" },
    { "nextRight", Qt::Key_Right, {}, "Command2(1)", "→" },
    { "nextKeypadPlus", Qt::Key_Plus, kPad, "Command2(1)", "+" },
    { "nextJisShiftSemicolon", Qt::Key_Plus, kShift, "Command2(1)", "+" },
    { "backPageUp", Qt::Key_PageUp, {}, "Command2(0)", "Page Up" },
    { "backLeft", Qt::Key_Left, {}, "Command2(0)", "←" },
    { "backKeypadMinus", Qt::Key_Minus, kPad, "Command2(0)", "-" },
    { "tapeNextSpace", Qt::Key_Space, {}, "cmdTapeNext", "Space" },
    { "tapeBackBackspace", Qt::Key_Backspace, {}, "cmdTapeBack", "Backspace" },
    { "tapeStopEscape", Qt::Key_Escape, {}, "cmdTapeStop", "Esc" },
    { "ctrlDigit", Qt::Key_5, Qt::ControlModifier, nullptr, nullptr },
    { "altLeft", Qt::Key_Left, Qt::AltModifier, nullptr, nullptr },
    { "letter", Qt::Key_A, {}, nullptr, nullptr },
    { "f1", Qt::Key_F1, {}, nullptr, nullptr },
};

enum class State { Enabled, Disabled, Hidden };

// The tuple is the key, the state of its control, and whether the key goes to the panel.
// WithParamInterface adds the parameter to a fixture that is already a test class.
class KeyTable : public KeyedConsole,
                 public ::testing::WithParamInterface<std::tuple<KeyCase, State, bool>> { };

TEST_P(KeyTable, ClicksItsControlOnlyWhenItCanBeClicked)
{
    const auto& [c, state, intoPanel] = GetParam();
    // The designed console has the step and broadcast buttons disabled.
    for (QWidget* w : std::initializer_list<QWidget*> { probe(*console).Command2[0],
             probe(*console).Command2[1], probe(*console).grpM_Tape, probe(*console).cmdTapeBack,
             probe(*console).cmdTapeNext, probe(*console).cmdTapeStop })
        w->setEnabled(true);
    QAbstractButton* target = c.control ? button(c.control) : nullptr;
    if (target && state == State::Disabled)
        target->setEnabled(false);
    if (target && state == State::Hidden)
        target->hide();
    spyOnButtons();
    sounds.clear();

    type(intoPanel, c.key, c.modifiers);

    const bool clicks = target && state == State::Enabled;
    EXPECT_EQ(clicked(), clicks ? QStringList { QString::fromLatin1(c.control) } : QStringList {});
    if (clicks && QString::fromLatin1(c.control).startsWith(QLatin1String("CommandButton1"))) {
        EXPECT_EQ(sounds.size(), 1u) << "the key sound of a click";
    }
    if (target) {
        const QStringList names = target->toolTip().section(u'：', 1).split(QStringLiteral(", "));
        EXPECT_TRUE(names.contains(QString::fromUtf8(c.shown))) << target->toolTip().toStdString();
    }
}

// Builds names such as "digit0_enabled_panel". Test names must be unique and made of letters,
// digits and underscores.
std::string keyTableName(const ::testing::TestParamInfo<KeyTable::ParamType>& info)
{
    // In the order of State, whose value is the index.
    static const char* const kStates[] = { "enabled", "disabled", "hidden" };
    const auto& [c, state, intoPanel] = info.param;
    return std::string(c.name) + "_" + kStates[static_cast<int>(state)] + (intoPanel ? "_panel" : "_console");
}

// 24 keys, three states and two windows make 144 tests.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTable,
    ::testing::Combine(::testing::ValuesIn(kKeys),
        ::testing::Values(State::Enabled, State::Disabled, State::Hidden), ::testing::Bool()),
    keyTableName);

TEST_F(KeyedConsole, KeyingARouteSetsItAndTheStepKeysWalkIt)
{
    writeRoute(1011, 4);
    for (int key : { Qt::Key_F2, Qt::Key_1, Qt::Key_0, Qt::Key_1, Qt::Key_1 })
        type(false, key);
    type(false, Qt::Key_Asterisk, kPad);
    type(true, Qt::Key_1, kPad);
    EXPECT_EQ(probe(*console).Label2[0]->text(), QStringLiteral("1011"));
    EXPECT_EQ(probe(*console).Label2[2]->text(), QStringLiteral("1"));
    type(true, Qt::Key_Enter, kPad);
    ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
    EXPECT_EQ(pauses, std::vector<int> { 3000 });
    expectFaresOf(1, 1);

    type(true, Qt::Key_PageDown);
    type(false, Qt::Key_Right);
    expectFaresOf(3, 1);
    type(true, Qt::Key_Minus, kPad);
    EXPECT_EQ(DataIo::routeState().CurrentIndex, 1);
    expectFaresOf(2, 1);
}

TEST_F(KeyedConsole, HeldKeysDoNotRepeat)
{
    spyOnButtons();
    for (bool repeat : { false, true, true }) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), repeat);
        QApplication::sendEvent(probe(*console).Check4, &press);
    }
    EXPECT_EQ(probe(*console).Label2[2]->text(), QStringLiteral("7"));
    EXPECT_EQ(clicked(), QStringList { QStringLiteral("CommandButton1(7)") });
}

TEST_F(KeyedConsole, NothingWhileAModalDialogIsOpen)
{
    QDialog dialog(console.get());
    dialog.setModal(true);
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(QApplication::activeModalWidget());
    spyOnButtons();
    for (bool intoPanel : { false, true })
        for (int key : { Qt::Key_5, Qt::Key_F2, Qt::Key_Return })
            type(intoPanel, key);
    EXPECT_EQ(clicked(), QStringList {});
    EXPECT_EQ(probe(*console).Label2[2]->text(), QString());
}

// The two double-clicks have keys: F4 the input frame in front, F5 a fare
// cell; from the console and from the panel alike.
TEST_F(KeyedConsole, F4SwitchesTheInputFramesAndF5OpensTheCellDigits)
{
    ConsoleModel& model = console->model();
    type(false, Qt::Key_F4);
    EXPECT_EQ(model.frameMode(), 1);
    EXPECT_TRUE(probe(*console).Frame1[0]->isVisible()) << "the lists in front";
    type(true, Qt::Key_F4);
    EXPECT_EQ(model.frameMode(), 0);
    EXPECT_TRUE(probe(*console).Frame1[1]->isVisible()) << "the keypad in front";
    EXPECT_TRUE(probe(*console).Frame1[1]->toolTip().contains(QStringLiteral("F4")));
    // Without input, as the frames take no double-click then.
    model.setEnabled(ConsoleModel::Control::Input, false);
    type(false, Qt::Key_F4);
    EXPECT_EQ(model.frameMode(), 0);
    model.setEnabled(ConsoleModel::Control::Input, true);

    for (bool intoPanel : { false, true }) {
        QString opened;
        whenShown<QDialog>([&opened](QDialog* dialog) {
            opened = dialog->windowTitle();
            dialog->reject();
        });
        type(intoPanel, Qt::Key_F5);
        EXPECT_EQ(opened, QStringLiteral("桁表示の設定")) << intoPanel;
        EXPECT_TRUE(console->isEnabled());
    }
}

// A slider and the company list move by their own arrow and page keys; the
// same keys typed into the panel still step.
TEST_F(KeyedConsole, AFocusedSliderKeepsItsArrowKeys)
{
    console->model().setEnabled(ConsoleModel::Control::StepBack, true);
    spyOnButtons();
    QScrollBar* speed = probe(*console).HScroll1[0];
    speed->setValue(1000);
    QTest::keyClick(speed, Qt::Key_Left);
    QTest::keyClick(probe(*console).Combo1, Qt::Key_PageUp);
    EXPECT_EQ(speed->value(), 1001);
    EXPECT_EQ(clicked(), QStringList {});
    QTest::keyClick(speed, Qt::Key_Minus, kPad);
    type(true, Qt::Key_Left);
    EXPECT_EQ(clicked(), (QStringList { QStringLiteral("Command2(0)"), QStringLiteral("Command2(0)") }));
}

// In list mode the keypad lies behind the lists: digits choose in the focused
// list, from the console and from the panel; the keypad's keys do nothing.
TEST_F(KeyedConsole, ListModeDigitsChooseInTheFocusedList)
{
    console->Frame1_DblClick(1);
    spyOnButtons();
    probe(*console).List2[3]->setFocus();
    QTest::keyClick(probe(*console).List2[3], Qt::Key_7);
    EXPECT_EQ(probe(*console).List2[3]->currentRow(), 7);
    probe(*console).List3[0]->setFocus();
    type(true, Qt::Key_4, kPad);
    EXPECT_EQ(probe(*console).List3[0]->currentRow(), 4);
    EXPECT_EQ(sounds.size(), 2u) << "the lists' own sounds";
    type(true, Qt::Key_F2);
    type(false, Qt::Key_Asterisk, kPad);
    EXPECT_EQ(clicked(), QStringList {});
    EXPECT_EQ(console->model().keypad().field, 0);

    type(true, Qt::Key_Return);
    EXPECT_EQ(clicked(), QStringList { QStringLiteral("Command1(0)") }) << "the lists' リセット";
}

// --- Tab, the focus ring, and Space and Enter on the control Tab reached ----

class TabbedConsole : public KeyedConsole {
protected:
    void SetUp() override
    {
        KeyedConsole::SetUp();
        // A route set, the broadcast as with speech, and the preview pane open.
        writeRoute(1011, 6);
        press({ KeypadEntry::kKeyRoute, 1, 0, 1, 1, KeypadEntry::kKeySection, 3 });
        console->Command1_Click(1);
        ASSERT_TRUE(probe(*console).Command2[0]->isEnabled());
        using C = ConsoleModel::Control;
        for (C c : { C::Broadcast, C::TapeBack, C::TapeNext, C::TapeStop, C::TapeSet })
            console->model().setEnabled(c, true);
        probe(*console).Check4->setChecked(true);
        console->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(console.get()));
    }

    // The widgets Tab visits from the first control, one round.
    QList<QWidget*> tabRound(int key = Qt::Key_Tab)
    {
        QList<QWidget*> seen;
        probe(*console).CommandButton1[7]->setFocus(Qt::OtherFocusReason);
        if (console->model().frameMode() != 0)
            probe(*console).List2[0]->setFocus(Qt::OtherFocusReason);
        seen << QApplication::focusWidget();
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            if (QApplication::focusWidget() == seen.front())
                break;
            seen << QApplication::focusWidget();
        }
        return seen;
    }

    // Null as long as the console has no ring.
    QFocusFrame* ring() const { return console->findChild<QFocusFrame*>(); }
};

TEST_F(TabbedConsole, TabVisitsEveryControlOfTheFrameInFrontInOrder)
{
    for (int mode : { 0, 1 }) {
        console->Frame1_DblClick(1 - mode == 0 ? 1 : 0);
        console->Frame1_DblClick(mode);
        QList<QWidget*> expected;
        for (QWidget* w : console->tabOrder())
            if (!probe(*console).Frame1[size_t(mode)]->isAncestorOf(w) && w != probe(*console).Option4[1]
                && w != probe(*console).Option4[2])
                expected << w;
        EXPECT_EQ(tabRound(), expected) << "mode " << mode;
        QList<QWidget*> back = tabRound(Qt::Key_Backtab);
        std::reverse(back.begin() + 1, back.end());
        EXPECT_EQ(back, expected) << "Shift+Tab goes the other way round";
    }
    // 設定..., ﾊﾞｰｼﾞｮﾝ, the backlight, 表示消去 and 深夜料金 are on the way.
    const QList<QWidget*> round = tabRound();
    for (QWidget* w :
        { static_cast<QWidget*>(probe(*console).Command4), static_cast<QWidget*>(probe(*console).Command8),
            static_cast<QWidget*>(probe(*console).Option4[0]), static_cast<QWidget*>(probe(*console).Check1),
            static_cast<QWidget*>(probe(*console).Check2) })
        EXPECT_TRUE(round.contains(w)) << w->objectName().toStdString();

    probe(*console).Check4->setChecked(false);
    EXPECT_FALSE(tabRound().contains(probe(*console).Combo1)) << "the closed pane is not on the way";

    // Among the backlight buttons ↓ and ↑ move and switch, the ring with them.
    probe(*console).Check1->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 7 && QApplication::focusWidget() != probe(*console).Option4[0]; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), probe(*console).Option4[0]);
    QTest::keyClick(probe(*console).Option4[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), probe(*console).Option4[1]);
    EXPECT_TRUE(probe(*console).Option4[1]->isChecked());
    EXPECT_EQ(console->backlightState(), 1);
    EXPECT_EQ(console->keys().tabbedControl(), probe(*console).Option4[1]);
}

TEST_F(TabbedConsole, TheRingShowsWhereTabWentAndGoesWithAClick)
{
    probe(*console).Command4->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(probe(*console).Command4, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), probe(*console).Command8);
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(ring()->isVisible());
    EXPECT_EQ(ring()->widget(), probe(*console).Command8);
    // Drawn 2 px round the control: cyan outside, black inside.
    const QImage shot = console->grab().toImage();
    const QRect r = probe(*console).Command8->geometry();
    const auto at = [&shot](int x, int y) { return QColor(shot.pixel(x, y)).name().toStdString(); };
    EXPECT_EQ(at(r.left() - 2, r.center().y()), "#00ffff");
    EXPECT_EQ(at(r.right() + 2, r.center().y()), "#00ffff");
    EXPECT_EQ(at(r.center().x(), r.top() - 2), "#00ffff");
    EXPECT_EQ(at(r.left() - 1, r.center().y()), "#000000");

    QTest::mouseClick(probe(*console).Check2, Qt::LeftButton);
    EXPECT_FALSE(ring()->isVisible()) << "a click moved the focus";
    EXPECT_EQ(console->keys().tabbedControl(), nullptr);
}

// One control and one key, with the button expected to be clicked for each way the focus came
// there; a null would mean no click.
struct SpaceCase {
    const char* name;
    const char* focused;
    int key;
    const char* clicked; // by the Tab-reached focus
    const char* clickedOtherwise; // by a focus a click set, or none
};

void PrintTo(const SpaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class TabbedSpace : public TabbedConsole, public ::testing::WithParamInterface<SpaceCase> { };

TEST_P(TabbedSpace, WorksTheControlTabReachedElseKeepsTheTable)
{
    const SpaceCase& c = GetParam();
    QWidget* focused = console->findChild<QWidget*>(QLatin1String(c.focused));
    ASSERT_NE(focused, nullptr);
    for (const bool byTab : { true, false }) {
        spies.clear();
        spyOnButtons();
        if (byTab) {
            probe(*console).Command4->setFocus(Qt::MouseFocusReason);
            for (int i = 0; i < 40 && QApplication::focusWidget() != focused; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            probe(*console).Command8->setFocus(Qt::MouseFocusReason);
            focused->setFocus(Qt::MouseFocusReason);
        }
        ASSERT_EQ(QApplication::focusWidget(), focused);
        QTest::keyClick(focused, static_cast<Qt::Key>(c.key));
        const char* want = byTab ? c.clicked : c.clickedOtherwise;
        EXPECT_EQ(clicked(), want ? QStringList { QLatin1String(want) } : QStringList {})
            << (byTab ? "by Tab" : "by a click");
        // Back as it was: the display not erased, the broadcast as with speech,
        // which the tests have not.
        console->model().submit({ ConsoleModel::Command::Kind::Erase, 0, 0 });
        using C = ConsoleModel::Control;
        for (C control : { C::Broadcast, C::TapeBack, C::TapeNext, C::TapeStop, C::TapeSet })
            console->model().setEnabled(control, true);
    }
}

// Where the columns differ, Space and Enter work the control Tab reached, and otherwise click
// cmdTapeNext and Command1(1) as in the key table. On keypad keys and sliders the two columns
// agree: the table holds there even after Tab.
INSTANTIATE_TEST_SUITE_P(Controls, TabbedSpace,
    ::testing::Values(SpaceCase { "spaceOnTheEraseToggle", "Check1", Qt::Key_Space, "Check1", "cmdTapeNext" },
        SpaceCase { "enterOnTheEraseToggle", "Check1", Qt::Key_Return, "Check1", "Command1(1)" },
        SpaceCase { "spaceOnAStep", "Command2(0)", Qt::Key_Space, "Command2(0)", "cmdTapeNext" },
        SpaceCase { "spaceOnTheBacklight", "Option4(0)", Qt::Key_Space, "Option4(0)", "cmdTapeNext" },
        SpaceCase { "enterOnTheLateNightFare", "Check2", Qt::Key_Enter, "Check2", "Command1(1)" },
        SpaceCase { "spaceOnTheBroadcastStop", "cmdTapeStop", Qt::Key_Space, "cmdTapeStop", "cmdTapeNext" },
        SpaceCase { "spaceOnAKeypadKeyIsTheBroadcast", "CommandButton1(5)", Qt::Key_Space, "cmdTapeNext",
            "cmdTapeNext" },
        SpaceCase { "enterOnAKeypadKeyIsTheReset", "CommandButton1(10)", Qt::Key_Return, "Command1(1)",
            "Command1(1)" },
        SpaceCase {
            "enterOnASliderIsTheReset", "HScroll1(0)", Qt::Key_Return, "Command1(1)", "Command1(1)" }),
    [](const auto& info) { return std::string(info.param.name); });

// --- Keys during the lamp test ------------------------------------------------

// Steps keyed during the lamp test are carried out after it, on the first
// route set after start (when the step buttons are still disabled) as on a
// later one; they were dropped on the first.
TEST_F(KeyedConsole, StepsKeyedDuringTheLampTestFollowItOnEveryRouteSet)
{
    writeRoute(1011, 6);
    press({ KeypadEntry::kKeyRoute, 1, 0, 1, 1, KeypadEntry::kKeySection, 2 });
    scheduler.whileWaiting = [this](int) {
        type(true, Qt::Key_PageDown);
        type(false, Qt::Key_Right);
        EXPECT_EQ(DataIo::routeState().CurrentIndex, 1) << "nothing steps during the lamp test";
    };
    for (int round = 1; round <= 2; ++round) {
        console->Command1_Click(1);
        ASSERT_TRUE(messages.empty()) << messages.front().toStdString();
        EXPECT_EQ(DataIo::routeState().CurrentIndex, 3) << "section 2 and two steps, route set " << round;
        expectFaresOf(4, 2);
    }
    EXPECT_EQ(pauses.size(), 2u);
}

// A key held down presses once, however the system repeats it: flagged as a
// repeat, or sent as a release and a press at the same moment (as X11 does
// without detectable repeat), while the console is free or busy.
TEST_F(KeyedConsole, AHeldReturnSetsTheRouteOnce)
{
    writeRoute(1011, 6);
    press({ KeypadEntry::kKeyRoute, 1, 0, 1, 1, KeypadEntry::kKeySection, 2 });
    const auto send = [this](QEvent::Type type, bool repeat, quint64 at) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QStringLiteral("\r"), repeat);
        event.setTimestamp(at);
        QApplication::sendEvent(probe(*console).Check4, &event);
    };
    scheduler.whileWaiting = [&](int) {
        // Two seconds of repeats during the lamp test.
        for (quint64 t = 1030; t < 3000; t += 33) {
            send(QEvent::KeyPress, true, t);
            send(QEvent::KeyRelease, false, t + 33);
            send(QEvent::KeyPress, false, t + 33);
        }
    };
    send(QEvent::KeyPress, false, 1000);
    send(QEvent::KeyPress, true, 1010);
    send(QEvent::KeyRelease, false, 3000);
    EXPECT_EQ(pauses, std::vector<int> { 3000 }) << "one route set";
    EXPECT_FALSE(console->model().busy());
    // Let go and pressed again: a new press.
    scheduler.whileWaiting = {};
    send(QEvent::KeyPress, false, 5000);
    send(QEvent::KeyRelease, false, 5100);
    EXPECT_EQ(pauses, (std::vector<int> { 3000, 3000 }));
}

} // namespace
