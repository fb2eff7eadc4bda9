// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the options that concern the panel's look to the panel.
#include "windows/options/frmOption.h"

#include <QLabel>
#include <QPushButton>

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

namespace {
void setCellColours(M_Degit* cell, quint32 back, quint32 unlit, quint32 lit)
{
    if (!cell)
        return;
    cell->setBackColor(back);
    cell->setBaseForeColor(unlit);
    cell->setDegitForeColor(lit);
}

} // namespace

void frmOption::SetProp()
{
    Form1* panel = appWindows().panel;
    frmCtl* console = appWindows().console;
    if (!panel)
        return;
    const SettingsRecord& rec = mdlIniIo::Record();
    const PanelSettingsBlock& labels = rec.PanelSettings;
    // Colours and checks as the dialog's buttons and boxes hold them.
    constexpr quint32 kRgb = 0xFFFFFF;

    const bool labelsShown = labels.UseSeiriNum != 0;
    for (int n = 1; n <= 40; ++n)
        if (QLabel* label = panel->lblSeiriNum[n])
            label->setVisible(labelsShown);
    // Renumbered also while hidden, so that showing them again shows the style.
    panel->SeirikenNumSet(labels.NumberingStyle, qint16(labels.SeiriZeroFill != 0 ? 1 : 0));

    quint32 labelColour = 0x000000;
    if (console) {
        const quint32 colours[3] = { labels.SeiriColorOff, labels.SeiriColorOn1, labels.SeiriColorOn2 };
        labelColour = colours[console->backlightState()] & kRgb;
    }
    for (int n = 1; n <= 40; ++n)
        if (panel->lblSeiriNum[n])
            panel->setLabelForeColor(n, labelColour);

    const DegitSettingsBlock& cells = rec.DegitSettings;
    const quint32 back = cells.DegitBackColor & kRgb;
    const quint32 unlit = cells.DegitUnlitColor & kRgb;
    const quint32 lit = cells.DegitLitColor & kRgb;
    for (int n = 1; n <= 40; ++n)
        setCellColours(panel->Degit[n], back, unlit, lit);
    for (M_Degit* clock : panel->TimeDegit)
        setCellColours(clock, back, unlit, lit);

    const ChimeiSettingsBlock& names = rec.ChimeiSettings;
    if (ChimeiCtl_A* display = panel->ChimeiCtl) {
        display->setBackColor(qint32(names.ChimeiBackColor & kRgb));
        display->setForeColor(qint32(names.ChimeiForeColor & kRgb));
        display->setFontMode(names.ChimeiFontMode);
        display->setFontBold(names.ChimeiBold != 0);
    }
    if (console)
        console->Option4_Click(console->backlightState());
}
