// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiCtl_A.h"
#include "controls/ChimeiSurfaces.h"
#include "controls/DotGlyph.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Dot = std::pair<int, int>;

// Flattens a 16 by 16 dot grid into a set of (column, row) pairs, so that two glyphs compare as a
// whole whatever order their dots were found in. The set sorts by column first, so its first
// element is the topmost dot of the leftmost lit column.
std::set<Dot> dotSet(const DotGlyph::Dots& d)
{
    std::set<Dot> s;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (d.lit(i, j))
                s.insert({ i, j });
    return s;
}

// The black pixels of text printed plainly at pos in the Gothic face.
std::set<Dot> printed(const QString& text, QPoint pos = {})
{
    // Prints straight on a fresh cell, without DotGlyph::plan or DotGlyph::render, so nothing is
    // turned, moved or replaced. The tests take this as the untouched glyph and work out the
    // expected change themselves.
    ChimeiGlyphCell cell;
    cell.setFace(DotGlyph::gothicFace());
    cell.print(pos, text);
    std::set<Dot> s;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i)
            if (cell.isBlack(i, j))
                s.insert({ i, j });
    return s;
}

struct CodeCase {
    const char16_t* piece;
    // A two-byte Shift-JIS code of 0x8000 or more wraps to a negative number in 16 bits: あ is
    // 0x82A0 = 33440, and 33440 - 65536 = -32096. Half-width ｱ is the single byte 0xB1 and stays
    // positive at 177.
    qint16 code;
};

class PieceCode : public ::testing::TestWithParam<CodeCase> { };

TEST_P(PieceCode, IsTheSignedShiftJisCodeOfTheFirstCharacter)
{
    // Later characters do not count, so "AB" gives the code of "A", and an empty piece gives 0.
    EXPECT_EQ(DotGlyph::pieceCode(QString::fromUtf16(GetParam().piece)), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, PieceCode,
    ::testing::Values(CodeCase { u"", 0 }, CodeCase { u"A", 65 }, CodeCase { u"AB", 65 },
        CodeCase { u"ｱ", 0xB1 }, CodeCase { u"０", -32177 }, CodeCase { u"ｚ", -32102 },
        CodeCase { u"亜", -30561 }, CodeCase { u"あ", 0x82A0 - 65536 }, CodeCase { u"ー", 0x815B - 65536 }));

struct FaceCase {
    const char16_t* piece;
    qint16 fontMode;
    bool gothic;
};

class FaceChoice : public ::testing::TestWithParam<FaceCase> { };

TEST_P(FaceChoice, FollowsTheFontModeRules)
{
    const FaceCase& c = GetParam();
    ChimeiGlyphCell cell;
    // The returned dots are dropped here, because the choice is read from the face that render
    // leaves set on the cell.
    DotGlyph::render(cell, QString::fromUtf16(c.piece), c.fontMode, false);
    EXPECT_EQ(cell.face(), c.gothic ? DotGlyph::gothicFace() : DotGlyph::minchoFace());
}

// Modes 2 and 3 are opposites for 駅, a and あ. Mode 4 picks Gothic for full-width letters and
// digits; ぁ (0x829F) follows closely after ｚ (0x829A) in Shift-JIS, so the two rows pin the upper
// end of that range. The modes outside 0 to 4 tried here, 5 and -1, give Gothic.
INSTANTIATE_TEST_SUITE_P(Table, FaceChoice,
    ::testing::Values(FaceCase { u"あ", 0, true }, FaceCase { u"駅", 1, false }, FaceCase { u"A", 1, false },
        FaceCase { u"駅", 2, true }, FaceCase { u"a", 2, true }, FaceCase { u"ｱ", 2, true },
        FaceCase { u"あ", 2, false }, FaceCase { u"０", 2, false }, FaceCase { u"駅", 3, false },
        FaceCase { u"a", 3, false }, FaceCase { u"あ", 3, true }, FaceCase { u"Ａ", 4, true },
        FaceCase { u"０", 4, true }, FaceCase { u"ｚ", 4, true }, FaceCase { u"a", 4, false },
        FaceCase { u"駅", 4, false }, FaceCase { u"ぁ", 4, false }, FaceCase { u"駅", 5, true },
        FaceCase { u"駅", -1, true }));

struct PlanCase {
    const char16_t* piece;
    qint16 fontMode;
    // May differ from the piece: the long vowel mark ー is not turned but replaced by the upright
    // stroke 丨.
    const char16_t* text;
    QPoint pos;
    bool transposed;
};

class GlyphPlan : public ::testing::TestWithParam<PlanCase> { };

TEST_P(GlyphPlan, TurnsOrMovesTheCharactersOfVerticalWriting)
{
    const PlanCase& c = GetParam();
    const DotGlyph::Plan p = DotGlyph::plan(QString::fromUtf16(c.piece), c.fontMode);
    EXPECT_EQ(p.text, QString::fromUtf16(c.text));
    EXPECT_EQ(p.printPos, c.pos);
    EXPECT_EQ(p.transposed, c.transposed);
}

// The characters get one treatment each: a replacement text, a new print position or a
// transposition. 申 moves 1 px to the right, the full stop and comma move 10 px right and 10 px up,
// and the brackets, the wave, the dash and the arrow are transposed in place.
INSTANTIATE_TEST_SUITE_P(Table, GlyphPlan,
    ::testing::Values(PlanCase { u"ー", 0, u"丨", { 0, 0 }, false },
        PlanCase { u"申", 0, u"申", { 1, 0 }, false }, PlanCase { u"山", 3, u"山", { 0, 0 }, false },
        PlanCase { u"（", 0, u"（", { 0, 0 }, true }, PlanCase { u"】", 1, u"】", { 0, 0 }, true },
        PlanCase { u"～", 0, u"～", { 0, 0 }, true }, PlanCase { u"－", 0, u"－", { 0, 0 }, true },
        PlanCase { u"⇔", 0, u"⇔", { 0, 0 }, true }, PlanCase { u"。", 0, u"。", { 10, -10 }, false },
        PlanCase { u"、", 2, u"、", { 10, -10 }, false },
        // Half-width look-alikes and pairs of single-byte characters stay as they are.
        PlanCase { u"()", 0, u"()", { 0, 0 }, false }, PlanCase { u"ｰ", 0, u"ｰ", { 0, 0 }, false },
        PlanCase { u"-", 0, u"-", { 0, 0 }, false }, PlanCase { u"駅", 0, u"駅", { 0, 0 }, false }));

TEST(GlyphDots, AreExactlyTheBlackPixelsOfAnUnsmoothedGlyph)
{
    ChimeiGlyphCell cell;
    const DotGlyph::Dots dots = DotGlyph::render(cell, QStringLiteral("駅"), 0, false);
    int black = 0;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            // The mask drops the alpha byte, so opaque black compares as 0 and white as 0xFFFFFF.
            const QRgb px = cell.image().pixel(i, j) & 0xFFFFFF;
            EXPECT_TRUE(px == 0 || px == 0xFFFFFF) << "grey pixel at " << i << "," << j;
            black += px == 0;
        }
    // Makes sure a real glyph was drawn; without it the comparisons below could pass on two blank
    // cells.
    EXPECT_GT(black, 30);
    EXPECT_EQ(dots.count(), black);
    // 駅 is neither turned nor moved, so render must give just what plain printing gives.
    EXPECT_EQ(dotSet(dots), printed(QStringLiteral("駅")));

    const DotGlyph::Dots mincho = DotGlyph::render(cell, QStringLiteral("駅"), 1, false);
    EXPECT_NE(dotSet(mincho), dotSet(dots)) << "the Mincho face draws like the Gothic one";
    const DotGlyph::Dots bold = DotGlyph::render(cell, QStringLiteral("駅"), 0, true);
    EXPECT_GT(bold.count(), dots.count());

    // The cell still carries the bold glyph from the render before, so the piece without text must
    // both return no dots and wipe the old picture.
    EXPECT_TRUE(DotGlyph::render(cell, QString(), 0, false).isEmpty());
    EXPECT_EQ(cell.image().pixel(8, 8), qRgb(255, 255, 255)) << "an empty piece still clears the cell";
}

