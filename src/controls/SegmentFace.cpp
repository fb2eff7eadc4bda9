// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SegmentFace.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace SegmentFace {
namespace {

constexpr SegmentMask bit(Segment s)
{
    return 1u << s;
}
constexpr SegmentMask kA = bit(SegA), kB = bit(SegB), kC = bit(SegC), kD = bit(SegD), kE = bit(SegE),
                      kF = bit(SegF), kG = bit(SegG);

// The one table of lit segments, for the printable ASCII characters.
struct Glyph {
    char c;
    SegmentMask mask;
};
constexpr Glyph kGlyphs[] = {
    { '0', kA | kB | kC | kD | kE | kF },
    { '1', kB | kC },
    { '2', kA | kB | kD | kE | kG },
    { '3', kA | kB | kC | kD | kG },
    { '4', kB | kC | kF | kG },
    { '5', kA | kC | kD | kF | kG },
    { '6', kA | kC | kD | kE | kF | kG },
    { '7', kA | kB | kC },
    { '8', kAllSegments },
    { '9', kA | kB | kC | kD | kF | kG },
    { '-', kG },
    { '_', kD },
    { '=', kD | kG },
    { 'A', kA | kB | kC | kE | kF | kG },
    { 'a', kA | kB | kC | kE | kF | kG },
    { 'B', kC | kD | kE | kF | kG },
    { 'b', kC | kD | kE | kF | kG },
    { 'C', kA | kD | kE | kF },
    { 'c', kD | kE | kG },
    { 'D', kB | kC | kD | kE | kG },
    { 'd', kB | kC | kD | kE | kG },
    { 'E', kA | kD | kE | kF | kG },
    { 'e', kA | kD | kE | kF | kG },
    { 'F', kA | kE | kF | kG },
    { 'f', kA | kE | kF | kG },
    { 'G', kA | kC | kD | kE | kF },
    { 'g', kA | kB | kC | kD | kF | kG },
    { 'H', kB | kC | kE | kF | kG },
    { 'h', kC | kE | kF | kG },
    { 'I', kE | kF },
    { 'i', kE },
    { 'J', kB | kC | kD | kE },
    { 'j', kB | kC | kD | kE },
    { 'L', kD | kE | kF },
    { 'l', kE | kF },
    { 'N', kC | kE | kG },
    { 'n', kC | kE | kG },
    { 'O', kA | kB | kC | kD | kE | kF },
    { 'o', kC | kD | kE | kG },
    { 'P', kA | kB | kE | kF | kG },
    { 'p', kA | kB | kE | kF | kG },
    { 'Q', kA | kB | kC | kF | kG },
    { 'q', kA | kB | kC | kF | kG },
    { 'R', kE | kG },
    { 'r', kE | kG },
    { 'S', kA | kC | kD | kF | kG },
    { 's', kA | kC | kD | kF | kG },
    { 'T', kD | kE | kF | kG },
    { 't', kD | kE | kF | kG },
    { 'U', kB | kC | kD | kE | kF },
    { 'u', kC | kD | kE },
    { 'Y', kB | kC | kD | kF | kG },
    { 'y', kB | kC | kD | kF | kG },
};

struct AsciiTable {
    SegmentMask masks[128] {};
    constexpr AsciiTable()
    {
        for (const Glyph& g : kGlyphs)
            masks[static_cast<unsigned char>(g.c)] = g.mask;
    }
};
constexpr AsciiTable kAscii;

// Proportions of each face: frame insets as parts of the glyph box, stroke as
// a part of its height, the extra weight of bold, and the gap at the joints.
struct FaceShape {
    double insetX;
    double insetY;
    double stroke;
    int boldExtra;
    double gapSmall; // below 24 px of height
    double gapLarge;
};

FaceShape shapeOf(Face face)
{
    switch (face) {
    case Face::Slim:
        return { 0.2, 0.06, 0.055, 1, 0.0, 0.0 };
    case Face::Rounded:
        return { 0.08, 0.05, 0.12, 1, 0.5, 0.75 };
    case Face::Classic:
    default:
        return { 0.12, 0.06, 0.07, 1, 0.5, 0.75 };
    }
}

QPainterPath polygonPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// Classic segments: a body whose ends lie on whole pixels (the strokes' edges)
// and a point at each end drawn back from its joint by the gap; where the gap
// is as long as the point, the end is square. At 1x only the bodies are lit
// pixels, and the points smooth the ends at higher densities.
QPainterPath classicSegment(const Layout& l, Segment s)
{
    const double t = l.stroke, h = t / 2.0, g = std::min(l.gap, h);
    const double cl = l.left + h, cr = l.right - h, ct = l.top + h, cm = l.middle + h, cb = l.bottom - h;
    const auto bar = [&](double cy) {
        const double b0 = cl + h, b1 = cr - h;
        return polygonPath({ { cl + g, cy }, { b0, cy - h }, { b1, cy - h }, { cr - g, cy }, { b1, cy + h },
            { b0, cy + h } });
    };
    const auto upright = [&](double cx, double y0, double y1) {
        const double b0 = y0 + h, b1 = y1 - h;
        return polygonPath({ { cx, y0 + g }, { cx + h, b0 }, { cx + h, b1 }, { cx, y1 - g }, { cx - h, b1 },
            { cx - h, b0 } });
    };
    switch (s) {
    case SegA:
        return bar(ct);
    case SegG:
        return bar(cm);
    case SegD:
        return bar(cb);
    case SegF:
        return upright(cl, ct, cm);
    case SegB:
        return upright(cr, ct, cm);
    case SegE:
        return upright(cl, cm, cb);
    case SegC:
        return upright(cr, cm, cb);
    default:
        return {};
    }
}

// Mitred segments: the outer bars and uprights meet at 45-degree cuts through
// the corners, the middle joints come to a point, and the outer corners of
// the figure are rounded. As with the classic face, the bodies lie on whole
// pixels and the gaps are cut out of the corners and points.
QPainterPath mitredSegment(const Layout& l, Segment s)
{
    const double L = l.left, R = l.right, T = l.top, B = l.bottom, M = l.middle;
    const double t = l.stroke, h = t / 2.0, g = std::min(l.gap, h);
    switch (s) {
    case SegA:
        return polygonPath({ { L + g, T }, { R - g, T }, { R - t, T + t - g }, { R - t, T + t }, { L + t, T + t },
            { L + t, T + t - g } });
    case SegD:
        return polygonPath({ { L + t, B - t }, { R - t, B - t }, { R - t, B - t + g }, { R - g, B }, { L + g, B },
            { L + t, B - t + g } });
    case SegG:
        return polygonPath({ { L + h + g, M + h }, { L + t, M }, { R - t, M }, { R - h - g, M + h },
            { R - t, M + t }, { L + t, M + t } });
    case SegF:
        return polygonPath({ { L, T + g }, { L + t - g, T + t }, { L + t, T + t }, { L + t, M },
            { L + h, M + h - g }, { L, M } });
    case SegB:
        return polygonPath({ { R, T + g }, { R, M }, { R - h, M + h - g }, { R - t, M }, { R - t, T + t },
            { R - t + g, T + t } });
    case SegE:
        return polygonPath({ { L, M + t }, { L + h, M + h + g }, { L + t, M + t }, { L + t, B - t },
            { L + t - g, B - t }, { L, B - g } });
    case SegC:
        return polygonPath({ { R, M + t }, { R, B - g }, { R - t + g, B - t }, { R - t, B - t }, { R - t, M + t },
            { R - h, M + h + g } });
    default:
        return {};
    }
}

QPainterPath roundedSegment(const Layout& l, Segment s)
{
    QPainterPath outline;
    const double radius = l.stroke * 1.25;
    outline.addRoundedRect(QRectF(l.left, l.top, l.right - l.left, l.bottom - l.top), radius, radius);
    return mitredSegment(l, s).intersected(outline);
}

// Straight segments with square ends: the bars run between the uprights and
// the corners stay open.
QRectF slimRect(const Layout& l, Segment s)
{
    const double L = l.left, R = l.right, T = l.top, B = l.bottom, M = l.middle;
    const double t = l.stroke, g = l.gap;
    const double barLeft = L + t + g, barWidth = (R - t - g) - barLeft;
    switch (s) {
    case SegA:
        return { barLeft, T, barWidth, t };
    case SegG:
        return { barLeft, M, barWidth, t };
    case SegD:
        return { barLeft, B - t, barWidth, t };
    case SegF:
        return { L, T + t + g, t, (M - g) - (T + t + g) };
    case SegB:
        return { R - t, T + t + g, t, (M - g) - (T + t + g) };
    case SegE:
        return { L, M + t + g, t, (B - t - g) - (M + t + g) };
    case SegC:
        return { R - t, M + t + g, t, (B - t - g) - (M + t + g) };
    default:
        return {};
    }
}

} // namespace

