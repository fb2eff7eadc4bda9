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

// Whether the windowing system lets a program place its windows: Wayland
// itself does not, nor a compositor found to place X11 windows itself.
bool positionsApply();
// Tells positionsApply that the windowing system placed the windows itself.
void setPositionsIgnored();

// Where the panel and the console go in the one window that holds both where
// the system places windows itself, and that window's size. From their
// rectangles as placed (stored or first-start positions): they keep their
// order along the axis on which they lie farther apart, gap px between them,
// and across it their offset as far as the longer of the two allows. When that
// does not fit into room, the available size of the screen, and the other axis
// would, they go along the other; where neither fits, along the one that needs
// the window scaled down less, and scale says by how much (1: not at all).
struct Joined {
    QPoint panel;
    QPoint console;
    QSize size;
    double scale = 1;
    bool operator==(const Joined&) const = default;
};
Joined joined(const QRect& panel, const QRect& console, int gap, const QSize& room);

// The panel and the console on the available area of a screen, from the
// outer rectangles they were given: each moved the shortest way wholly onto
// the area (one larger than the area to its top-left corner, and then it does
// not fit); a panel that would then cover part of the console goes to the
// nearest place beside the console on the area where it covers none of it,
// and where there is none it stays, under the console (consoleOnTop).
struct Arranged {
    QPoint panel;
    QPoint console;
    bool consoleOnTop = false;
    bool fits = true;
    bool operator==(const Arranged&) const = default;
};
Arranged arrange(const QRect& area, const QRect& panel, const QRect& console);

// Whether a window asked to be at asked was put elsewhere by the windowing
// system (by more than a window frame's width), which then places windows
// itself.
bool placedElsewhere(const QPoint& asked, const QPoint& got);

enum class Corner { TopLeft, BottomRight };

// Moves the window as restoredPosition says, over the screens the system has
// now, with the first-start corner of the primary screen as the fallback.
void keepReachable(QWidget& window, Corner corner);

} // namespace WindowPlacement
