// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

// Where everything sits on the panel window, in client pixels.
namespace PanelGeometry {

constexpr int kCellCount = 40;
constexpr QSize kWindowSize { 646, 246 };
constexpr QSize kPictureSize { 644, 245 };
constexpr QSize kCellSize { 52, 20 };
constexpr QSize kLabelSize { 52, 16 };
constexpr QSize kClockCellSize { 26, 20 };
constexpr int kCornerEllipse = 16; // px, width and height of the corner ellipse

constexpr QPoint kTemplateCell { 140, 2 };
constexpr QPoint kTemplateLabel { 79, 3 };
constexpr QPoint kClockHour { 363, 2 };
constexpr QPoint kClockMinute { 390, 2 };
constexpr QRect kChimei { 13, 227, 37, 196 };

// Row 0..3 and column 0..9 of ticket number n (1..40).
constexpr int row(int n)
{
    return (n - 1) / 10;
}
constexpr int column(int n)
{
    return (n - 1) % 10;
}

// Top-left corner of fare cell n and of its label, n 1..40.
QPoint cellPosition(int n);
QPoint labelPosition(int n);
inline QRect cellRect(int n)
{
    return { cellPosition(n), kCellSize };
}
inline QRect labelRect(int n)
{
    return { labelPosition(n), kLabelSize };
}

// How far row y (0..height-1) of a rounded rectangle of the given height is
// cut in at the left and at the right by a corner ellipse of the given size.
int roundInset(int y, int height, int ellipse);

// The rounded-rectangle window shape over (0, 0, width, height).
QRegion roundRegion(int width, int height, int ellipse = kCornerEllipse);

} // namespace PanelGeometry
