// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "support/WindowProbes.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/PanelGeometry.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace PanelGeometry;

namespace {

// Checks the panel window by its widgets' state, its geometry and its grabbed pixels, from the
// layout of the cells and labels to dragging and refused closing. The fixture builds a fresh Form1
// for a test and registers it in appWindows() while that test runs. Tests reach the inner widgets
// through probe() and compare places and sizes mostly with the constants and functions of
// PanelGeometry. PanelDrag adds mouse cases to the same fixture and has to show the window first,
// while the layout and pixel tests work on a panel that was never shown.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { appWindows().panel = &panel; }
    // The registered pointer is only borrowed. It is cleared here because the panel, a member of
    // the fixture, is destroyed after TearDown.
    void TearDown() override { appWindows().panel = nullptr; }
    // grab() paints the panel with its children into a pixmap even when the window is not on
    // screen, so p counts in panel pixels and a label over p hides the picture.
    QColor grabbedAt(QPoint p) { return panel.grab().toImage().pixelColor(p); }
    Form1 panel;
};

TEST_F(PanelTest, ControlsSitWhereTheGridPutsThem)
{
    EXPECT_EQ(panel.size(), kWindowSize);
    EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
    // Numbering starts at 1; index 0 of both arrays is the hidden template tested after the loop.
    for (int n = 1; n <= kCellCount; ++n) {
        // The lookup goes by object name, and the comparison with probe() below ties that name to
        // the array index, so name n and element n must be the same widget.
        auto* cell = panel.findChild<M_Degit*>(QStringLiteral("Degit(%1)").arg(n));
        auto* label = panel.findChild<QLabel*>(QStringLiteral("lblSeiriNum(%1)").arg(n));
        ASSERT_TRUE(cell && label) << n;
        EXPECT_EQ(cell, probe(panel).Degit[n]);
        EXPECT_EQ(cell->geometry(), cellRect(n)) << n;
        EXPECT_EQ(label->geometry(), labelRect(n)) << n;
        // isHidden() is asked rather than isVisible(), because a child of a window not yet shown
        // is never visible, though nobody hid it.
        EXPECT_FALSE(cell->isHidden());
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(cell->Index(), n);
        EXPECT_EQ(cell->Keta(), 4);
        EXPECT_TRUE(cell->UserSet());
    }
    // The templates, the clock and the stop-name display exist but stay hidden.
    EXPECT_TRUE(probe(panel).Degit[0]->isHidden());
    EXPECT_EQ(probe(panel).Degit[0]->pos(), kTemplateCell);
    EXPECT_TRUE(probe(panel).lblSeiriNum[0]->isHidden());
    EXPECT_EQ(probe(panel).lblSeiriNum[0]->pos(), kTemplateLabel);
    EXPECT_EQ(probe(panel).TimeDegit[0]->geometry(), QRect(363, 2, 26, 20));
    EXPECT_EQ(probe(panel).TimeDegit[1]->geometry(), QRect(390, 2, 26, 20));
    EXPECT_TRUE(probe(panel).TimeDegit[0]->isHidden() && probe(panel).TimeDegit[1]->isHidden());
    EXPECT_EQ(probe(panel).ChimeiCtl->geometry(), QRect(13, 227, 37, 196));
    EXPECT_TRUE(probe(panel).ChimeiCtl->isHidden());
    EXPECT_EQ(probe(panel).Timer1->interval(), 1000);
    EXPECT_FALSE(probe(panel).Timer1->isActive());
}

TEST_F(PanelTest, LabelsAsDesigned)
{
    for (int n = 1; n <= kCellCount; ++n) {
        const QLabel* label = probe(panel).lblSeiriNum[n];
        // The numerals are full-width characters of one UTF-16 unit each, so size() counts digits:
        // 1 for label 9, 2 for label 10.
        EXPECT_EQ(label->text().size(), n < 10 ? 1 : 2);
        EXPECT_EQ(label->font().family(), Form1::kNumeralFace);
        EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 12.75);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->alignment(), Qt::AlignCenter);
        EXPECT_FALSE(label->autoFillBackground());
        EXPECT_EQ(panel.labelForeColor(n), 0x008000u);
    }
    EXPECT_EQ(probe(panel).lblSeiriNum[1]->text(), QStringLiteral("１"));
    EXPECT_EQ(probe(panel).lblSeiriNum[40]->text(), QStringLiteral("４０"));
}

