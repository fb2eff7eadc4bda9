// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The preview toggle keeps the widened console on its screen.
#include "ConsoleFixture.h"
#include "support/WindowProbes.h"
#include "windows/ConsoleLayout.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>

namespace {

struct Place {
    int left, oldWidth, newWidth, expected;
};

class KeptLeft : public ::testing::TestWithParam<Place> { };

// A screen of 0..1280 px.
TEST_P(KeptLeft, OnAScreenOf1280)
{
    const Place p = GetParam();
    EXPECT_EQ(ConsoleLayout::keptLeft(p.left, p.oldWidth, p.newWidth, 0, 1280), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Console, KeptLeft,
    ::testing::Values(Place { 927, 353, 600, 680 }, // in the corner: opens to the left
        Place { 680, 600, 359, 921 }, // and closes back into the corner
        Place { 100, 353, 600, 100 }, // room enough: stays
        Place { 500, 600, 359, 500 }, // closing away from the edge: stays
        Place { 900, 359, 600, 680 }, // would pass the edge: only as far as needed
        Place { 1100, 359, 600, 680 }, // partly off the screen: back onto it
        Place { 0, 359, 1500, 0 })); // wider than the screen: its left edge shows

TEST_F(ConsoleFixture, PreviewOpensOnTheScreenFromTheBottomRightCorner)
{
    console->show();
    QApplication::processEvents();
    const QRect screen = console->screen()->geometry();
    const auto toCorner = [&] {
        const QRect frame = console->frameGeometry();
        console->move(screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height());
    };
    toCorner();
    const int top = console->frameGeometry().top();

    probe(*console).Check4->click();
    EXPECT_EQ(console->width(), 600);
    EXPECT_EQ(console->frameGeometry().right(), screen.right()) << "the whole pane on the screen";
    EXPECT_EQ(console->frameGeometry().top(), top);

    probe(*console).Check4->click();
    EXPECT_EQ(console->width(), 359);
    EXPECT_EQ(console->frameGeometry().right(), screen.right()) << "back in the corner";
}

TEST_F(ConsoleFixture, RestoredPreviewKeepsTheSavedPosition)
{
    console->show();
    QApplication::processEvents();
    frmCtl::CtrlData data = console->GetCtrlDataInfo();
    const QRect screen = console->screen()->geometry();
    data.CtlLeft = (screen.right() - 400) * 15;
    data.CtlTop = 30 * 15;
    data.PreviewOpen = 1;
    console->SetCtrlDataInfo(data);
    EXPECT_EQ(console->width(), 600);
    EXPECT_EQ(console->pos(), QPoint(screen.right() - 400, 30));
}

} // namespace
