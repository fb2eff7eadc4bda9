// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DegitFrame.h"
#include "controls/M_Degit.h"
#include "controls/SegmentFace.h"
#include "platform/gui/ColorRef.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace SegmentFace;

// Pure channels, so that a blended pixel still tells which colour touched it.
constexpr quint32 kBack = bgrFromRgb(0, 0, 0);
// The background is black and these two share no channel: a pixel that is not black was drawn, and
// green in it comes from the lit colour alone.
constexpr quint32 kUnlit = bgrFromRgb(0, 0, 255);
constexpr quint32 kLit = bgrFromRgb(0, 255, 0);

// Builds a frame of four positions in the fixed test colours; render() sizes its image for the
// same four, so keta and that width must change together.
DegitFrame frameOf(int style, int size, bool bold, const QString& text, int charExtra = 0)
{
    DegitFrame f;
    f.text = text;
    f.keta = 4;
    f.degitStyle = style;
    f.degitSize = size;
    f.bold = bold;
    f.charExtra = charExtra;
    f.backColor = kBack;
    f.baseForeColor = kUnlit;
    f.degitForeColor = kLit;
    return f;
}

// Draws a whole frame into a new image. The other tests use the result as their reference picture.
QImage render(const DegitFrame& f, double dpr = 1.0)
{
    const DigitMetrics m = digitMetrics(f.degitSize);
    // The size is in device pixels, while the metrics are logical, hence the factor dpr.
    QImage image(QSize(4 * m.width, m.height) * dpr, QImage::Format_RGB32);
    // Must be set before drawing, so that the logical coordinates of the frame scale up to fill
    // the larger image.
    image.setDevicePixelRatio(dpr);
    renderDegitFrame(image, f);
    // Callers then handle plain device pixels, whatever density was used for drawing.
    image.setDevicePixelRatio(1.0);
    return image;
}

// The pixel in the middle of a segment's stroke.
QPoint centreOf(Face face, Segment s, int boxWidth, int boxHeight, bool bold, int place, int advance)
{
    // The path describes a single digit box at the origin, so the position is added afterwards as
    // place * advance.
    const QRectF r = segmentPath(face, s, boxWidth, boxHeight, bold).boundingRect();
    return QPoint(int(r.center().x()) + place * advance, int(r.center().y()));
}

// A text with the segments it must light, one mask per position from left to right. Texts sit at
// the right: "1" lights only places[3].
struct Shown {
    const char* text;
    SegmentMask places[4];
};

constexpr SegmentMask bit(Segment s)
{
    return 1u << s;
}
// The blank in "7 " takes a position of its own and pushes the 7 to places[2]; the one in "1 4"
// leaves places[2] dark between the digits.
const Shown kShown[] = {
    { "1", { 0, 0, 0, bit(SegB) | bit(SegC) } },
    { "-1", { 0, 0, bit(SegG), bit(SegB) | bit(SegC) } },
    { "7 ", { 0, 0, bit(SegA) | bit(SegB) | bit(SegC), 0 } },
    { "1 4", { 0, bit(SegB) | bit(SegC), 0, bit(SegB) | bit(SegC) | bit(SegF) | bit(SegG) } },
};

// Parameters are style, size, bold and an index into kShown.
class LitSegments : public ::testing::TestWithParam<std::tuple<int, int, bool, int>> { };

// Each character lights exactly its segments, in exactly its place, and the
// middle of every segment is drawn in the full colour (sharp at 96 dpi).
TEST_P(LitSegments, LightExactlyTheirPlace)
{
    const auto [style, size, bold, shownIndex] = GetParam();
    const Shown& shown = kShown[shownIndex];
    const QImage image = render(frameOf(style, size, bold, QString::fromLatin1(shown.text)));
    const Face face = faceForStyle(style);
    const DigitMetrics m = digitMetrics(size);

    // Filled by the first pass and used by the second, as the only areas where lit colour may
    // appear.
    QList<QRect> litAreas;
    for (int place = 0; place < 4; ++place) {
        for (int s = 0; s < kSegmentCount; ++s) {
            // Bit s of the mask stands for segment s, the same numbering that bit() uses.
            const bool lit = shown.places[place] & (1u << s);
            const QPoint p = centreOf(face, Segment(s), m.width, m.height, bold, place, m.width);
            // Unlit segments are checked as well, so a segment that is missing altogether fails
            // just like one in the wrong colour.
            EXPECT_EQ(image.pixel(p), rgbFromBgr(lit ? kLit : kUnlit))
                << "place " << place << " segment " << s;
            if (lit)
                litAreas.append(
                    segmentBounds(face, Segment(s), m.width, m.height, bold).translated(place * m.width, 0));
        }
    }
    // The first pass samples one pixel per segment. This one visits the whole image, to catch lit
    // colour that spills outside the expected strokes.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Green belongs to the lit colour only, so background and unlit pixels drop out here,
            // while a partly blended lit pixel is still examined.
            if (qGreen(image.pixel(x, y)) == 0)
                continue;
            bool inside = false;
            for (const QRect& r : litAreas)
                inside = inside || r.contains(x, y);
            // Stops at the first stray pixel, as a misplaced segment would otherwise report
            // hundreds.
            ASSERT_TRUE(inside) << "stray lit pixel at " << x << "," << y;
        }
    }
}