TEST(GlyphDots, TurnedCharactersAreMirroredAboutTheMainDiagonal)
{
    for (const QString& piece : { QStringLiteral("→"), QStringLiteral("（"), QStringLiteral("【") }) {
        ChimeiGlyphCell cell;
        std::set<Dot> expected;
        // Swapping the pair is a mirroring, not a quarter turn: a dot at (3, 12) is expected at
        // (12, 3), while a clockwise turn would put it at (3, 3).
        for (const auto& [i, j] : printed(piece))
            expected.insert({ j, i });
        EXPECT_EQ(dotSet(DotGlyph::render(cell, piece, 0, false)), expected) << piece.toStdString();
    }
}

// Bounding box and row extents of a set of dots.
struct Extent {
    // The bounds start inside out, so the first dot replaces all four. With no dots, right - left
    // stays at -17, which is narrower than any real row.
    int left = 16, right = -1, top = 16, bottom = -1;
};
// With onlyRow at -1 all dots count; with 0 or more the result is the extent of that single row.
Extent extent(const std::set<Dot>& dots, int onlyRow = -1)
{
    Extent e;
    for (const auto& [i, j] : dots) {
        if (onlyRow >= 0 && j != onlyRow)
            continue;
        e.left = std::min(e.left, i);
        e.right = std::max(e.right, i);
        e.top = std::min(e.top, j);
        e.bottom = std::max(e.bottom, j);
    }
    return e;
}

