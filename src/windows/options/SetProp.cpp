// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the options that concern the panel's look to the panel.
#include "windows/options/frmOption.h"

#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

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

    panel->setLabelsVisible(labels.UseSeiriNum != 0);
    // Renumbered also while hidden, so that showing them again shows the style.
    panel->SeirikenNumSet(labels.NumberingStyle, qint16(labels.SeiriZeroFill != 0 ? 1 : 0));

    quint32 labelColour = 0x000000;
    if (console) {
        const quint32 colours[3] = { labels.SeiriColorOff, labels.SeiriColorOn1, labels.SeiriColorOn2 };
        labelColour = colours[console->backlightState()] & kRgb;
    }
    for (int n = 1; n <= Form1::kCells; ++n)
        panel->setLabelForeColor(n, labelColour);

    const DegitSettingsBlock& cells = rec.DegitSettings;
    const quint32 back = cells.DegitBackColor & kRgb;
    const quint32 unlit = cells.DegitUnlitColor & kRgb;
    const quint32 lit = cells.DegitLitColor & kRgb;
    for (int n = 1; n <= Form1::kCells; ++n)
        panel->setCellColours(n, back, unlit, lit);
    panel->setClockColours(back, unlit, lit);

    const ChimeiSettingsBlock& names = rec.ChimeiSettings;
    panel->setStopNameColours(qint32(names.ChimeiBackColor & kRgb), qint32(names.ChimeiForeColor & kRgb));
    panel->setStopNameFont(names.ChimeiFontMode, names.ChimeiBold != 0);
    if (console)
        console->Option4_Click(console->backlightState());
}
