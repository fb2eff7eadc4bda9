// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the options to the panel on OK.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "OptionsFixture.h"
#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"

namespace {
using SetProp = OptionsFixture;

TEST_F(SetProp, LabelsHiddenStillRenumbered)
{
    Form1 reference;
    reference.SeirikenNumSet(2, 1);
    options->Check1->setChecked(false);
    options->Combo2->setCurrentIndex(2);
    options->Check2->setChecked(true);
    options->Command4->click();
    for (int n = 1; n <= 40; ++n) {
        EXPECT_TRUE(panel->lblSeiriNum[n]->isHidden()) << n;
        EXPECT_EQ(panel->lblSeiriNum[n]->text(), reference.lblSeiriNum[n]->text()) << n;
    }
    options->Check1->setChecked(true);
    options->Command4->click();
    for (int n = 1; n <= 40; ++n)
        EXPECT_FALSE(panel->lblSeiriNum[n]->isHidden()) << n;
    EXPECT_EQ(panel->lblSeiriNum[1]->text(), reference.lblSeiriNum[1]->text());
}

TEST_F(SetProp, ClockAndFareCellsTakeTheSameColours)
{
    options->Command8[0]->setBackColor(0x010203);
    options->Command8[1]->setBackColor(0x405060);
    options->Command8[2]->setBackColor(0x0A0B0C);
    options->Command9[0]->setBackColor(0x111111);
    options->Command9[1]->setBackColor(0x2222FF);
    options->Check4->setChecked(true);
    options->Command4->click();
    std::vector<M_Degit*> cells(panel->Degit.begin() + 1, panel->Degit.end());
    cells.insert(cells.end(), panel->TimeDegit.begin(), panel->TimeDegit.end());
    for (M_Degit* cell : cells) {
        EXPECT_EQ(cell->BackColor(), 0x010203u);
        EXPECT_EQ(cell->BaseForeColor(), 0x405060u);
        EXPECT_EQ(cell->DegitForeColor(), 0x0A0B0Cu);
    }
    EXPECT_EQ(panel->ChimeiCtl->BackColor(), 0x111111);
    EXPECT_EQ(panel->ChimeiCtl->ForeColor(), 0x2222FF);
    // No font option selected, as after a first start.
    EXPECT_EQ(panel->ChimeiCtl->FontMode(), -1);
    EXPECT_TRUE(panel->ChimeiCtl->FontBold());
    options->Combo3->setCurrentIndex(3);
    options->Check4->setChecked(false);
    options->Command4->click();
    EXPECT_EQ(panel->ChimeiCtl->FontMode(), 3);
    EXPECT_FALSE(panel->ChimeiCtl->FontBold());
}

class LabelColour : public OptionsFixture, public ::testing::WithParamInterface<int> { };

TEST_P(LabelColour, FollowsTheBacklight)
{
    const int state = GetParam();
    options->Command5[0]->setBackColor(0x000011);
    options->Command5[1]->setBackColor(0x002200);
    options->Command5[2]->setBackColor(0x330000);
    console->Option4[state]->click();
    options->Command4->click();
    for (int n = 1; n <= 40; ++n)
        EXPECT_EQ(panel->labelForeColor(n), options->Command5[state]->BackColor()) << n;
}

INSTANTIATE_TEST_SUITE_P(Options, LabelColour, ::testing::Values(0, 1, 2));
} // namespace
