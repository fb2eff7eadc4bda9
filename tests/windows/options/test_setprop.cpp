// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the options to the panel on OK.
#include "support/WindowProbes.h"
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
    // The arguments mirror the choices made below, Combo2 at index 2 and Check2 ticked, so this
    // separate form supplies the expected numbering.
    reference.SeirikenNumSet(2, 1);
    probe(*options).Check1->setChecked(false);
    probe(*options).Combo2->setCurrentIndex(2);
    probe(*options).Check2->setChecked(true);
    probe(*options).Command4->click();
    // The labels are counted from 1 to 40. Their text is checked while they are hidden, so hiding
    // must not skip the renumbering.
    for (int n = 1; n <= 40; ++n) {
        EXPECT_TRUE(probe(*panel).lblSeiriNum[n]->isHidden()) << n;
        EXPECT_EQ(probe(*panel).lblSeiriNum[n]->text(), probe(reference).lblSeiriNum[n]->text()) << n;
    }
    // The same dialog applies a second time, which shows that hiding can be undone and the
    // numbering survives.
    probe(*options).Check1->setChecked(true);
    probe(*options).Command4->click();
    for (int n = 1; n <= 40; ++n)
        EXPECT_FALSE(probe(*panel).lblSeiriNum[n]->isHidden()) << n;
    EXPECT_EQ(probe(*panel).lblSeiriNum[1]->text(), probe(reference).lblSeiriNum[1]->text());
}

TEST_F(SetProp, ClockAndFareCellsTakeTheSameColours)
{
    // Each button gets its own colour, with unequal bytes, so a swapped button or a reversed byte
    // order would show up.
    probe(*options).Command8[0]->setBackColor(0x010203);
    probe(*options).Command8[1]->setBackColor(0x405060);
    probe(*options).Command8[2]->setBackColor(0x0A0B0C);
    probe(*options).Command9[0]->setBackColor(0x111111);
    probe(*options).Command9[1]->setBackColor(0x2222FF);
    probe(*options).Check4->setChecked(true);
    probe(*options).Command4->click();
    // One named probe is kept so that each begin and end pair below comes from the same container.
    const PanelProbe shown = probe(*panel);
    // Fare cells start at index 1, so slot 0 is skipped; the clock cells are taken from their
    // first element.
    std::vector<M_Degit*> cells(shown.Degit.begin() + 1, shown.Degit.end());
    cells.insert(cells.end(), shown.TimeDegit.begin(), shown.TimeDegit.end());
    for (M_Degit* cell : cells) {
        EXPECT_EQ(cell->BackColor(), 0x010203u);
        EXPECT_EQ(cell->BaseForeColor(), 0x405060u);
        EXPECT_EQ(cell->DegitForeColor(), 0x0A0B0Cu);
    }
    EXPECT_EQ(probe(*panel).ChimeiCtl->BackColor(), 0x111111);
    EXPECT_EQ(probe(*panel).ChimeiCtl->ForeColor(), 0x2222FF);
    // No font option selected, as after a first start.
    EXPECT_EQ(probe(*panel).ChimeiCtl->FontMode(), -1);
    EXPECT_TRUE(probe(*panel).ChimeiCtl->FontBold());
    // The combo index is passed on as the font mode, so index 3 gives mode 3, and clearing Check4
    // turns bold off.
    probe(*options).Combo3->setCurrentIndex(3);
    probe(*options).Check4->setChecked(false);
    probe(*options).Command4->click();
    EXPECT_EQ(probe(*panel).ChimeiCtl->FontMode(), 3);
    EXPECT_FALSE(probe(*panel).ChimeiCtl->FontBold());
}

class LabelColour : public OptionsFixture, public ::testing::WithParamInterface<int> { };

TEST_P(LabelColour, FollowsTheBacklight)
{
    const int state = GetParam();
    // Three different colours, so a label that took its colour from the wrong state cannot match
    // by chance.
    probe(*options).Command5[0]->setBackColor(0x000011);
    probe(*options).Command5[1]->setBackColor(0x002200);
    probe(*options).Command5[2]->setBackColor(0x330000);
    // The backlight state is chosen on the console before OK is pressed in the options. State 1,
    // for example, must give all 40 labels 0x002200.
    probe(*console).Option4[state]->click();
    probe(*options).Command4->click();
    for (int n = 1; n <= 40; ++n)
        EXPECT_EQ(panel->labelForeColor(n), probe(*options).Command5[state]->BackColor()) << n;
}

// These values index both the console's Option4 and the three Command5 colours set in the test.
INSTANTIATE_TEST_SUITE_P(Options, LabelColour, ::testing::Values(0, 1, 2));
} // namespace
