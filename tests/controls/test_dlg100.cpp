// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/M_Degit.h"
#include "platform/dialogs/Dlg100.h"
#include "support/WhenShown.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The largest shift is one less than the digit count and the largest filling is the count itself,
// neither going below 0: 4 digits give 3 and 4, while 0 and -3 digits give 0 and 0.
struct RangeCase {
    qint16 keta;
    int shiftMax;
    int fillMax;
};

class Dlg100Ranges : public ::testing::TestWithParam<RangeCase> { };

TEST_P(Dlg100Ranges, FollowTheDigitCount)
{
    const RangeCase& c = GetParam();
    Dlg100 dialog(nullptr, c.keta, 0, 0, 0);
    EXPECT_EQ(dialog.spnShift->minimum(), 0);
    EXPECT_EQ(dialog.spnShift->maximum(), c.shiftMax);
    EXPECT_EQ(dialog.spnFillZero->minimum(), 0);
    EXPECT_EQ(dialog.spnFillZero->maximum(), c.fillMax);
}

INSTANTIATE_TEST_SUITE_P(Dlg100, Dlg100Ranges,
    ::testing::Values(RangeCase { 1, 0, 1 }, RangeCase { 2, 1, 2 }, RangeCase { 4, 3, 4 },
        RangeCase { 15, 14, 15 }, RangeCase { 0, 0, 0 }, RangeCase { -3, 0, 0 }));

TEST(Dlg100, OkReturnsOneWithTheValues)
{
    QWidget owner;
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    QWidget* parent = nullptr;
    // Has to be arranged before Call_dlg100, which comes back with its result after the dialog is
    // closed; the clicks therefore happen inside that call.
    whenShown<Dlg100>([&](Dlg100* dialog) {
        Dlg100& d = *dialog;
        // Noted while the dialog is open, for the comparison after the call has returned.
        parent = d.parentWidget();
        EXPECT_TRUE(d.optZeroMode[0]->isChecked());
        d.optZeroMode[2]->setChecked(true);
        d.spnShift->setValue(1);
        d.spnFillZero->setValue(2);
        d.buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(Call_dlg100(&owner, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(zeroMode, 2);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(fillZero, 2);
}

TEST(Dlg100, CancelAndEscapeReturnZeroAndLeaveTheValues)
{
    for (bool escape : { false, true }) {
        qint16 zeroMode = 1, shift = 2, fillZero = 3;
        whenShown<Dlg100>([escape](Dlg100* dialog) {
            Dlg100& d = *dialog;
            // The fields are changed before leaving, so a dialog that wrote its values back
            // without OK would be noticed below.
            d.optZeroMode[3]->setChecked(true);
            d.spnShift->setValue(0);
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.buttons->button(QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 0);
        EXPECT_EQ(zeroMode, 1);
        EXPECT_EQ(shift, 2);
        EXPECT_EQ(fillZero, 3);
    }
}

// Values the cell holds beyond the dialog's ranges: an unknown zero mode is
// kept unless the user picks one; shift and filling show clamped.
TEST(Dlg100, ValuesOutsideTheRangesAreShownClampedAndAModeIsKept)
{
    Dlg100 dialog(nullptr, 4, -1, 9, 9);
    // With mode -1 there is no button to match. As none is checked, zeroMode() hands back the
    // number it was given.
    for (auto* option : dialog.optZeroMode)
        EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(dialog.zeroMode(), -1);
    // Both were given as 9; with 4 digits the shift is cut to 3 and the filling to 4.
    EXPECT_EQ(dialog.shift(), 3);
    EXPECT_EQ(dialog.fillZero(), 4);
}

QImage previewOf(const Dlg100& d, int mode, int column)
{
    // Returns an image of its own, so one taken earlier still shows the old state after the
    // preview has been redrawn.
    return d.lblPreview[mode][column]->pixmap().toImage();
}

TEST(Dlg100, PreviewsShowTheOwnersCellLive)
{
    M_Degit cell;
    cell.setDegitStyle(1);
    Dlg100 dialog(&cell, cell.Keta(), 0, 0, 0);
    for (int mode = 0; mode < 4; ++mode)
        for (int column = 0; column < Dlg100::kPreviewCount; ++column)
            ASSERT_FALSE(previewOf(dialog, mode, column).isNull()) << mode << "," << column;

    // Mode 0: zero and empty are both dark; mode 1 lights the zero.
    EXPECT_EQ(previewOf(dialog, 0, 0), previewOf(dialog, 0, 2));
    EXPECT_NE(previewOf(dialog, 1, 0), previewOf(dialog, 0, 0));

    // Each preview is what the cell itself would draw.
    cell.setZeroMode(2);
    // Column 1 stands for the value -1, so the cell is given the same mode and value before the
    // two pictures are compared.
    cell.setValue(QVariant::fromValue<qint16>(-1));
    // QImage counts images of different formats as unequal even when they look the same, so the
    // surface is first converted to the format of the preview.
    EXPECT_EQ(previewOf(dialog, 2, 1), cell.surface().convertToFormat(previewOf(dialog, 2, 1).format()));

    const QImage before = previewOf(dialog, 1, 0);
    // The dialog is not accepted; changing the field alone must redraw the preview.
    dialog.spnFillZero->setValue(3);
    EXPECT_NE(previewOf(dialog, 1, 0), before);
    cell.setZeroMode(1);
    cell.setFillZero(3);
    // Assigned last because the setters for zero mode and filling do not redraw; setting the value
    // is what brings both to the surface.
    cell.setValue(QVariant::fromValue<qint16>(0));
    EXPECT_EQ(previewOf(dialog, 1, 0), cell.surface().convertToFormat(previewOf(dialog, 1, 0).format()));
}

} // namespace
