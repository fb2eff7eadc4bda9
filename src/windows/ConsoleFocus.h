// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>

class QWidget;
struct ConsoleControls;

// The console by Tab: which controls take the focus and in what order, and
// what assistive technology calls them.
namespace ConsoleFocus {

// Every control of the console in Tab order: the keypad's keys row by row
// and its リセット, the lists and theirs, then the operation, the broadcast,
// the backlight, the preview toggle, the sliders and 深夜料金, 設定... and
// ﾊﾞｰｼﾞｮﾝ, and the preview pane.
QList<QWidget*> tabOrder(const ConsoleControls& ui);

// Sets the Tab order once, when the console is built.
void setTabOrder(const ConsoleControls& ui);

// Only the input frame in front (frameMode 0: the keypad) and an open preview
// pane take the focus; a control that loses it hands the focus on to the next.
void updateFocusable(const ConsoleControls& ui, int frameMode);

// The accessible name and description of every console control; the
// descriptions name the keys of the controls that have keys.
void describe(const ConsoleControls& ui);

} // namespace ConsoleFocus
