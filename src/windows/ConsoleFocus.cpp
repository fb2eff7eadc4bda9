// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleFocus.h"

#include "fare/ConsoleModel.h"
#include "windows/AccessibleNames.h"
#include "windows/ConsoleControls.h"
#include "windows/ConsoleKeys.h"
#include "windows/ConsoleLayout.h"
#include "windows/Keypad.h"
#include "windows/PreviewPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace ConsoleFocus {
namespace {

using ConsoleKeys::Control;
using ConsoleKeys::Target;

// Keys, sliders and the preview take the focus from Tab alone: a click on a
// key leaves the focus where it was, and a slider dragged by the mouse does
// not take the arrow keys from the step buttons.
Qt::FocusPolicy designedPolicy(const ConsoleControls& ui, const QWidget* w)
{
    const bool key
        = std::find(ui.CommandButton1.begin(), ui.CommandButton1.end(), w) != ui.CommandButton1.end();
    const bool slider = std::find(ui.HScroll1.begin(), ui.HScroll1.end(), w) != ui.HScroll1.end();
    if (key || slider || w == ui.picSeirikenPrev)
        return Qt::TabFocus;
    // The company list also takes the focus from the mouse wheel. StrongFocus, used for the
    // remaining controls, covers Tab and clicks but not the wheel.
    if (w == ui.Combo1)
        return Qt::WheelFocus;
    return Qt::StrongFocus;
}

// These two controls can be reached only while the preview pane is open, whichever input frame is
// in front.
bool inPane(const ConsoleControls& ui, const QWidget* w)
{
    return w == ui.picSeirikenPrev || w == ui.Combo1;
}

// Appends the key names from the binding table: the route key's text ends in "キー：F2, /". A target
// without named keys gets its text back unchanged.
QString withKeys(const QString& text, const Target& target)
{
    const QString keys = ConsoleKeys::keyNames(target);
    return keys.isEmpty() ? text : text + QStringLiteral("キー：") + keys;
}

void set(QWidget* w, const QString& name, const QString& description)
{
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
}

} // namespace

// Lists the controls of both input frames whatever the mode. setTabOrder() and updateFocusable()
// both walk this list, so a control left out of it gets neither a place in the order nor an
// updated focus policy.
QList<QWidget*> tabOrder(const ConsoleControls& ui)
{
    QList<QWidget*> order;
    // The digits double as array indexes and follow the rows of a numeric keypad from the top,
    // with 0 and the two field keys last.
    for (int key : { 7, 8, 9, 4, 5, 6, 1, 2, 3, 0, KeypadEntry::kKeyRoute, KeypadEntry::kKeySection })
        order << ui.CommandButton1[size_t(key)];
    // Command1[1] is the reset that goes with the keypad; Command1[0] goes with the lists and so
    // comes after them.
    order << ui.Command1[1];
    for (QListWidget* list : ui.List2)
        order << list;
    for (QListWidget* list : ui.List3)
        order << list;
    order << ui.Command1[0] << ui.Check1 << ui.Command2[0] << ui.Command2[1] << ui.cmdTapeBack
          << ui.cmdTapeNext << ui.cmdTapeStop << ui.cmdTapeSet;
    for (QPushButton* light : ui.Option4)
        order << light;
    order << ui.Check4 << ui.HScroll1[0] << ui.HScroll1[1] << ui.Check2 << ui.Command4 << ui.Command8
          << ui.picSeirikenPrev << ui.Combo1;
    return order;
}

void setTabOrder(const ConsoleControls& ui)
{
    const QList<QWidget*> order = tabOrder(ui);
    // Qt places the second widget of each pair right after the first, so the pairs must be chained
    // from front to back: first and second, then second and third.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    // Sets the first focus policies, for a console that starts with the keypad in front.
    updateFocusable(ui, 0);
}

// Has to run again whenever the input frame is switched or the preview pane opens or closes, since
// the policies are worked out from the state at the time of the call. Mode 0 takes Frame1[0] as
// the one behind, any other mode Frame1[1].
void updateFocusable(const ConsoleControls& ui, int frameMode)
{
    // The frame in front is the one not sent behind: FrameMode 0 keeps the keypad.
    const QFrame* behind = ui.Frame1[frameMode == 0 ? 0 : 1];
    // The pane's state is judged by the window's actual width, so a call made before the resize
    // would still see the old state.
    const bool paneOpen = ui.console->width() > ConsoleLayout::windowWidth(false);
    for (QWidget* w : tabOrder(ui)) {
        // The backlight buttons' Tab stop is the selected one, as the
        // toolkit keeps it for an exclusive group.
        if (std::find(ui.Option4.begin(), ui.Option4.end(), w) != ui.Option4.end())
            continue;
        // Controls outside both input frames pass the first test in either mode; for them only the
        // pane can matter.
        const bool reachable = !behind->isAncestorOf(w) && (paneOpen || !inPane(ui, w));
        // NoFocus overwrites the earlier policy, so the designed one is worked out again when the
        // control comes back within reach.
        w->setFocusPolicy(reachable ? designedPolicy(ui, w) : Qt::NoFocus);
        // Changing the policy does not take away a focus already held; without this a control that
        // is out of reach would go on receiving keys.
        if (!reachable && w->hasFocus())
            w->clearFocus();
    }
}