// 3 styles, 4 sizes, 2 weights and 4 texts give 96 cases. The range follows the size of kShown, so
// a new row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(AllFaces, LitSegments,
    ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2, 3), ::testing::Bool(),
        ::testing::Range(0, int(std::size(kShown)))));

// Parameters are style, size, bold and the extra character spacing.
class Eights : public ::testing::TestWithParam<std::tuple<int, int, bool, int>> { };

// Lit eights cover the unlit ones exactly: the same pixels are drawn, and
// none of the unlit colour is left showing. Holds with the extra character
// spacing of older systems too.
TEST_P(Eights, LitCoverUnlitExactly)
{
    const auto [style, size, bold, charExtra] = GetParam();
    // An empty text lights nothing, so this picture holds the unlit eights alone.
    const QImage blank = render(frameOf(style, size, bold, QString(), charExtra));
    const QImage lit = render(frameOf(style, size, bold, QStringLiteral("8888"), charExtra));
    int drawn = 0;
    for (int y = 0; y < blank.height(); ++y) {
        for (int x = 0; x < blank.width(); ++x) {
            // The mask drops the alpha byte, which is set even in black pixels of an RGB32 image.
            const bool unlitDrawn = (blank.pixel(x, y) & 0xFFFFFF) != 0;
            const bool litDrawn = (lit.pixel(x, y) & 0xFFFFFF) != 0;
            ASSERT_EQ(unlitDrawn, litDrawn) << x << "," << y;
            // Equal outlines are not enough: a lit stroke slightly too small would leave an unlit
            // rim with the same outline, and this finds it.
            ASSERT_NE(lit.pixel(x, y), rgbFromBgr(kUnlit)) << x << "," << y;
            drawn += litDrawn;
        }
    }
    // Two blank images would pass every check above, so at least a twelfth of the area has to be
    // drawn.
    EXPECT_GT(drawn, blank.width() * blank.height() / 12);
}

INSTANTIATE_TEST_SUITE_P(AllFaces, Eights,
    ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2, 3), ::testing::Bool(),
        ::testing::Values(0, 1)));

// Parameters are style, size and bold. Only the paths are examined here; nothing is rendered.
class Geometry : public ::testing::TestWithParam<std::tuple<int, int, bool>> { };

TEST_P(Geometry, SegmentsSitInTheirPlacesWithoutOverlapping)
{
    const auto [style, size, bold] = GetParam();
    const Face face = faceForStyle(style);
    const DigitMetrics m = digitMetrics(size);
    const QRect box(0, 0, m.width, m.height);
    // Indexed by segment, so the checks below can name SegA to SegG directly.
    QRectF r[kSegmentCount];
    for (int s = 0; s < kSegmentCount; ++s) {
        r[s] = segmentPath(face, Segment(s), m.width, m.height, bold).boundingRect();
        EXPECT_TRUE(QRectF(box).contains(r[s])) << s;
        // An empty path could pass the containment and overlap checks, so each segment must have
        // some area.
        EXPECT_GT(r[s].width() * r[s].height(), 0.0) << s;
    }
    // B and C must lie right of this line, E and F left of it; A, G and D follow from top to
    // bottom, and B is above C.
    const double middleX = m.width / 2.0;
    EXPECT_GT(r[SegB].center().x(), middleX);
    EXPECT_GT(r[SegC].center().x(), middleX);
    EXPECT_LT(r[SegE].center().x(), middleX);
    EXPECT_LT(r[SegF].center().x(), middleX);
    EXPECT_LT(r[SegA].center().y(), r[SegG].center().y());
    EXPECT_LT(r[SegG].center().y(), r[SegD].center().y());
    EXPECT_LT(r[SegB].center().y(), r[SegC].center().y());
    for (int s = 0; s < kSegmentCount; ++s) {
        // Starting at s + 1 takes each pair once and never compares a segment with itself.
        for (int t = s + 1; t < kSegmentCount; ++t) {
            const QRectF overlap = segmentPath(face, Segment(s), m.width, m.height, bold)
                                       .intersected(segmentPath(face, Segment(t), m.width, m.height, bold))
                                       .boundingRect();
            // Neighbours may touch. The small tolerance absorbs slivers that floating-point
            // intersection can leave along a shared edge.
            EXPECT_LT(overlap.width() * overlap.height(), 0.01) << s << " and " << t;
        }
    }
    // Bold must thicken the stroke at every size, not merely leave it equal.
    EXPECT_GT(layout(face, m.width, m.height, true).stroke, layout(face, m.width, m.height, false).stroke);
}

