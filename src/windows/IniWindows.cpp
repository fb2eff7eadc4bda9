// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/IniWindows.h"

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

// Carries settings between the stored record and the live windows. On a load it pushes cell
// settings, colours, console state and panel position out to the windows; for a save it gathers
// the same kinds of data back into blocks. The panel and console are looked up in appWindows() at
// call time, and where one is checked and missing, the step is skipped or a stored or default
// value is returned. install() hands one instance and the message function to mdlIniIo.
class Windows : public mdlIniIo::Windows {
public:
    void applyCells(const SettingsRecord& rec) override
    {
        Form1* panel = appWindows().panel;
        if (!panel)
            return;
        const DegitSettingsBlock& c = rec.DegitSettings;
        for (int n = 1; n <= SettingsRecord::kDegitCount; ++n) {
            // Cells count from 1 but the array from 0, so cell 1 takes DegitProps[0]. The colours
            // come from one shared block.
            panel->setCellSettings(n, rec.DegitProps[size_t(n - 1)]);
            panel->setCellColours(n, c.DegitBackColor, c.DegitUnlitColor, c.DegitLitColor);
            // The space overwrites whatever value the cell held before the load.
            panel->setCellValue(n, QStringLiteral(" "));
        }
        panel->setClockColours(c.DegitBackColor, c.DegitUnlitColor, c.DegitLitColor);
        panel->setStopNameColours(
            qint32(rec.ChimeiSettings.ChimeiBackColor), qint32(rec.ChimeiSettings.ChimeiForeColor));
    }

    void optionsTaken(OptionFields::Group group) override
    {
        frmCtl* console = appWindows().console;
        if (!console)
            return;
        // Passing the console its own current state runs the handler again without choosing
        // another backlight state.
        if (group == OptionFields::Group::Panel)
            console->Option4_Click(console->backlightState());
        else if (group == OptionFields::Group::Preview)
            console->takeTicketPlugin(mdlIniIo::Record().PreviewSettings.SeiriPlgPath);
    }

    void SetCtrlDataInfo(const ConsoleStateBlock& b) override
    {
        // The braces fill CtrlData by position, so this order must match its fields, as must the
        // reverse copy in GetCtrlDataInfo.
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
        // Value-initialised, so without a panel the caller gets default settings, not garbage.
        std::array<DegitProp, SettingsRecord::kDegitCount> props {};
        if (Form1* panel = appWindows().panel)
            for (int n = 1; n <= SettingsRecord::kDegitCount; ++n)
                props[size_t(n - 1)] = panel->cellSettings(n);
        return props;
    }

    ConsoleStateBlock GetCtrlDataInfo() override
    {
        // Without a console the stored state goes back unchanged, so a save keeps it.
        if (!appWindows().console)
            return mdlIniIo::Record().ConsoleState;
        const frmCtl::CtrlData d = appWindows().console->GetCtrlDataInfo();
        return { d.FrameMode, d.ScrollSpeed, d.ScrollWait, d.LateNight, d.PreviewOpen, d.CtlLeft, d.CtlTop };
    }

    PanelPositionBlock GetFormInfo() override
    {
        // Starts from the stored position, which stands unless a panel overwrites both
        // coordinates.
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
    // The console is preferred as owner, then the panel; with neither, owner is null.
    QWidget* owner = w.console ? static_cast<QWidget*>(w.console) : static_cast<QWidget*>(w.panel);
    MsgBox(owner, QMessageBox::NoIcon, AppInfo::appTitle(), text, QMessageBox::Ok, QMessageBox::NoButton,
        QStringLiteral("IniErrorBox"));
}

} // namespace

void install()
{
    // Static because mdlIniIo is given its address, which must stay valid after install() returns.
    static Windows windows;
    mdlIniIo::setWindows(&windows);
    mdlIniIo::setMessageBox(showMessage);
}

} // namespace IniWindows
