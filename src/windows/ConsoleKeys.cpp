// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleKeys.h"

#include "fare/ConsoleModel.h"
#include "windows/ConsoleControls.h"
#include "windows/DesignedStyle.h"
#include "windows/Keypad.h"
#include "windows/PreviewPane.h"
#include "windows/frmCtl.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <array>

namespace ConsoleKeys {
namespace {

// One row of the key table. targetOf() reads it from key to target and keyNames() from target to
// names, so tool tips and descriptions stay in step with the keys. Rows may share a target, but a
// key belongs in one row only, since the search stops at the first match.
struct Binding {
    int key;
    Target target;
    const char* name; // null: named by the row before it
};

constexpr Target keypad(int index)
{
    return { Control::Keypad, index };
}

// Chosen for a JIS keyboard as much as for others: the numeric keypad's
// "/", "*", "+", "-" and Enter are the same keys everywhere, "/" and "-"
// have keys of their own on the main row and "*", "+" are shifted ones. The
// conversion keys beside Space (変換, 無変換) and かな are left to the input
// method. With Num Lock off the keypad's 4, 6, 9 and 3 arrive as the arrow
// and page keys and still step.
constexpr std::array<Binding, 27> kBindings { {
    { Qt::Key_0, keypad(0), "0" },
    { Qt::Key_1, keypad(1), "1" },
    { Qt::Key_2, keypad(2), "2" },
    { Qt::Key_3, keypad(3), "3" },
    { Qt::Key_4, keypad(4), "4" },
    { Qt::Key_5, keypad(5), "5" },
    { Qt::Key_6, keypad(6), "6" },
    { Qt::Key_7, keypad(7), "7" },
    { Qt::Key_8, keypad(8), "8" },
    { Qt::Key_9, keypad(9), "9" },
    { Qt::Key_F2, keypad(KeypadEntry::kKeyRoute), "F2" },
    { Qt::Key_Slash, keypad(KeypadEntry::kKeyRoute), "/" },
    { Qt::Key_F3, keypad(KeypadEntry::kKeySection), "F3" },
    { Qt::Key_Asterisk, keypad(KeypadEntry::kKeySection), "*" },
    { Qt::Key_F4, { Control::InputFrame }, "F4" },
    { Qt::Key_F5, { Control::CellDigits }, "F5" },
    { Qt::Key_Return, { Control::Reset }, "Enter" },
    { Qt::Key_Enter, { Control::Reset }, nullptr },
    { Qt::Key_PageDown, { Control::StepNext }, "Page Down" },
    { Qt::Key_Right, { Control::StepNext }, "→" },
    { Qt::Key_Plus, { Control::StepNext }, "+" },
    { Qt::Key_PageUp, { Control::StepBack }, "Page Up" },
    { Qt::Key_Left, { Control::StepBack }, "←" },
    { Qt::Key_Minus, { Control::StepBack }, "-" },
    { Qt::Key_Space, { Control::TapeNext }, "Space" },
    { Qt::Key_Backspace, { Control::TapeBack }, "Backspace" },
    { Qt::Key_Escape, { Control::TapeStop }, "Esc" },
} };

// Keypad indexes 10 and 11, the route and section keys, are not digits. keyPress() relies on this
// in list mode, where digits go to a list while those two find no button in buttonFor().
bool isDigit(const Target& target)
{
    return target.control == Control::Keypad && target.index >= 0 && target.index <= 9;
}

// A slider and a drop-down list move by the arrow and page keys typed into
// them.
bool ownKeyOf(const QObject* receiver, int key)
{
    const bool moves
        = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    return moves
        && (qobject_cast<const QAbstractSlider*>(receiver) || qobject_cast<const QComboBox*>(receiver));
}

QString toolTip(const Target& target)
{
    return QStringLiteral("キー：") + keyNames(target);
}

} // namespace

std::optional<Target> targetOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift and the keypad modifier are let through, so 5 on the numeric keypad and 5 on the main
    // row give the same target.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const auto it
        = std::find_if(kBindings.begin(), kBindings.end(), [key](const Binding& b) { return b.key == key; });
    if (it == kBindings.end())
        return std::nullopt;
    return it->target;
}

QString keyNames(const Target& target)
{
    QStringList names;
    // Names come out in table order: StepNext gives "Page Down, →, +". The comparison includes the
    // index, which tells keypad(1) from keypad(2); rows with a null name are skipped, so Reset
    // gives just "Enter".
    for (const Binding& b : kBindings)
        if (b.target == target && b.name)
            names << QString::fromUtf8(b.name);
    return names.join(QStringLiteral(", "));
}

