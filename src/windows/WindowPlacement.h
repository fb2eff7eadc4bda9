// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

#include <span>

class QWidget;

// Restored window positions that no screen shows well any more (a monitor was
// unplugged, the resolution or the scale went up): a window is always whole
// on a screen after the settings load. One that still shows a quarter of
// itself is moved the shortest way onto the screen that shows most of it; one
// that shows less goes back where a first start puts it.
namespace WindowPlacement {

// Where a window with the outer rectangle frame goes, given the available
// areas of the screens. Without any screen it stays.
QPoint restoredPosition(const QRect& frame, std::span<const QRect> available, QPoint fallback);

// The first start's places on a screen: the panel at its top-left corner,
// the console's bottom-right corner at the screen's.
QPoint panelCorner(const QRect& screen);
QPoint consoleCorner(const QRect& screen, const QSize& frame);

// Whether the windowing system lets a program place its windows (Wayland
// itself does not).
bool positionsApply();

// Where the panel and the console go in the one window that holds both where
// the system places windows itself, and that window's size. From their
// rectangles as placed (stored or first-start positions): they keep their
// order along the axis on which they lie farther apart, gap px between them,
// and across it their offset as far as the longer of the two allows. When that
// does not fit into room, the available size of the screen, and the other axis
// would, they go along the other.
struct Joined {
    QPoint panel;
    QPoint console;
    QSize size;
    bool operator==(const Joined&) const = default;
};
Joined joined(const QRect& panel, const QRect& console, int gap, const QSize& room);

enum class Corner { TopLeft, BottomRight };

// Moves the window as restoredPosition says, over the screens the system has
// now, with the first-start corner of the primary screen as the fallback.
void keepReachable(QWidget& window, Corner corner);

} // namespace WindowPlacement
