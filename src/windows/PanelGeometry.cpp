// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PanelGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace PanelGeometry {
namespace {
constexpr std::array<int, 10> kColumnX { 58, 114, 171, 227, 284, 340, 396, 453, 510, 567 };
constexpr std::array<int, 4> kRowY { 87, 126, 164, 203 };
// Label y = cell y - this, per row.
constexpr std::array<int, 4> kLabelRise { 17, 19, 18, 18 };

// Labels that are not at their cell's x (the artwork's printed numbers are a
// pixel or two off the cell grid).
struct LabelX {
    int n;
    int x;
};
constexpr std::array<LabelX, 15> kLabelX { {
    { 2, 115 },
    { 3, 169 },
    { 13, 169 },
    { 23, 169 },
    { 33, 170 },
    { 4, 226 },
    { 14, 226 },
    { 24, 226 },
    { 34, 226 },
    { 12, 113 },
    { 15, 283 },
    { 16, 338 },
    { 17, 394 },
    { 18, 451 },
    { 19, 508 },
} };
} // namespace

QPoint cellPosition(int n)
{
    return { kColumnX[column(n)], kRowY[row(n)] };
}

QPoint labelPosition(int n)
{
    QPoint p = cellPosition(n);
    p.ry() -= kLabelRise[row(n)];
    for (const auto& l : kLabelX)
        if (l.n == n)
            p.setX(l.x);
    return p;
}

int roundInset(int y, int height, int ellipse)
{
    const double r = ellipse / 2.0;
    // Distance of the pixel row's centre from the nearer edge.
    const double fromEdge = std::min(y, height - 1 - y) + 0.5;
    if (r <= 0 || fromEdge >= r)
        return 0;
    const double dy = r - fromEdge;
    return static_cast<int>(std::lround(r - std::sqrt(r * r - dy * dy)));
}

QRegion roundRegion(int width, int height, int ellipse)
{
    QRegion region;
    for (int y = 0; y < height; ++y) {
        const int inset = roundInset(y, height, ellipse);
        if (width - 2 * inset > 0)
            region += QRect(inset, y, width - 2 * inset, 1);
    }
    return region;
}

} // namespace PanelGeometry