TEST_F(PanelTest, NumberingSwitchesOnlyTheFirstLabelsFace)
{
    // A colour unlike the default is set first, so that the check after two renumberings shows
    // that they leave it alone.
    panel.setLabelForeColor(1, 0x123456);
    // With 3 and 0 the first label shows a word in the Gothic face, at the same size and weight;
    // the second keeps its plain numeral and face.
    panel.SeirikenNumSet(3, 0);
    const QLabel* first = probe(panel).lblSeiriNum[1];
    EXPECT_EQ(first->text(), QStringLiteral("な し"));
    EXPECT_EQ(first->font().family(), Form1::kGothicFace);
    EXPECT_DOUBLE_EQ(first->font().pointSizeF(), 12.75);
    EXPECT_TRUE(first->font().bold());
    EXPECT_EQ(probe(panel).lblSeiriNum[2]->text(), QStringLiteral("２"));
    EXPECT_EQ(probe(panel).lblSeiriNum[2]->font().family(), Form1::kNumeralFace);

    // With 10 and 1 the first label loses its text but is not hidden, and the numbers start at the
    // second label, padded to two digits.
    panel.SeirikenNumSet(10, 1);
    EXPECT_EQ(first->text(), QString());
    EXPECT_FALSE(first->isHidden());
    EXPECT_EQ(panel.labelForeColor(1), 0x123456u);
    EXPECT_EQ(probe(panel).lblSeiriNum[2]->text(), QStringLiteral("０１"));

    // Going back to 0 and 0 must undo both the text and the face, so that label 1 is a numeral
    // again.
    panel.SeirikenNumSet(0, 0);
    EXPECT_EQ(first->text(), QStringLiteral("１"));
    EXPECT_EQ(first->font().family(), Form1::kNumeralFace);
    EXPECT_EQ(probe(panel).lblSeiriNum[40]->text(), QStringLiteral("４０"));
}

TEST_F(PanelTest, PictureIsDrawnUnscaledFromTheTopLeft)
{
    const QColor grey = panel.palette().button().color();
    // The numbers stand over the picture; here only the picture counts.
    for (QLabel* label : probe(panel).lblSeiriNum)
        label->hide();
    // The built-in picture is 644 x 245: a column and a row of grey remain.
    ASSERT_EQ(panel.Picture().size(), kPictureSize);
    // The picture covers x 0 to 643 and y 0 to 244. Column 645 and row 245 therefore show the
    // button colour, while row 244 is still picture.
    EXPECT_EQ(grabbedAt({ 645, 120 }), grey);
    EXPECT_EQ(grabbedAt({ 300, 245 }), grey);
    EXPECT_NE(grabbedAt({ 300, 244 }), grey);

    QImage small(320, 120, QImage::Format_RGB32);
    small.fill(Qt::red);
    // A smaller picture replaces the old one without stretching or tiling: red ends at x 319 and y
    // 119, and x 320 is already grey.
    panel.setPicture(small);
    EXPECT_EQ(grabbedAt({ 5, 5 }), QColor(Qt::red));
    EXPECT_EQ(grabbedAt({ 319, 119 }), QColor(Qt::red));
    EXPECT_EQ(grabbedAt({ 320, 119 }), grey);
    EXPECT_EQ(grabbedAt({ 30, 200 }), grey);

    QImage large(800, 300, QImage::Format_RGB32);
    large.fill(Qt::blue);
    panel.setPicture(large);
    // A larger picture is cut off at the window's last pixel, (645, 245), and does not make the
    // window grow.
    EXPECT_EQ(grabbedAt({ 645, 245 }), QColor(Qt::blue));
    EXPECT_EQ(panel.size(), kWindowSize);
}