// Where a key is bound to the control, its name comes from the binding table through withKeys(),
// so a changed binding shows up here too. The keys of lists and sliders are written out by hand: ↑
// and ↓ are not in the table, and ← and → stand there for stepping.
void describe(const ConsoleControls& ui)
{
    for (int i = 0; i <= 9; ++i)
        set(ui.CommandButton1[size_t(i)], QString::number(i),
            withKeys(QStringLiteral("テンキーの数字：系統か区間の欄に入れます。"), { Control::Keypad, i }));
    set(ui.CommandButton1[KeypadEntry::kKeyRoute], QStringLiteral("系統"),
        withKeys(QStringLiteral("系統の欄を消し、これからの数字を系統の欄に入れます。"),
            { Control::Keypad, KeypadEntry::kKeyRoute }));
    set(ui.CommandButton1[KeypadEntry::kKeySection], QStringLiteral("区間"),
        withKeys(QStringLiteral("区間の欄を消し、これからの数字を区間の欄に入れます。"),
            { Control::Keypad, KeypadEntry::kKeySection }));
    // Both resets share one target, as Enter presses whichever is in front. The numeric keypad's
    // Enter has no name in the table, so the text says "Enter" once.
    for (QPushButton* reset : ui.Command1)
        set(reset, QStringLiteral("リセット"),
            withKeys(QStringLiteral("入力した系統と区間で系統を設定します。"), { Control::Reset }));
    // The digit positions are spoken from 1: k = 0 gives "系統の1桁目" and k = 4 gives "系統の5桁目".
    for (int k = 0; k < 5; ++k)
        set(ui.List2[size_t(k)], QStringLiteral("系統の%1桁目").arg(k + 1),
            QStringLiteral("系統番号の数字を選びます。キー：0～9, ↑, ↓"));
    for (int k = 0; k < 3; ++k)
        set(ui.List3[size_t(k)], QStringLiteral("区間の%1桁目").arg(k + 1),
            QStringLiteral("区間の数字を選びます。キー：0～9, ↑, ↓"));
    set(ui.Check1, QStringLiteral("表示消去"),
        QStringLiteral("運賃表示器の表示を消します。もう一度押すと現在の停留所の表示に戻ります。"));
    set(ui.Command2[0], QStringLiteral("データ戻し"),
        withKeys(QStringLiteral("前の停留所に戻します。"), { Control::StepBack }));
    set(ui.Command2[1], QStringLiteral("データ送り"),
        withKeys(QStringLiteral("次の停留所へ進めます。"), { Control::StepNext }));
    set(ui.cmdTapeBack, QStringLiteral("放送の戻し"),
        withKeys(QStringLiteral("放送データを１行戻します。"), { Control::TapeBack }));
    set(ui.cmdTapeNext, QStringLiteral("放送の送り"),
        withKeys(QStringLiteral("放送前チャイムを鳴らし、次の放送を読み上げます。"), { Control::TapeNext }));
    set(ui.cmdTapeStop, QStringLiteral("放送の停止"),
        withKeys(QStringLiteral("読み上げを止めます。"), { Control::TapeStop }));
    set(ui.cmdTapeSet, QStringLiteral("放送の調整"),
        QStringLiteral("読み上げの速さ・高さ・音量を調整します。"));
    // Must stay in the order of Option4, because the index picks both the button and its label: 1
    // gives "バックライト ON1".
    static constexpr const char* kLights[3] { "OFF", "ON1", "ON2" };
    for (int i = 0; i < 3; ++i)
        set(ui.Option4[size_t(i)], QStringLiteral("バックライト %1").arg(QLatin1String(kLights[i])),
            QStringLiteral("運賃表示器のバックライトを %1 にします。").arg(QLatin1String(kLights[i])));
    set(ui.Check4, QStringLiteral("整理券プレビュー"), QStringLiteral("整理券プレビューを開閉します。"));
    set(ui.HScroll1[0], QStringLiteral("スクロール速度"),
        QStringLiteral("停留所名のスクロールの速さです。左ほど遅くなります。キー：←, →"));
    set(ui.HScroll1[1], QStringLiteral("スクロール間隔"),
        QStringLiteral("停留所名のスクロールが始まるまでの間です。左ほど長くなります。キー：←, →"));
    set(ui.Check2, QStringLiteral("深夜料金"), QStringLiteral("深夜料金（運賃の２倍）を表示します。"));
    set(ui.Command4, QStringLiteral("設定"), QStringLiteral("オプションを開きます。"));
    set(ui.Command8, QStringLiteral("バージョン"), QStringLiteral("型番とバージョンを表示します。"));
    set(ui.picSeirikenPrev, QStringLiteral("整理券"),
        QStringLiteral(
            "現在の停留所の整理券です。右クリックかメニューキーでクリップボードにコピーできます。"));
    set(ui.Combo1, QStringLiteral("会社名"), QStringLiteral("整理券の会社を選びます。"));
    set(ui.grpM_Tape, QStringLiteral("放送"), QStringLiteral("音声合成による停留所の案内です。"));
    set(ui.Frame2, QStringLiteral("バックライト"), QStringLiteral("運賃表示器のバックライトです。"));
    AccessibleNames::nameControls(*ui.console);
}

} // namespace ConsoleFocus
