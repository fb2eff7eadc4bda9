// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PanelGeometry.h"

#include <gtest/gtest.h>

using namespace PanelGeometry;

namespace {
// Checks the panel's layout arithmetic without creating a window. The parameterised test compares
// cell and label positions with a table of pixel values, since the spacing is uneven and follows
// no single step. The other tests cover what must hold for the whole grid and for the rounded
// outline.
struct PositionCase {
    int n;
    QPoint cell;
    QPoint label;
};

class CellPositions : public ::testing::TestWithParam<PositionCase> { };

// Cells are numbered row by row, ten to a row. Cell 23 is thus the third in the third row, at
// (171, 164), and its label lies 18 pixels higher and 2 to the left, at (169, 146).
TEST_P(CellPositions, CellAndLabel)
{
    const auto& c = GetParam();
    EXPECT_EQ(cellPosition(c.n), c.cell);
    EXPECT_EQ(labelPosition(c.n), c.label);
}

// Corners of the grid, every row's label rise and every label x exception.
INSTANTIATE_TEST_SUITE_P(Grid, CellPositions,
    ::testing::Values(PositionCase { 1, { 58, 87 }, { 58, 70 } },
        PositionCase { 2, { 114, 87 }, { 115, 70 } }, PositionCase { 3, { 171, 87 }, { 169, 70 } },
        PositionCase { 4, { 227, 87 }, { 226, 70 } }, PositionCase { 5, { 284, 87 }, { 284, 70 } },
        PositionCase { 10, { 567, 87 }, { 567, 70 } }, PositionCase { 11, { 58, 126 }, { 58, 107 } },
        PositionCase { 12, { 114, 126 }, { 113, 107 } }, PositionCase { 13, { 171, 126 }, { 169, 107 } },
        PositionCase { 14, { 227, 126 }, { 226, 107 } }, PositionCase { 15, { 284, 126 }, { 283, 107 } },
        PositionCase { 16, { 340, 126 }, { 338, 107 } }, PositionCase { 17, { 396, 126 }, { 394, 107 } },
        PositionCase { 18, { 453, 126 }, { 451, 107 } }, PositionCase { 19, { 510, 126 }, { 508, 107 } },
        PositionCase { 20, { 567, 126 }, { 567, 107 } }, PositionCase { 23, { 171, 164 }, { 169, 146 } },
        PositionCase { 24, { 227, 164 }, { 226, 146 } }, PositionCase { 25, { 284, 164 }, { 284, 146 } },
        PositionCase { 33, { 171, 203 }, { 170, 185 } }, PositionCase { 34, { 227, 203 }, { 226, 185 } },
        PositionCase { 40, { 567, 203 }, { 567, 185 } }));

TEST(PanelGeometry, CellsDoNotOverlapAndStayInsideTheWindow)
{
    const QRect window(QPoint(0, 0), kWindowSize);
    for (int a = 1; a <= kCellCount; ++a) {
        EXPECT_TRUE(window.contains(cellRect(a))) << a;
        EXPECT_TRUE(window.contains(labelRect(a))) << a;
        // Starting b at a + 1 takes each pair once and never compares a cell with itself. Cells
        // that merely touch do not count as intersecting.
        for (int b = a + 1; b <= kCellCount; ++b)
            EXPECT_FALSE(cellRect(a).intersects(cellRect(b))) << a << " " << b;
    }
}

TEST(PanelGeometry, RoundRegionCutsOnlyTheCorners)
{
    // The corner size is left to its default here, while the row checks below pass 16 explicitly.
    const QRegion r = roundRegion(646, 246);
    // The corner pixels are outside, the edges' middles inside.
    for (QPoint p : { QPoint(0, 0), QPoint(645, 0), QPoint(0, 245), QPoint(645, 245), QPoint(1, 1) })
        EXPECT_FALSE(r.contains(p)) << p.x() << "," << p.y();
    // These points lie just past the curve. Row 0 is inset by 5, so x = 8 is inside, and 637 is
    // its mirror image, 645 - 8. In the same way (642, 242) mirrors (3, 3).
    for (QPoint p : { QPoint(8, 0), QPoint(637, 0), QPoint(0, 8), QPoint(645, 237), QPoint(323, 245),
             QPoint(3, 3), QPoint(642, 242) })
        EXPECT_TRUE(r.contains(p)) << p.x() << "," << p.y();
    // Cutting the corners must not shrink the region: the straight parts still reach all four
    // edges.
    EXPECT_EQ(r.boundingRect(), QRect(0, 0, 646, 246));
    // Symmetric top to bottom and left to right.
    for (int y = 0; y < 246; ++y)
        EXPECT_EQ(roundInset(y, 246, 16), roundInset(245 - y, 246, 16)) << y;
    // The inset is the number of pixels missing at either end of a row. With corner size 16 the
    // curve is over by row 8, half that size, and a corner size of 0 cuts nothing.
    EXPECT_EQ(roundInset(0, 246, 16), 5);
    EXPECT_EQ(roundInset(8, 246, 16), 0);
    EXPECT_EQ(roundInset(100, 246, 16), 0);
    EXPECT_EQ(roundInset(0, 246, 0), 0);
}
} // namespace