TEST_F(PanelTest, RoundShapeIsTheWindowMask)
{
    panel.applyRoundRegion();
    EXPECT_EQ(panel.mask(), roundRegion(646, 246, 16));
    // The corner pixel is cut away, while the middle of the top edge, at half of 646, stays
    // inside.
    EXPECT_FALSE(panel.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(panel.mask().contains(QPoint(323, 0)));
}

TEST_F(PanelTest, PositionInTwips)
{
    panel.move(10, 20);
    qint32 left = 0, top = 0;
    panel.GetFormInfo(left, top);
    // One pixel is 15 twips: 10 * 15 = 150 and 20 * 15 = 300.
    EXPECT_EQ(left, 150);
    EXPECT_EQ(top, 300);
    panel.SetFormInfo(1500, -45);
    EXPECT_EQ(panel.pos(), QPoint(100, -3));
    // Fractions round to the nearest pixel: 22 / 15 = 1.47 gives 1 and 8 / 15 = 0.53 also gives 1,
    // where cutting off would give 0.
    panel.SetFormInfo(22, 8);
    EXPECT_EQ(panel.pos(), QPoint(1, 1));
}

TEST_F(PanelTest, ClockTickShowsHourAndMinuteAsNumbers)
{
    panel.showClock(QTime(9, 5, 0));
    EXPECT_EQ(probe(panel).TimeDegit[0]->Value(), QVariant(9.0));
    // QVariant compares numbers across types, so an integer 9 would pass the line above; the type
    // needs its own check.
    EXPECT_EQ(probe(panel).TimeDegit[0]->Value().typeId(), QMetaType::Double);
    EXPECT_EQ(probe(panel).TimeDegit[1]->Value(), QVariant(5.0));
    // Seconds are dropped, not rounded: 23:59:59 stays 23 and 59.
    panel.showClock(QTime(23, 59, 59));
    EXPECT_EQ(probe(panel).TimeDegit[0]->Value(), QVariant(23.0));
    EXPECT_EQ(probe(panel).TimeDegit[1]->Value(), QVariant(59.0));
}

struct DragCase {
    Qt::MouseButton button;
    // In panel coordinates, also where the point lies on a child.
    QPoint at;
    bool moves;
};

class PanelDrag : public PanelTest, public ::testing::WithParamInterface<DragCase> { };

TEST_P(PanelDrag, OnlyTheLeftButtonOnThePanelItself)
{
    const DragCase& c = GetParam();
    panel.move(100, 100);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // QTest delivers events straight to the widget it is given and does not look for a child under
    // the point, so the test has to find the one a real click would hit.
    QWidget* target = panel.childAt(c.at) ? panel.childAt(c.at) : &panel;
    const QPoint local = target->mapFrom(&panel, c.at);
    QTest::mousePress(target, c.button, {}, local);
    // The pointer goes 20 right and 30 down from the press, so a drag that works takes the panel
    // from (100, 100) to (120, 130).
    QTest::mouseMove(target, local + QPoint(20, 30));
    QTest::mouseRelease(target, c.button, {}, local + QPoint(20, 30));
    EXPECT_EQ(panel.pos(), c.moves ? QPoint(120, 130) : QPoint(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PanelDrag,
    ::testing::Values(DragCase { Qt::LeftButton, { 300, 10 }, true },
        DragCase { Qt::RightButton, { 300, 10 }, false }, DragCase { Qt::MiddleButton, { 300, 10 }, false },
        DragCase { Qt::LeftButton, { 84, 78 }, false }, // on label 1
        DragCase { Qt::LeftButton, { 80, 95 }, false })); // on cell 1

TEST_F(PanelTest, CloseRequestsAreRefused)
{
    panel.show();
    // close() returns false when the close event is ignored, and the window then stays open.
    EXPECT_FALSE(panel.close());
    EXPECT_TRUE(panel.isVisible());
}

} // namespace
