// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the options that concern the panel's look to the panel.
#include "settings/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

namespace {
// A missing cell is skipped, so the callers can run over a whole array without checking each
// element.
void setCellColours(M_Degit* cell, quint32 back, quint32 unlit, quint32 lit)
{
    if (!cell)
        return;
    cell->setBackColor(back);
    cell->setBaseForeColor(unlit);
    cell->setDegitForeColor(lit);
}

// A button that does not exist counts as not selected.
bool selected(const QPushButton* button)
{
    return button && button->isChecked();
}
} // namespace

// Reads the dialog's controls as they stand now, not a settings record. Without a panel nothing is
// done; without a console the panel is still updated, but the labels turn black and the last step
// is left out.
void frmOption::SetProp()
{
    Form1* panel = appWindows().panel;
    frmCtl* console = appWindows().console;
    if (!panel)
        return;

    const bool labelsShown = Check1->isChecked();
    for (int n = 1; n <= 40; ++n)
        if (QLabel* label = panel->lblSeiriNum[n])
            label->setVisible(labelsShown);
    // Renumbered also while hidden, so that showing them again shows the style.
    panel->SeirikenNumSet(qint16(Combo2->currentIndex()), qint16(Check2->isChecked() ? 1 : 0));

    // Black stays when none of the three console buttons is selected. Button i picks colour i, so
    // the second button gives the colour of Command5[1].
    quint32 labelColour = 0x000000;
    if (console) {
        for (int i = 0; i < 3; ++i)
            if (selected(console->Option4[i]))
                labelColour = Command5[i]->BackColor();
    }
    for (int n = 1; n <= 40; ++n)
        if (panel->lblSeiriNum[n])
            panel->setLabelForeColor(n, labelColour);

    const quint32 back = Command8[0]->BackColor();
    const quint32 unlit = Command8[1]->BackColor();
    const quint32 lit = Command8[2]->BackColor();
    for (int n = 1; n <= 40; ++n)
        setCellColours(panel->Degit[n], back, unlit, lit);
    for (M_Degit* clock : panel->TimeDegit)
        setCellColours(clock, back, unlit, lit);

    if (ChimeiCtl_A* names = panel->ChimeiCtl) {
        names->setBackColor(qint32(Command9[0]->BackColor()));
        names->setForeColor(qint32(Command9[1]->BackColor()));
        // With nothing selected in the list, currentIndex() is -1, and that is passed on
        // unchanged.
        names->setFontMode(qint16(Combo3->currentIndex()));
        names->setFontBold(Check4->isChecked());
    }

    // Comes last, so the handler runs with the new colours and numbering already on the panel. It
    // is given the state the console already has.
    if (console)
        console->Option4_Click(console->backlightState());
}
