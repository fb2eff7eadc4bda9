// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QFocusFrame;
class QKeyEvent;
class QWidget;
class frmCtl;
struct ConsoleControls;

// The console from the keyboard: which key stands for which control, and the
// dispatcher that presses that control as a click would.
namespace ConsoleKeys {

// The console controls that have keys.
enum class Control {
    Keypad, // CommandButton1(index): 0..9, 10 "系統", 11 "区間"
    Reset, // "リセット" of the input frame in front
    StepBack, // "データ戻し"
    StepNext, // "データ送り"
    TapeBack, // broadcast "戻し"
    TapeNext, // broadcast "送り"
    TapeStop, // broadcast "■"
    InputFrame, // the other input frame to the front, as a double-click on the one in front
    CellDigits, // the fare cells' digit settings, as a double-click on a fare cell
};

struct Target {
    Control control = Control::Keypad;
    int index = 0; // the keypad key's index; 0 for the other controls
    bool operator==(const Target&) const = default;
};

// The control a key press stands for. Digits count on the main row and on the
// numeric keypad alike; Shift is ignored (on a JIS keyboard "*" and "+" are
// shifted keys); with Ctrl, Alt or Meta no key is the console's.
std::optional<Target> targetOf(int key, Qt::KeyboardModifiers modifiers);

// The keys of a target as the tool tips and the README name them, such as
// "F2, /"; empty for a target without keys.
QString keyNames(const Target& target);

// Puts the keys into the tool tips of the console's controls.
void setToolTips(ConsoleControls& ui);

// Presses the console's controls for the keys typed into the console and
// those the panel forwards. A press does exactly what a click does, and
// nothing when the control is disabled or hidden or a modal dialog is open.
// Keys held down do not repeat, whatever the system's key repeat sends: one
// press, one click, until the key is let go. A focused slider or drop-down
// list keeps its arrow and page keys.
//
// Tab and Shift+Tab move the focus over the console's controls and show a
// ring round the one they reach (among OFF, ON1 and ON2, ↑ and ↓ move it);
// there Space and Enter work that control (the keypad's keys, the lists and
// the sliders excepted, which have keys of their own), until a click: else
// they are broadcast 送り and リセット.
//
// Keys pressed while the console is busy (a route set's three-second lamp
// test, a sound played to its end) are carried out in order once it is over,
// on the first route set as on every later one: the console's model takes
// them in turn.
class Dispatcher : public QObject {
public:
    Dispatcher(frmCtl& console, ConsoleControls& ui);

    // The control Tab moved the focus to, while it keeps it; else null.
    QWidget* tabbedControl() const;

    // A key typed into another window, the panel; true when it was the
    // console's.
    bool forwardedKey(QKeyEvent& event);
    // Whether the press is one of a key already held down: a repeat.
    bool repeats(const QKeyEvent& press);

    // The control that the target would press now, or null: the keypad keys
    // exist only while the keypad is in front.
    QAbstractButton* buttonFor(const Target& target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a key press does, typed into receiver or forwarded (null);
    // returns whether the key was the console's.
    bool keyPress(QKeyEvent& event, const QObject* receiver);
    // Space or Enter on the control Tab moved to; false when they keep the
    // table's meaning there.
    bool workTabbedControl(QKeyEvent& event);
    bool moveAmongLights(QKeyEvent& event, const QObject* receiver);
    void focusIn(QWidget* widget, Qt::FocusReason reason);
    void showRing(QWidget* widget);
    // Does what a click on the target's control does.
    void press(const Target& target);
    void keyReleased(const QKeyEvent& release);

    frmCtl& console_;
    ConsoleControls& ui_;
    QPointer<QWidget> tabbed_;
    bool tabPressed_ = false; // Tab went to the console: the next focus is its
    bool byKeyboard_ = false; // the focus moves by keys since the last Tab
    QFocusFrame* ring_ = nullptr;
    // The keys held down, by their code and scan code, and the time of the
    // last release of each: a press at the very time of its release is the
    // system repeating it.
    struct HeldKey {
        int key;
        quint32 scanCode;
        bool down;
        quint64 releasedAt;
    };
    std::vector<HeldKey> held_;
};

} // namespace ConsoleKeys
