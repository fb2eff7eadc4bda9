// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/JoinedWindow.h"

#include "windows/DesignedStyle.h"
#include "windows/Form1.h"
#include "windows/WindowPlacement.h"
#include "windows/frmCtl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>

JoinedWindow::JoinedWindow(Form1& panel, frmCtl& console)
    : QWidget(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMinimizeButtonHint)
    , panelPart_ { &panel, panel.pos(), std::nullopt }
    , consolePart_ { &console, console.pos(), std::nullopt }
{
    setObjectName(QStringLiteral("JoinedWindow"));
    // The panel's caption, which the console's load step gives it.
    setWindowTitle(panel.windowTitle());
    setWindowIcon(panel.windowIcon());
    // The grey round the panel's rounded corners and between the two.
    setPalette(DesignedStyle::designedPalette());
    setAutoFillBackground(true);
    // Children keep their own positions and sizes, and show with this window.
    panel.setParent(this, Qt::Widget);
    console.setParent(this, Qt::Widget);
    panel.show();
    console.show();
    panel.installEventFilter(this);
    console.installEventFilter(this);
}

void JoinedWindow::Part::takeNewPosition()
{
    if (widget->pos() != placed)
        at = widget->pos();
}

void JoinedWindow::arrange()
{
    arranging_ = true;
    panelPart_.takeNewPosition();
    consolePart_.takeNewPosition();
    const QScreen* on = screen();
    const QSize room = on ? on->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const WindowPlacement::Joined joined
        = WindowPlacement::joined(QRect(panelPart_.at, panelPart_.widget->size()),
            QRect(consolePart_.at, consolePart_.widget->size()), kGap, room);
    panelPart_.placed = joined.panel;
    consolePart_.placed = joined.console;
    panelPart_.widget->move(joined.panel);
    consolePart_.widget->move(joined.console);
    setFixedSize(joined.size);
    arranging_ = false;
}

void JoinedWindow::setVisible(bool visible)
{
    if (visible)
        arrange();
    QWidget::setVisible(visible);
}

bool JoinedWindow::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        arrange();
        return true;
    }
    return QWidget::event(event);
}

bool JoinedWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panelPart_.widget && event->type() == QEvent::WindowTitleChange)
        setWindowTitle(panelPart_.widget->windowTitle());
    // Arranged once the program has done moving: the settings give a position
    // in two steps, x then y.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && !arranging_
        && (watched == panelPart_.widget || watched == consolePart_.widget))
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    return false;
}

void JoinedWindow::closeEvent(QCloseEvent* event)
{
    // The console asks whether to quit, as its own close box does.
    QCloseEvent asked;
    QCoreApplication::sendEvent(consolePart_.widget, &asked);
    event->setAccepted(asked.isAccepted());
}
