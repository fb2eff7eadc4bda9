// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiCtl_A.h"
#include "controls/ChimeiLayout.h"
#include "controls/ChimeiScroll.h"
#include "controls/ChimeiSurfaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PlaceCase {
    int cells;
    qint16 mode;
    std::vector<int> tops;
    int columnHeight;
};

class Placement : public ::testing::TestWithParam<PlaceCase> { };

TEST_P(Placement, GivesTheCellTopsAndColumnHeight)
{
    const PlaceCase& c = GetParam();
    const ChimeiLayout::Placement p = ChimeiLayout::place(c.cells, c.mode);
    std::vector<int> tops;
    // With no cells the loop still asks for one top, because the table gives the expected answer,
    // 0, for that case too.
    for (int i = 0; i < std::max(1, c.cells); ++i)
        tops.push_back(ChimeiLayout::cellTop(p, i));
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(p.columnHeight, c.columnHeight);
    // Six cells of 32 px fill the 192 px column exactly; the seventh makes it 224 px high and
    // needs scrolling.
    EXPECT_EQ(p.scrolls, c.cells >= 7);
}

// From one to six cells the block is centred in 192 px. Four cells at a pitch of 48 take 3 * 48 +
// 32 = 176 px, leaving 8 px above. Mode 2 sets two cells closer, at a pitch of 64: 64 + 32 = 96
// px, so the first top is 48. From seven on, the pitch is 32 and the first top 0.
INSTANTIATE_TEST_SUITE_P(Table, Placement,
    ::testing::Values(PlaceCase { 0, 0, { 0 }, 192 }, PlaceCase { 1, 0, { 80 }, 192 },
        PlaceCase { 2, 0, { 32, 128 }, 192 }, PlaceCase { 2, 1, { 32, 128 }, 192 },
        PlaceCase { 2, 2, { 48, 112 }, 192 }, PlaceCase { 3, 2, { 16, 80, 144 }, 192 },
        PlaceCase { 4, 0, { 8, 56, 104, 152 }, 192 }, PlaceCase { 5, 0, { 4, 42, 80, 118, 156 }, 192 },
        PlaceCase { 6, 0, { 0, 32, 64, 96, 128, 160 }, 192 },
        PlaceCase { 7, 2, { 0, 32, 64, 96, 128, 160, 192 }, 224 },
        PlaceCase { 10, 0, { 0, 32, 64, 96, 128, 160, 192, 224, 256, 288 }, 320 }));

// A name shown through SetChimei must give the very pixels that drawing its
// pieces one by one at the expected tops gives.
struct NameCase {
    const char16_t* name;
    qint16 mode;
    std::vector<std::pair<const char16_t*, int>> pieces; // piece, top
    int columnHeight;
};

class NameLayout : public ::testing::TestWithParam<NameCase> { };

TEST_P(NameLayout, DrawsEachPieceAtItsTop)
{
    const NameCase& c = GetParam();
    ChimeiCtl_A shown;
    shown.setMode(c.mode);
    // The mode is set first, so that it is in force when the name is laid out.
    shown.SetChimei(QString::fromUtf16(c.name));

    ChimeiCtl_A expected;
    // DrawDot16 is called directly here, without the layout done by SetChimei, so the column has
    // to be given its height by hand before drawing.
    expected.Picture1->resetHeight(c.columnHeight);
    for (const auto& [piece, top] : c.pieces)
        expected.DrawDot16(2, top, QString::fromUtf16(piece));

    EXPECT_EQ(shown.Picture1->height(), c.columnHeight);
    EXPECT_EQ(shown.Picture1->y(), 0);
    EXPECT_FALSE(expected.Picture1->image() == ChimeiCtl_A().Picture1->image()) << "nothing drawn";
    EXPECT_TRUE(shown.Picture1->image() == expected.Picture1->image());
    EXPECT_EQ(shown.scroll()->isRunning(), c.columnHeight > 192);
}

// The tops fit a cell count of Shift-JIS bytes halved and rounded down: "A" has 1 byte and gives 0
// cells, "ABC" has 3 and gives 1. 本町1 has 5 bytes and is placed as two cells, so its last piece
// goes one pitch further, to 112 + 64 = 176, where 16 of its 32 px fit.
INSTANTIATE_TEST_SUITE_P(Names, NameLayout,
    ::testing::Values(
        NameCase { u"系統設定", 0, { { u"系", 8 }, { u"統", 56 }, { u"設", 104 }, { u"定", 152 } }, 192 },
        NameCase { u"駅", 0, { { u"駅", 80 } }, 192 },
        NameCase { u"本町", 0, { { u"本", 32 }, { u"町", 128 } }, 192 },
        NameCase { u"本町", 2, { { u"本", 48 }, { u"町", 112 } }, 192 },
        NameCase { u"市役所前", 0, { { u"市", 8 }, { u"役", 56 }, { u"所", 104 }, { u"前", 152 } }, 192 },
        NameCase { u"中央五丁目", 0,
            { { u"中", 4 }, { u"央", 42 }, { u"五", 80 }, { u"丁", 118 }, { u"目", 156 } }, 192 },
        // A one-byte name sits at the very top.
        NameCase { u"A", 0, { { u"A", 0 } }, 192 },
        // Two half-width letters share one cell; a third one is drawn over it.
        NameCase { u"AB", 0, { { u"AB", 80 } }, 192 },
        NameCase { u"ABC", 0, { { u"AB", 80 }, { u"C", 80 } }, 192 },
        // The lone last byte of a close pair lies half inside the column.
        NameCase { u"本町1", 2, { { u"本", 48 }, { u"町", 112 }, { u"1", 176 } }, 192 },
        NameCase { u"ｶﾀｶﾅ", 0, { { u"ｶﾀ", 32 }, { u"ｶﾅ", 128 } }, 192 },
        NameCase { u"大学病院前東口", 0,
            { { u"大", 0 }, { u"学", 32 }, { u"病", 64 }, { u"院", 96 }, { u"前", 128 }, { u"東", 160 },
                { u"口", 192 } },
            224 }));

TEST(NameLayout, EmptyNameClearsTheColumn)
{
    ChimeiCtl_A ctl;
    // A copy of the picture, which later drawing on the control does not change.
    const QImage blank = ctl.Picture1->image();
    ctl.SetChimei(QStringLiteral("系統設定"));
    // Proves that the name was drawn, so the last check really sees it being cleared.
    ASSERT_FALSE(ctl.Picture1->image() == blank);
    ctl.SetChimei(QString());
    EXPECT_TRUE(ctl.Picture1->image() == blank);
}

} // namespace
