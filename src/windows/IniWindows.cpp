// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/IniWindows.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "platform/base/AppInfo.h"
#include "platform/dialogs/MsgBox.h"
#include "settings/mdlIniIo.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/WindowPlacement.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

namespace IniWindows {
namespace {

void setCellColours(M_Degit* cell, const DegitSettingsBlock& colours)
{
    if (!cell)
        return;
    cell->setBackColor(colours.DegitBackColor);
    cell->setBaseForeColor(colours.DegitUnlitColor);
    cell->setDegitForeColor(colours.DegitLitColor);
}

class Windows : public mdlIniIo::Windows {
public:
    void applyCells(const SettingsRecord& rec) override
    {
        Form1* panel = appWindows().panel;
        if (!panel)
            return;
        for (int n = 1; n <= SettingsRecord::kDegitCount; ++n) {
            M_Degit* cell = panel->Degit[size_t(n)];
            if (!cell)
                continue;
            const DegitProp& p = rec.DegitProps[size_t(n - 1)];
            // The cell brings values outside its range back into it.
            cell->setZeroMode(p.ZeroMode);
            cell->setShift(p.Shift);
            cell->setFillZero(p.FillZero);
            setCellColours(cell, rec.DegitSettings);
            cell->setValue(QStringLiteral(" "));
        }
        for (M_Degit* clock : panel->TimeDegit)
            setCellColours(clock, rec.DegitSettings);
        if (ChimeiCtl_A* names = panel->ChimeiCtl) {
            names->setBackColor(qint32(rec.ChimeiSettings.ChimeiBackColor));
            names->setForeColor(qint32(rec.ChimeiSettings.ChimeiForeColor));
        }
    }

    void optionsTaken(OptionFields::Group group) override
    {
        frmCtl* console = appWindows().console;
        if (!console)
            return;
        if (group == OptionFields::Group::Panel)
            console->Option4_Click(console->backlightState());
        else if (group == OptionFields::Group::Preview)
            console->takeTicketPlugin(mdlIniIo::Record().PreviewSettings.SeiriPlgPath);
    }

    void SetCtrlDataInfo(const ConsoleStateBlock& b) override
    {
        consoleWindow().SetCtrlDataInfo(
            { b.FrameMode, b.ScrollSpeed, b.ScrollWait, b.LateNight, b.PreviewOpen, b.CtlLeft, b.CtlTop });
    }

    void SetFormInfo(const PanelPositionBlock& b) override
    {
        if (Form1* panel = appWindows().panel)
            panel->SetFormInfo(b.PanelLeft, b.PanelTop);
    }

    void keepReachable() override
    {
        // The record keeps what was read until the next save.
        WindowPlacement::keepReachable(consoleWindow(), WindowPlacement::Corner::BottomRight);
        if (Form1* panel = appWindows().panel)
            WindowPlacement::keepReachable(*panel, WindowPlacement::Corner::TopLeft);
    }

    void SetProp() override { frmOption::SetProp(); }

    std::array<DegitProp, SettingsRecord::kDegitCount> cellProps() override
    {
        std::array<DegitProp, SettingsRecord::kDegitCount> props {};
        if (Form1* panel = appWindows().panel)
            for (int n = 1; n <= SettingsRecord::kDegitCount; ++n)
                if (const M_Degit* cell = panel->Degit[size_t(n)])
                    props[size_t(n - 1)] = { cell->Shift(), cell->ZeroMode(), cell->FillZero() };
        return props;
    }

    ConsoleStateBlock GetCtrlDataInfo() override
    {
        if (!appWindows().console)
            return mdlIniIo::Record().ConsoleState;
        const frmCtl::CtrlData d = appWindows().console->GetCtrlDataInfo();
        return { d.FrameMode, d.ScrollSpeed, d.ScrollWait, d.LateNight, d.PreviewOpen, d.CtlLeft, d.CtlTop };
    }

    PanelPositionBlock GetFormInfo() override
    {
        PanelPositionBlock b = mdlIniIo::Record().PanelPosition;
        if (Form1* panel = appWindows().panel)
            panel->GetFormInfo(b.PanelLeft, b.PanelTop);
        return b;
    }

    bool positionsApply() override { return WindowPlacement::positionsApply(); }
};

void showMessage(const QString& text)
{
    AppWindows& w = appWindows();
    QWidget* owner = w.console ? static_cast<QWidget*>(w.console) : static_cast<QWidget*>(w.panel);
    MsgBox(owner, QMessageBox::NoIcon, AppInfo::appTitle(), text, QMessageBox::Ok, QMessageBox::NoButton,
        QStringLiteral("IniErrorBox"));
}

} // namespace

void install()
{
    static Windows windows;
    mdlIniIo::setWindows(&windows);
    mdlIniIo::setMessageBox(showMessage);
}

} // namespace IniWindows
