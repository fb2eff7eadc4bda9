// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleLayout.h"

#include <algorithm>

namespace ConsoleLayout {

QRect keyRect(int index)
{
    static constexpr int kColumnX[3] { 22, 54, 86 };
    static constexpr int kRowY[3] { 93, 65, 38 }; // rows of 1-3, 4-6, 7-9
    if (index >= 1 && index <= 9)
        return { kColumnX[(index - 1) % 3], kRowY[(index - 1) / 3], 30, 26 };
    switch (index) {
    case 0:
        return { 22, 121, 30, 27 };
    case 10:
        return { 54, 121, 30, 26 };
    case 11:
        return { 86, 121, 30, 26 };
    default:
        return {};
    }
}

QRegion keyRegion()
{
    // A 2 x 2 ellipse rounds off exactly one pixel at each corner.
    const QRect face(2, 2, 26, 23);
    QRegion region(face);
    region -= QRegion(face.left(), face.top(), 1, 1);
    region -= QRegion(face.right(), face.top(), 1, 1);
    region -= QRegion(face.left(), face.bottom(), 1, 1);
    region -= QRegion(face.right(), face.bottom(), 1, 1);
    return region;
}

QRect routeListRect(int k)
{
    // Each list starts 13 px right of the previous one and lies on top of it.
    return { 6 + 13 * k, 61, 31, 21 };
}

QRect sectionListRect(int k)
{
    return { 82 + 16 * k, 61, 15, 21 };
}

int keptLeft(int left, int oldWidth, int newWidth, int screenLeft, int screenRight)
{
    int kept = left + oldWidth >= screenRight ? screenRight - newWidth : left;
    kept = std::min(kept, screenRight - newWidth);
    return std::max(kept, screenLeft);
}

} // namespace ConsoleLayout
