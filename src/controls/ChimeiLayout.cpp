// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiLayout.h"

namespace ChimeiLayout {

Placement place(int cells, qint16 mode)
{
    // Names of up to six cells are spread to fill the 192 px column.
    switch (cells) {
    case 0:
        return { 0, 0 };
    case 1:
        return { 80, 0 };
    case 2:
        return mode == 2 ? Placement { 48, 64 } : Placement { 32, 96 };
    case 3:
        return { 16, 64 };
    case 4:
        return { 8, 48 };
    case 5:
        return { 4, 38 };
    case 6:
        return { 0, 32 };
    default:
        break;
    }
    if (cells < 0)
        return { 0, 0 };
    return { 0, kScrollCellHeight, cells * kScrollCellHeight, true };
}

} // namespace ChimeiLayout