INSTANTIATE_TEST_SUITE_P(AllFaces, Geometry,
    ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(0, 1, 2, 3), ::testing::Bool()));

// Compares whole pictures of the eights, where every segment is lit, so a difference in any stroke
// shape counts.
TEST(SegmentFaces, AreDistinctAndUnknownStylesUseTheFirst)
{
    const QImage a = render(frameOf(0, 0, true, QStringLiteral("8888")));
    const QImage b = render(frameOf(1, 0, true, QStringLiteral("8888")));
    const QImage c = render(frameOf(2, 0, true, QStringLiteral("8888")));
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    // Styles outside the known range, above or below, fall back to style 0 and must give the
    // identical picture.
    EXPECT_EQ(render(frameOf(9, 0, true, QStringLiteral("8888"))), a);
    EXPECT_EQ(render(frameOf(-1, 0, true, QStringLiteral("8888"))), a);
    EXPECT_EQ(faceName(faceForStyle(1)), QStringLiteral("M_DegitB"));
}

TEST(SegmentFaces, UnknownCharactersStayUnlit)
{
    for (QChar c : { QChar(u' '), QChar(u'?'), QChar(u'あ'), QChar(u'\0'), QChar(u'Z') })
        EXPECT_EQ(segmentMask(c), 0u) << int(c.unicode());
    // Full-width digits and the typographic minus sign light the same segments as their ASCII
    // forms.
    EXPECT_EQ(segmentMask(QChar(u'８')), kAllSegments);
    EXPECT_EQ(segmentMask(QChar(u'−')), segmentMask(QChar(u'-')));
}

// At twice the pixel density every fully lit pixel becomes four: edges stay
// on pixel boundaries.
TEST(SegmentFaces, StaySharpAtTwiceTheDensity)
{
    for (int style = 0; style < 3; ++style) {
        const DegitFrame f = frameOf(style, 0, true, QStringLiteral("1234"));
        const QImage one = render(f);
        const QImage two = render(f, 2.0);
        // Asserted first, since the loop below reads pixels at doubled coordinates that must lie
        // inside the image.
        ASSERT_EQ(two.size(), one.size() * 2);
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (one.pixel(x, y) == rgbFromBgr(kLit)) {
                    // d % 2 selects the column and d / 2 the row: pixel (3, 5) checks (6, 10), (7,
                    // 10), (6, 11) and (7, 11).
                    for (int d = 0; d < 4; ++d)
                        ASSERT_EQ(two.pixel(2 * x + d % 2, 2 * y + d / 2), rgbFromBgr(kLit))
                            << style << ": " << x << "," << y;
                }
    }
}

// At 1x every pixel of a cell is the background, unlit or lit: no blended
// ends. At 2x the pointed and rounded ends are smoothed.
TEST(SegmentFaces, CrispAtOneTimesSmoothAtTwice)
{
    // The only three colours a pixel can have when no edge is smoothed.
    const QList<QRgb> pure { rgbFromBgr(kBack), rgbFromBgr(kUnlit), rgbFromBgr(kLit) };
    // Counts the pixels that match none of the pure colours; each comparison adds 0 or 1.
    const auto blended = [&](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += !pure.contains(image.pixel(x, y));
        return n;
    };
    for (int style = 0; style < 3; ++style)
        for (int size = 0; size < 4; ++size)
            for (bool bold : { false, true })
                EXPECT_EQ(blended(render(frameOf(style, size, bold, QStringLiteral("1-47")))), 0)
                    << "style " << style << " size " << size << " bold " << bold;
    // Style 1 is left out and nothing is claimed about it. For the other two, one blended pixel is
    // enough.
    for (int style : { 0, 2 })
        EXPECT_GT(blended(render(frameOf(style, 0, true, QStringLiteral("8888")), 2.0)), 0) << style;
}

