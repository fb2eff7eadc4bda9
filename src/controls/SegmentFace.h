// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QChar>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include <array>

// The three seven-segment faces of the digit cells, drawn from segment
// outlines computed here as plain geometry.
namespace SegmentFace {

enum class Face {
    Classic, // "M_DegitA": bevelled segments with pointed ends
    Slim, // "M_DegitB": thin straight segments with square ends
    Rounded, // "M_DegitC": heavy segments with round ends
};

// DegitStyle 1 -> Slim, 2 -> Rounded, anything else -> Classic.
Face faceForStyle(int degitStyle);
QString faceName(Face face);

// One row of the size table: a digit position's advance and height in px and
// the nominal font size it stands for.
struct DigitMetrics {
    int width;
    int height;
    int fontPt;
    double fontPx; // at 96 dpi
};
// DegitSize 1, 2, 3 have rows of their own; every other value uses row 0.
DigitMetrics digitMetrics(int degitSize);

// Segments a..g: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum Segment { SegA, SegB, SegC, SegD, SegE, SegF, SegG, kSegmentCount };
using SegmentMask = unsigned; // bit n set = segment n lit
constexpr SegmentMask kAllSegments = (1u << kSegmentCount) - 1;

// The segments a character lights: 0-9, "-", a few letters; a space and every
// unknown character light none.
SegmentMask segmentMask(QChar c);

// Where the segments of a face lie in a glyph box, px: the outer frame of the
// figure and the stroke. Edges parallel to the axes fall on whole pixels.
struct Layout {
    int left, right; // outer x of the vertical strokes
    int top, bottom; // outer y of the horizontal strokes
    int middle; // top y of the middle stroke
    int stroke; // stroke thickness
    double gap; // clearance at the joints
};
Layout layout(Face face, int boxWidth, int boxHeight, bool bold);

// Outline of one segment in a glyph box whose top-left corner is (0, 0).
QPainterPath segmentPath(Face face, Segment segment, int boxWidth, int boxHeight, bool bold);
// The whole-pixel rectangle the segment's outline lies in.
QRect segmentBounds(Face face, Segment segment, int boxWidth, int boxHeight, bool bold);

} // namespace SegmentFace
