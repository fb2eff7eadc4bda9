// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/StartUp.h"

#include "controls/M_Degit.h"
#include "platform/base/StartUpTrace.h"
#include "platform/gui/FontMap.h"
#include "settings/mdlIniIo.h"
#include "windows/AccessibleNames.h"
#include "windows/AppWindows.h"
#include "windows/DesignedStyle.h"
#include "windows/Form1.h"
#include "windows/IniWindows.h"
#include "windows/JoinedWindow.h"
#include "windows/WindowPlacement.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace StartUp {
namespace {
// After the first frames of both windows, ms.
constexpr int kOptionsDelayMs = 200;
} // namespace

void ResetAllDegits(Form1& panel)
{
    for (int n = 1; n <= 40; ++n)
        panel.Degit[n]->ResetDegit(false);
}

void SetBuiltInDefaults(Form1& panel)
{
    panel.setPicture(panel.imgRes[0]);
    panel.imgRes[1] = panel.imgRes[0];
    panel.imgRes[2] = panel.imgRes[0];
}

void Form_Load(Form1& panel)
{
    ResetAllDegits(panel);
    AccessibleNames::namePanel(panel);
    // The console measures the first captions.
    waitForFontConfig();
    startUpMark("font-config");
    SetBuiltInDefaults(panel);
    IniWindows::install();

    frmCtl& ctl = consoleWindow();
    ctl.Form_Load(); // before it shows, also for a console made elsewhere
    startUpMark("console");
    // Where the system places every window itself, the two share one window
    // and are arranged there by the positions below.
    if (!WindowPlacement::positionsApply())
        new JoinedWindow(panel, ctl);
    ctl.show();
    ctl.raise();
    startUpMark("console-shown");

    panel.move(0, 0);
    // Outer sizes against the whole screen; the task bar is not avoided.
    const QScreen* screen = panel.screen() ? panel.screen() : QGuiApplication::primaryScreen();
    if (screen)
        ctl.move(WindowPlacement::consoleCorner(screen->geometry(), ctl.frameGeometry().size()));

    panel.applyRoundRegion();
    panel.update();

    mdlIniIo::LoadIni();
    startUpMark("settings");
}

Form1& run()
{
    // Message boxes, menus and tips too, whatever the desktop's theme.
    QApplication::setPalette(DesignedStyle::designedPalette());
    QToolTip::setPalette(DesignedStyle::designedPalette());
    AccessibleNames::installInterfaces();
    auto* panel = new Form1;
    startUpMark("panel");
    appWindows().panel = panel;
    Form_Load(*panel);
    panel->show();
    panel->window()->show(); // the window holding both, where there is one
    startUpMark("panel-shown");
    // The options dialog is built once both windows have drawn, so that it
    // opens at once when asked for.
    QTimer::singleShot(kOptionsDelayMs, [] { optionsWindow(); });
    return *panel;
}

} // namespace StartUp
