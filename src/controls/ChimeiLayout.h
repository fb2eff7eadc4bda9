// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QtGlobal>

// Where the character cells of a stop name lie in the dot column. Every cell
// covers 31 pixel rows (16 dot rows on a 2 px pitch) from its top.
namespace ChimeiLayout {

constexpr int kColumnWidth = 37; // px
constexpr int kColumnHeight = 192; // px, for names that stand still
constexpr int kScrollCellHeight = 32; // px a cell of a scrolling name
constexpr int kFirstScrollingCells = 7;
constexpr int kDotPitch = 2; // px
constexpr int kCellDots = 16;
constexpr int kColumnX = 2; // px, left dot of every cell

struct Placement {
    int firstTop = 0; // px, top dot row of the first cell
    int pitch = 0; // px from one cell's top to the next
    int columnHeight = kColumnHeight; // px
    bool scrolls = false;
};

// The placement for a name of the given number of cells (byte length / 2,
// truncated); mode 2 draws a two-cell name as a close pair.
Placement place(int cells, qint16 mode);

// Top of the cell at 0-based slot i.
constexpr int cellTop(const Placement& p, int i)
{
    return p.firstTop + i * p.pitch;
}

} // namespace ChimeiLayout