Face faceForStyle(int degitStyle)
{
    switch (degitStyle) {
    case 1:
        return Face::Slim;
    case 2:
        return Face::Rounded;
    default:
        return Face::Classic;
    }
}

QString faceName(Face face)
{
    switch (face) {
    case Face::Slim:
        return QStringLiteral("M_DegitB");
    case Face::Rounded:
        return QStringLiteral("M_DegitC");
    case Face::Classic:
    default:
        return QStringLiteral("M_DegitA");
    }
}

DigitMetrics digitMetrics(int degitSize)
{
    switch (degitSize) {
    case 1:
        return { 17, 26, 24, 32.0 };
    case 2:
        return { 19, 29, 27, 36.0 };
    case 3:
        return { 11, 15, 14, 14.0 * 96.0 / 72.0 };
    default:
        return { 13, 20, 18, 24.0 };
    }
}

SegmentMask segmentMask(QChar c)
{
    char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E) // full-width forms of ASCII
        u = char16_t(u - 0xFEE0);
    else if (u == 0x2212 || u == 0x2010 || u == 0x2011 || u == 0x30FC) // minus, hyphens, long vowel mark
        u = '-';
    return u < 128 ? kAscii.masks[u] : 0;
}

Layout layout(Face face, int boxWidth, int boxHeight, bool bold)
{
    const FaceShape shape = shapeOf(face);
    Layout l {};
    const int insetX = std::max(1, int(std::lround(boxWidth * shape.insetX)));
    const int insetY = std::max(1, int(std::lround(boxHeight * shape.insetY)));
    l.left = insetX;
    l.right = std::max(l.left + 3, boxWidth - insetX);
    l.top = insetY;
    l.bottom = std::max(l.top + 5, boxHeight - insetY);
    const int width = l.right - l.left;
    const int height = l.bottom - l.top;
    // Keep room between the uprights and inside each half of the figure; bold
    // stays one step heavier wherever there is room for it.
    const int thickest = std::max(1, std::min((width + 1) / 4, height / 5));
    const int normal = std::clamp(int(std::lround(boxHeight * shape.stroke)), 1, std::max(1, thickest - 1));
    l.stroke = bold ? std::min(normal + shape.boldExtra, thickest) : normal;
    l.middle = l.top + (height - l.stroke) / 2;
    l.gap = boxHeight < 24 ? shape.gapSmall : shape.gapLarge;
    return l;
}

QPainterPath segmentPath(Face face, Segment segment, int boxWidth, int boxHeight, bool bold)
{
    const Layout l = layout(face, boxWidth, boxHeight, bold);
    switch (face) {
    case Face::Slim: {
        QPainterPath path;
        path.addRect(slimRect(l, segment));
        return path;
    }
    case Face::Rounded:
        return roundedSegment(l, segment);
    case Face::Classic:
    default:
        return classicSegment(l, segment);
    }
}

QRect segmentBounds(Face face, Segment segment, int boxWidth, int boxHeight, bool bold)
{
    const QRectF r = segmentPath(face, segment, boxWidth, boxHeight, bold).boundingRect();
    const int x0 = int(std::floor(r.left())), y0 = int(std::floor(r.top()));
    const int x1 = int(std::ceil(r.right())), y1 = int(std::ceil(r.bottom()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace SegmentFace
