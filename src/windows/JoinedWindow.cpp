// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/JoinedWindow.h"

#include "windows/DesignedStyle.h"
#include "windows/Form1.h"
#include "windows/WindowPlacement.h"
#include "windows/frmCtl.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>

#include <cmath>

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
    // The title bar and borders, once the window has them, take room too.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize();
    const QSize room = on ? on->availableGeometry().size() - frame : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const WindowPlacement::Joined joined
        = WindowPlacement::joined(QRect(panelPart_.at, panelPart_.widget->size()),
            QRect(consolePart_.at, consolePart_.widget->size()), kGap, room);
    if (joined.scale < 1 && !view_)
        embed();
    panelPart_.placed = joined.panel;
    consolePart_.placed = joined.console;
    panelPart_.widget->move(joined.panel);
    consolePart_.widget->move(joined.console);
    scale_ = joined.scale;
    if (view_) {
        const QSize shown(
            int(std::floor(joined.size.width() * scale_)), int(std::floor(joined.size.height() * scale_)));
        scene_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(joined.size)));
        view_->setTransform(QTransform::fromScale(scale_, scale_));
        view_->setFixedSize(shown);
        setFixedSize(shown);
    } else {
        setFixedSize(joined.size);
    }
    arranging_ = false;
}

void JoinedWindow::embed()
{
    scene_ = new QGraphicsScene(this);
    scene_->setBackgroundBrush(palette().window());
    view_ = new QGraphicsView(scene_, this);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setRenderHints(
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    view_->move(0, 0);
    for (Part* part : { &panelPart_, &consolePart_ }) {
        QWidget* widget = part->widget;
        const QPoint at = widget->pos();
        // A window of its own again, then a part of the scene; the dialogs,
        // menus and lists it opens stay windows of their own, unscaled.
        widget->setParent(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget);
        widget->move(at);
        QGraphicsProxyWidget* proxy = scene_->addWidget(widget);
        widget->show();
        // Keys go to the console, as in a window of its own.
        if (widget == consolePart_.widget)
            scene_->setFocusItem(proxy);
    }
    setFocusProxy(view_);
    view_->show();
    view_->setFocus();
}

void JoinedWindow::setVisible(bool visible)
{
    if (visible)
        arrange();
    QWidget::setVisible(visible);
    // Again once its frame is known.
    if (visible)
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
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