void setToolTips(ConsoleControls& ui)
{
    for (int i = 0; i < static_cast<int>(ui.CommandButton1.size()); ++i)
        ui.CommandButton1[static_cast<size_t>(i)]->setToolTip(toolTip(keypad(i)));
    for (QPushButton* reset : ui.Command1)
        reset->setToolTip(toolTip({ Control::Reset }));
    ui.Command2[0]->setToolTip(toolTip({ Control::StepBack }));
    ui.Command2[1]->setToolTip(toolTip({ Control::StepNext }));
    ui.cmdTapeBack->setToolTip(toolTip({ Control::TapeBack }));
    ui.cmdTapeNext->setToolTip(toolTip({ Control::TapeNext }));
    ui.cmdTapeStop->setToolTip(toolTip({ Control::TapeStop }));
    for (QFrame* frame : ui.Frame1)
        frame->setToolTip(QStringLiteral("ダブルクリックでテンキーと数字リストを切り替えます。")
            + toolTip({ Control::InputFrame }));
    const QString lists = QStringLiteral("キー：0～9, ↑, ↓（選んだ欄）");
    for (QListWidget* list : ui.List2)
        list->setToolTip(lists);
    for (QListWidget* list : ui.List3)
        list->setToolTip(lists);
}

Dispatcher::Dispatcher(frmCtl& console, ConsoleControls& ui)
    : QObject(&console)
    , console_(console)
    , ui_(ui)
    , ring_(new QFocusFrame(&console))
{
    ring_->setStyle(DesignedStyle::shared());
    ring_->hide();
    // On the application, so that a key reaches us before the focused button
    // or list takes it for itself.
    QCoreApplication::instance()->installEventFilter(this);
}

QAbstractButton* Dispatcher::buttonFor(const Target& target) const
{
    const bool keypadInFront = console_.model().frameMode() == 0;
    switch (target.control) {
    case Control::Keypad:
        if (!keypadInFront || target.index < 0 || target.index >= static_cast<int>(ui_.CommandButton1.size()))
            return nullptr;
        return ui_.CommandButton1[static_cast<size_t>(target.index)];
    case Control::Reset:
        return ui_.Command1[keypadInFront ? 1 : 0];
    case Control::StepBack:
        return ui_.Command2[0];
    case Control::StepNext:
        return ui_.Command2[1];
    case Control::TapeBack:
        return ui_.cmdTapeBack;
    case Control::TapeNext:
        return ui_.cmdTapeNext;
    case Control::TapeStop:
        return ui_.cmdTapeStop;
    case Control::InputFrame:
    case Control::CellDigits:
        break;
    }
    return nullptr;
}

QWidget* Dispatcher::tabbedControl() const
{
    // tabbed_ can outlast the focus, for instance when that goes to another window, as focusIn()
    // hears only of the console's controls. The hasFocus() test makes such a leftover count as
    // none.
    return tabbed_ && tabbed_->hasFocus() ? tabbed_.data() : nullptr;
}