TEST(GlyphDots, LookRightInVerticalWriting)
{
    ChimeiGlyphCell cell;
    // The long vowel mark is a vertical stroke.
    const Extent bar = extent(dotSet(DotGlyph::render(cell, QStringLiteral("ー"), 0, false)));
    // The differences are one less than the sizes, so the stroke must cover at least 11 rows and
    // at most 3 columns.
    EXPECT_GE(bar.bottom - bar.top, 10);
    EXPECT_LE(bar.right - bar.left, 2);

    // The arrow points down: a narrow shaft above, its widest row low down.
    const std::set<Dot> arrow = dotSet(DotGlyph::render(cell, QStringLiteral("→"), 0, false));
    const Extent a = extent(arrow);
    EXPECT_GT(a.bottom - a.top, a.right - a.left);
    const Extent shaft = extent(arrow, a.top + 1);
    EXPECT_LE(shaft.right - shaft.left, 1);
    int widestRow = a.top;
    for (int j = a.top; j <= a.bottom; ++j) {
        const Extent r = extent(arrow, j);
        const Extent w = extent(arrow, widestRow);
        // The strict comparison keeps the uppermost of equally wide rows, so that even the first
        // widest row has to lie in the lower half. A row without dots has a width of -17 and
        // cannot win.
        if (r.right - r.left > w.right - w.left)
            widestRow = j;
    }
    EXPECT_GT(widestRow, (a.top + a.bottom) / 2);

    // The bracket is an arch opening downwards: its ends are the lowest dots.
    const std::set<Dot> arch = dotSet(DotGlyph::render(cell, QStringLiteral("（"), 0, false));
    const Extent b = extent(arch);
    EXPECT_GT(b.right - b.left, b.bottom - b.top);
    const Extent topRow = extent(arch, b.top);
    const Extent bottomRow = extent(arch, b.bottom);
    // The top row must end short of both sides, while the bottom row must come within 1 px of
    // each; together they rule out an arch that opens upwards.
    EXPECT_GT(topRow.left, b.left);
    EXPECT_LT(topRow.right, b.right);
    EXPECT_LE(bottomRow.left, b.left + 1);
    EXPECT_GE(bottomRow.right, b.right - 1);
}

TEST(GlyphDots, FullStopIsPrinted10PxRightAnd10PxHigherAndClipped)
{
    for (const QString& piece : { QStringLiteral("。"), QStringLiteral("、") }) {
        std::set<Dot> expected;
        // The move goes right and up, so dots can be lost at the right and top edges alone. A dot
        // at (2, 12) lands on (12, 2); one at (7, 12) would land in column 17 and is dropped.
        for (const auto& [i, j] : printed(piece))
            if (i + 10 < 16 && j - 10 >= 0)
                expected.insert({ i + 10, j - 10 });
        ChimeiGlyphCell cell;
        const std::set<Dot> dots = dotSet(DotGlyph::render(cell, piece, 0, false));
        // Keeps the next comparison from passing with both sets empty.
        EXPECT_FALSE(dots.empty());
        EXPECT_EQ(dots, expected) << piece.toStdString();
    }
}

TEST(DrawDot16, LightsOnePixelADotOnThe2PxPitchAndTouchesNothingElse)
{
    ChimeiCtl_A ctl;
    ctl.setForeColor(0x000000FF); // red
    ctl.DrawDot16(2, 80, QStringLiteral("駅"));
    ChimeiGlyphCell cell;
    const DotGlyph::Dots dots = DotGlyph::render(cell, QStringLiteral("駅"), 0, false);
    const QImage& image = ctl.Picture1->image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Turns a picture position back into a dot: x = 12 and y = 90 give dot (5, 5). Left of
            // or above the glyph the division gives 0 or negative numbers, so the tests x >= 2 and
            // y >= 80 must come before dots.lit is asked.
            const int i = (x - 2) / 2;
            const int j = (y - 80) / 2;
            const bool dot = x >= 2 && y >= 80 && (x - 2) % 2 == 0 && (y - 80) % 2 == 0 && i < 16 && j < 16
                && dots.lit(i, j);
            // An ASSERT, so that one misplaced glyph stops the test at the first wrong pixel
            // instead of reporting thousands.
            ASSERT_EQ(image.pixel(x, y), dot ? qRgb(255, 0, 0) : qRgb(128, 128, 128)) << x << "," << y;
        }

    // A new colour is for dots drawn afterwards only.
    const auto [i, j] = *dotSet(dots).begin();
    ctl.setForeColor(0x0000FF00);
    // This copy lights rows 0 to 30 and the first one starts at row 80, so the two do not overlap
    // and the same dot can be checked in both colours.
    ctl.DrawDot16(2, 0, QStringLiteral("駅"));
    EXPECT_EQ(ctl.Picture1->image().pixel(2 + 2 * i, 80 + 2 * j), qRgb(255, 0, 0));
    EXPECT_EQ(ctl.Picture1->image().pixel(2 + 2 * i, 0 + 2 * j), qRgb(0, 255, 0));
}

} // namespace
