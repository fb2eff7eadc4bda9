// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

class QWidget;

// Restored window positions that no screen shows any more (a monitor was
// unplugged, the resolution went down) go back where a first start puts the
// window; a window still partly on a screen stays where it was.
namespace WindowPlacement {

// Where a window with the outer rectangle frame goes: its own top-left when
// it overlaps the available area of at least one screen, else fallback.
// Without any screen it stays.
QPoint restoredPosition(const QRect& frame, std::span<const QRect> available, QPoint fallback);

// The first start's places on a screen: the panel at its top-left corner,
// the console's bottom-right corner at the screen's.
QPoint panelCorner(const QRect& screen);
QPoint consoleCorner(const QRect& screen, const QSize& frame);

enum class Corner { TopLeft, BottomRight };

// Moves the window to its corner of the primary screen when it lies
// entirely outside the available area of the screens the system has now.
void keepReachable(QWidget& window, Corner corner);

} // namespace WindowPlacement