void Dispatcher::press(const Target& target)
{
    using Kind = ConsoleModel::Command::Kind;
    ConsoleModel& model = console_.model();
    // Double-clicks of their own: each waits its turn as a click does.
    if (target.control == Control::InputFrame)
        return console_.switchInputFrame();
    if (target.control == Control::CellDigits)
        return console_.openCellDigits();
    // A free console takes the key as a click on the control as it is now;
    // a busy one in its turn, the control checked then.
    if (!model.busy()) {
        QAbstractButton* button = buttonFor(target);
        if (button && button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    switch (target.control) {
    case Control::Keypad:
        model.submit({ Kind::Key, target.index });
        break;
    case Control::Reset:
        model.submit({ Kind::RouteSet, model.frameMode() == 0 ? 1 : 0 });
        break;
    case Control::StepBack:
    case Control::StepNext:
        model.submit({ Kind::Step, target.control == Control::StepNext ? 1 : 0 });
        break;
    case Control::TapeBack:
        model.submit({ Kind::TapeBack });
        break;
    case Control::TapeNext:
        model.submit({ Kind::TapeNext });
        break;
    case Control::TapeStop:
        model.submit({ Kind::TapeStop });
        break;
    case Control::InputFrame:
    case Control::CellDigits:
        break;
    }
}

bool Dispatcher::repeats(const QKeyEvent& press)
{
    if (press.isAutoRepeat())
        return true;
    const auto it = std::find_if(held_.begin(), held_.end(),
        [&press](const HeldKey& k) { return k.key == press.key() && k.scanCode == press.nativeScanCode(); });
    if (it == held_.end()) {
        held_.push_back({ press.key(), press.nativeScanCode(), true, 0 });
        return false;
    }
    // Down already, or let go at the very moment of this press: the system's
    // repeat, which some send as a release and a press.
    const bool repeat = it->down || (press.timestamp() != 0 && press.timestamp() == it->releasedAt);
    it->down = true;
    return repeat;
}

void Dispatcher::keyReleased(const QKeyEvent& release)
{
    if (release.isAutoRepeat())
        return;
    for (HeldKey& k : held_)
        if (k.key == release.key() && k.scanCode == release.nativeScanCode()) {
            k.down = false;
            k.releasedAt = release.timestamp();
        }
}

void Dispatcher::focusIn(QWidget* widget, Qt::FocusReason reason)
{
    // The window's first focus comes by the Tab order too, but not by Tab.
    if (tabPressed_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
        byKeyboard_ = true;
    else if (reason == Qt::MouseFocusReason)
        byKeyboard_ = false;
    // One Tab press vouches for one focus change. Without the reset, a later focus that arrives
    // with a Tab reason but no key press would count as typed.
    tabPressed_ = false;
    // Focus reasons other than Tab and the mouse leave byKeyboard_ alone, so a focus set from
    // code, as in moveAmongLights(), takes the ring along if it was showing.
    showRing(byKeyboard_ ? widget : nullptr);
}

void Dispatcher::showRing(QWidget* widget)
{
    tabbed_ = widget;
    ring_->setWidget(widget);
    ring_->setVisible(widget != nullptr);
}

bool Dispatcher::workTabbedControl(QKeyEvent& event)
{
    const int key = event.key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* control = tabbedControl();
    const auto* keypadKey = std::find(ui_.CommandButton1.begin(), ui_.CommandButton1.end(), control);
    if (!control || keypadKey != ui_.CommandButton1.end())
        return false;
    auto* button = qobject_cast<QAbstractButton*>(control);
    auto* companies = qobject_cast<QComboBox*>(control);
    if (!button && !companies && control != ui_.picSeirikenPrev)
        return false;
    event.accept();
    if (repeats(event) || QApplication::activeModalWidget())
        return true;
    if (button)
        button->click();
    else if (companies)
        companies->showPopup();
    else
        ui_.MnuHide->popup(control->mapToGlobal(control->rect().center()));
    return true;
}

bool Dispatcher::moveAmongLights(QKeyEvent& event, const QObject* receiver)
{
    const auto& lights = ui_.Option4;
    const auto it = std::find(lights.begin(), lights.end(), receiver);
    if (it == lights.end() || (event.key() != Qt::Key_Up && event.key() != Qt::Key_Down)
        || event.modifiers() != Qt::NoModifier)
        return false;
    event.accept();
    const auto at = static_cast<int>(it - lights.begin()) + (event.key() == Qt::Key_Down ? 1 : -1);
    if (at < 0 || at >= static_cast<int>(lights.size()) || repeats(event))
        return true;
    QPushButton* light = lights[static_cast<size_t>(at)];
    light->setFocus(Qt::OtherFocusReason);
    light->click();
    return true;
}

bool Dispatcher::keyPress(QKeyEvent& event, const QObject* receiver)
{
    const bool forwarded = !receiver;
    if (!forwarded && (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab))
        tabPressed_ = true;
    // OFF, ON1 and ON2 stand side by side, and ← → step the bus.
    if (!forwarded && moveAmongLights(event, receiver))
        return true;
    if (!forwarded && workTabbedControl(event))
        return true;
    const std::optional<Target> target = targetOf(event.key(), event.modifiers());
    if (!target)
        return false;

    if (!forwarded && ownKeyOf(receiver, event.key()))
        return false;
    // In list mode a digit chooses in the focused list, as typed into it.
    if (isDigit(*target) && console_.model().frameMode() != 0) {
        if (!forwarded)
            return false;
        QWidget* focused = console_.focusWidget();
        const auto isList = [focused](QListWidget* list) { return list == focused; };
        if (focused && !QApplication::activeModalWidget()
            && (std::any_of(ui_.List2.begin(), ui_.List2.end(), isList)
                || std::any_of(ui_.List3.begin(), ui_.List3.end(), isList))) {
            QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                static_cast<quint16>(event.count()));
            QCoreApplication::sendEvent(focused, &copy);
        }
        event.accept();
        return true;
    }

    event.accept();
    if (repeats(event) || QApplication::activeModalWidget())
        return true;
    press(*target);
    return true;
}

bool Dispatcher::forwardedKey(QKeyEvent& event)
{
    return keyPress(event, nullptr);
}

bool Dispatcher::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key let go anywhere, the panel too, may be pressed again; a window
    // that loses the keyboard will not hear the keys held down let go.
    if (type == QEvent::KeyRelease) {
        keyReleased(*static_cast<QKeyEvent*>(event));
        return false;
    }
    if (type == QEvent::WindowDeactivate) {
        held_.clear();
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::MouseButtonPress)
        || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The console's own controls, also where it shares a window with the panel.
    if (widget != &console_ && !console_.isAncestorOf(widget))
        return false;
    if (type == QEvent::MouseButtonPress) {
        // A click anywhere ends the keyboard's turn, also on a control that
        // takes no focus from it.
        byKeyboard_ = false;
        showRing(nullptr);
        return false;
    }
    if (type == QEvent::FocusIn) {
        if (widget != &console_)
            focusIn(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    return keyPress(*static_cast<QKeyEvent*>(event), watched);
}

} // namespace ConsoleKeys
