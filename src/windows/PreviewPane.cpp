// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PreviewPane.h"

#include "controls/ControlAccessibility.h"
#include "platform/gui/ColorRef.h"
#include "windows/ConsoleLayout.h"
#include "windows/ConsoleStyle.h"
#include "windows/frmCtl.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

SeirikenPreview::SeirikenPreview(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPictureSize(ConsoleLayout::kPicSeirikenPrev.width(), ConsoleLayout::kPicSeirikenPrev.height());
}

void SeirikenPreview::setPictureSize(int width, int height)
{
    const QSize size(std::max(width, 1), std::max(height, 1));
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(kBackground);
    resize(size);
    update();
}

void SeirikenPreview::clear()
{
    image_.fill(kBackground);
    update();
    setTicketText({});
}

void SeirikenPreview::setTicketText(const QString& text)
{
    const QString before = ticketText_;
    ticketText_ = text;
    ControlAccessibility::textChanged(this, before, ticketText_);
}

QAccessibleInterface* previewAccessible(const QString& className, QObject* object)
{
    auto* preview = qobject_cast<SeirikenPreview*>(object);
    if (!preview || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // A picture, whose text is what the ticket shows.
    return new ControlAccessibility::ShownText(
        preview, QAccessible::Graphic, [preview] { return preview->ticketText(); });
}

void SeirikenPreview::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(kBackground));
    painter.drawImage(QPoint(0, 0), image_);
}

void SeirikenPreview::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->globalPosition().toPoint());
    event->accept();
}

void SeirikenPreview::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key and Shift+F10 open the menu as the right button does.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit mouseDown(Qt::RightButton, mapToGlobal(rect().center()));
    event->accept();
}

void buildPreviewPane(frmCtl& console)
{
    auto* heading = new QLabel(QStringLiteral("整理券プレビュー"), &console);
    heading->setObjectName(QStringLiteral("Label4"));
    heading->setGeometry(ConsoleLayout::kLabel4);
    ConsoleStyle::paint(heading, QPalette::WindowText, rgbFromBgr(0xFFFFFF));
    console.Label4 = heading;

    console.picSeirikenPrev = new SeirikenPreview(&console);
    console.picSeirikenPrev->setObjectName(QStringLiteral("picSeirikenPrev"));
    console.picSeirikenPrev->move(ConsoleLayout::kPicSeirikenPrev.topLeft());

    console.Combo1 = new QComboBox(&console);
    console.Combo1->setObjectName(QStringLiteral("Combo1"));
    console.Combo1->setGeometry(ConsoleLayout::kCombo1);

    console.MnuHide = new QMenu(QStringLiteral("MnuHide"), &console);
    console.MnuHide->setObjectName(QStringLiteral("MnuHide"));
    console.MnuHideCopy = console.MnuHide->addAction(QStringLiteral("コピー(&C)"));
    console.MnuHideCopy->setObjectName(QStringLiteral("MnuHideCopy"));
}
