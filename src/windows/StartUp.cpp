// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/StartUp.h"

#include "platform/base/StartUpTrace.h"
#include "platform/gui/FontMap.h"
#include "settings/mdlIniIo.h"
#include "windows/AccessibleNames.h"
#include "windows/AppWindows.h"
#include "windows/DesignedStyle.h"
#include "windows/DialogFocus.h"
#include "windows/Form1.h"
#include "windows/IniWindows.h"
#include "windows/JoinedWindow.h"
#include "windows/WindowPlacement.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <memory>

namespace StartUp {
namespace {
// After the first frames of both windows, ms.
constexpr int kOptionsDelayMs = 200;
} // namespace

void ResetAllDegits(Form1& panel)
{
    for (int n = 1; n <= Form1::kCells; ++n)
        panel.resetCell(n, false);
}

void SetBuiltInDefaults(Form1& panel)
{
    panel.useOneBuiltInPicture();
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

namespace {
// How often and how long the placing of the windows is watched, ms.
constexpr int kSettleTickMs = 100;
constexpr int kSettleTicks = 30;
// Ticks both windows must show where they were put before they are taken
// as placed: a window manager moves a window soon after it maps, not at once.
constexpr int kSettledTicks = 5;

// Once both windows are on the screen: where the windowing system put either
// elsewhere than asked (a compositor that places X11 windows itself), or
// either cannot be whole on the screen, the two go into one window as on
// Wayland itself, scaled down where they must; otherwise, with their frames
// now known, the panel moves off the console, or where the screen has no room
// for that the console is kept above it.
void settleWindows(Form1& panel, frmCtl& console)
{
    struct Watch {
        QPointer<Form1> panel;
        QPointer<frmCtl> console;
        QPoint panelAsked;
        QPoint consoleAsked;
        int ticks = 0;
        int settled = 0;
    };
    auto watch = std::make_shared<Watch>(Watch { &panel, &console, panel.pos(), console.pos() });
    auto* timer = new QTimer(&console);
    timer->setInterval(kSettleTickMs);
    QObject::connect(timer, &QTimer::timeout, timer, [watch, timer] {
        const auto done = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        Watch& w = *watch;
        const auto exposed = [](QWidget* window) {
            return window && window->isWindow() && window->windowHandle()
                && window->windowHandle()->isExposed();
        };
        if (!w.panel || !w.console || !w.panel->isWindow() || ++w.ticks > kSettleTicks) {
            done();
            return;
        }
        if (!exposed(w.panel) || !exposed(w.console))
            return;
        const auto join = [&w, &done] {
            done();
            WindowPlacement::setPositionsIgnored();
            auto* joined = new JoinedWindow(*w.panel, *w.console);
            w.panel->move(w.panelAsked);
            w.console->move(w.consoleAsked);
            joined->show();
        };
        if (WindowPlacement::placedElsewhere(w.panelAsked, w.panel->pos())
            || WindowPlacement::placedElsewhere(w.consoleAsked, w.console->pos())) {
            join();
            return;
        }
        if (++w.settled < kSettledTicks)
            return;
        const QScreen* screen = w.console->screen();
        if (!screen) {
            done();
            return;
        }
        const WindowPlacement::Arranged arranged = WindowPlacement::arrange(
            screen->availableGeometry(), w.panel->frameGeometry(), w.console->frameGeometry());
        // A window larger than the screen: both in one, scaled down to fit.
        if (!arranged.fits) {
            join();
            return;
        }
        done();
        if (arranged.panel != w.panel->pos())
            w.panel->move(arranged.panel);
        if (arranged.console != w.console->pos())
            w.console->move(arranged.console);
        if (arranged.consoleOnTop) {
            // A window manager keeps a window above the one it is transient for.
            w.console->windowHandle()->setTransientParent(w.panel->windowHandle());
            w.console->raise();
        }
    });
    timer->start();
}
} // namespace

Form1& run()
{
    // Message boxes, menus and tips too, whatever the desktop's theme.
    QApplication::setPalette(DesignedStyle::designedPalette());
    QToolTip::setPalette(DesignedStyle::designedPalette());
    AccessibleNames::installInterfaces();
    DialogFocus::install();
    auto* panel = new Form1;
    startUpMark("panel");
    appWindows().panel = panel;
    Form_Load(*panel);
    panel->show();
    panel->window()->show(); // the window holding both, where there is one
    startUpMark("panel-shown");
    if (WindowPlacement::positionsApply())
        settleWindows(*panel, consoleWindow());
    // The options dialog is built once both windows have drawn, so that it
    // opens at once when asked for.
    QTimer::singleShot(kOptionsDelayMs, [] { optionsWindow(); });
    return *panel;
}

} // namespace StartUp