// A change of value redraws only the positions that change, and must leave
// exactly the picture a whole redraw gives, at every scale, with every look,
// from every shown text to every other; pixels outside the rect it reports
// stay as they were.
TEST(SegmentFaces, RedrawingAChangeGivesTheWholeRedraw)
{
    // Includes an empty text, one longer than the four positions, and blanks on either side. All
    // ordered pairs are tried, a text to itself among them.
    const QStringList texts { "", "8888", "1234", "  5", "-1", "7 ", "1 4", "E", "12345" };
    for (double dpr : { 1.0, 1.25, 1.5, 2.0 })
        for (int style = 0; style < 3; ++style)
            for (int size : { 0, 2 })
                for (int extra : { 0, 1 })
                    for (const QString& from : texts)
                        for (const QString& to : texts) {
                            const DegitFrame drawn = frameOf(style, size, true, from, extra);
                            const DegitFrame next = frameOf(style, size, true, to, extra);
                            const DigitMetrics m = digitMetrics(size);
                            // Not made with render(), because the same image must first hold the
                            // old frame and then take the change, with its pixel ratio still set.
                            QImage image(QSize(4 * m.width, m.height) * dpr, QImage::Format_RGB32);
                            image.setDevicePixelRatio(dpr);
                            renderDegitFrame(image, drawn);
                            // A copy of the old picture, needed below to prove that pixels outside
                            // the reported rect were not touched.
                            const QImage before = image.copy();
                            const QRect changed = renderDegitChange(image, drawn, next);
                            const QImage whole = render(next, dpr);
                            // Done only after the change is drawn, which needs the real ratio;
                            // render() resets its own image in the same way.
                            image.setDevicePixelRatio(1.0);
                            ASSERT_EQ(image, whole) << dpr << " " << style << " " << size << " " << extra << " \""
                                                    << from.toStdString() << "\" -> \"" << to.toStdString() << "\"";
                            // The reported rect is in logical coordinates and the loop runs over
                            // device pixels. At 1.25, an edge at 8 becomes 10.
                            const QRect device(changed.topLeft() * dpr, changed.size() * dpr);
                            for (int y = 0; y < image.height(); ++y)
                                for (int x = 0; x < image.width(); ++x) {
                                    if (!device.contains(x, y)) {
                                        ASSERT_EQ(image.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                                    }
                                }
                        }
    // Another look draws the whole cell again.
    DegitFrame lit = frameOf(0, 0, true, QStringLiteral("12"));
    QImage image(QSize(4 * digitMetrics(0).width, digitMetrics(0).height), QImage::Format_RGB32);
    renderDegitFrame(image, lit);
    DegitFrame recoloured = lit;
    recoloured.backColor = kUnlit;
    // The text is the same in both frames, so comparing characters alone would find nothing to
    // redraw. The new background has to force the full rect.
    EXPECT_EQ(renderDegitChange(image, lit, recoloured), QRect(QPoint(0, 0), image.size()));
    EXPECT_EQ(image, render(recoloured));
}

// The control's own surface is what a redraw renders.
TEST(SegmentFaces, CellSurfaceIsTheRenderedFrame)
{
    // Style, size, weight and number of positions are left at their defaults, which have to agree
    // with frameOf(0, 0, true, ...) for the pictures to match.
    M_Degit cell;
    cell.setBackColor(kBack);
    cell.setBaseForeColor(kUnlit);
    cell.setDegitForeColor(kLit);
    cell.setValue(QVariant::fromValue<qint16>(1));
    // QImage comparison takes the pixel format into account, so the surface is converted to the
    // format render() uses.
    EXPECT_EQ(cell.surface().convertToFormat(QImage::Format_RGB32),
        render(frameOf(0, 0, true, QStringLiteral("1"))));
}

} // namespace
