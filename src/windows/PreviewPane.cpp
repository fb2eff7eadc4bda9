// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PreviewPane.h"

#include "controls/ControlAccessibility.h"
#include "platform/gui/ColorRef.h"
#include "windows/ConsoleControls.h"
#include "windows/ConsoleLayout.h"
#include "windows/ConsoleStyle.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

// Keeps a ticket picture in an off-screen image, shows it in a widget and builds the small pane
// around it. Drawing code paints into the image through the reference it is handed, and the paint
// handler copies the image to the screen, so pixels changed from outside appear after an update()
// call. The ticket's text is held beside the pixels and reaches assistive technology through the
// factory function. Mouse presses and the menu key leave as one signal, and its receiver decides
// what they open.
SeirikenPreview::SeirikenPreview(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer erases the background first, so paintEvent has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPictureSize(ConsoleLayout::kPicSeirikenPrev.width(), ConsoleLayout::kPicSeirikenPrev.height());
}

void SeirikenPreview::setPictureSize(int width, int height)
{
    // An empty size would give a null image that nothing can paint into; 0 x 200 becomes 1 x 200.
    const QSize size(std::max(width, 1), std::max(height, 1));
    image_ = QImage(size, QImage::Format_RGB32);
    // The pixels of a new QImage are uninitialised until filled.
    image_.fill(kBackground);
    resize(size);
    update();
}

void SeirikenPreview::clear()
{
    image_.fill(kBackground);
    update();
    // Goes through the setter so that the loss of the text is announced as a change.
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
    // The cast comes first, so a null object stops here before its meta object is read.
    if (!preview || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    // A picture, whose text is what the ticket shows.
    return new ControlAccessibility::ShownText(
        preview, QAccessible::Graphic, [preview] { return preview->ticketText(); });
}

void SeirikenPreview::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Covers whatever part of the exposed area the image does not reach.
    painter.fillRect(event->rect(), QColor(kBackground));
    painter.drawImage(QPoint(0, 0), image_);
}

void SeirikenPreview::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), event->globalPosition().toPoint());
    event->accept();
}

// A right click has already sent mouseDown as a press, so a context event caused by the mouse
// emits nothing; otherwise one click would ask for the menu twice.
void SeirikenPreview::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu key and Shift+F10 open the menu as the right button does.
    if (event->reason() == QContextMenuEvent::Keyboard)
        emit mouseDown(Qt::RightButton, mapToGlobal(rect().center()));
    event->accept();
}

void buildPreviewPane(ConsoleControls& ui)
{
    auto* heading = new QLabel(QStringLiteral("整理券プレビュー"), ui.console);
    heading->setObjectName(QStringLiteral("Label4"));
    heading->setGeometry(ConsoleLayout::kLabel4);
    ConsoleStyle::paint(heading, QPalette::WindowText, rgbFromBgr(0xFFFFFF));
    ui.Label4 = heading;

    ui.picSeirikenPrev = new SeirikenPreview(ui.console);
    ui.picSeirikenPrev->setObjectName(QStringLiteral("picSeirikenPrev"));
    // Position only: the constructor has already given the box its size.
    ui.picSeirikenPrev->move(ConsoleLayout::kPicSeirikenPrev.topLeft());

    ui.Combo1 = new QComboBox(ui.console);
    ui.Combo1->setObjectName(QStringLiteral("Combo1"));
    ui.Combo1->setGeometry(ConsoleLayout::kCombo1);

    ui.MnuHide = new QMenu(QStringLiteral("MnuHide"), ui.console);
    ui.MnuHide->setObjectName(QStringLiteral("MnuHide"));
    ui.MnuHideCopy = ui.MnuHide->addAction(QStringLiteral("コピー(&C)"));
    ui.MnuHideCopy->setObjectName(QStringLiteral("MnuHideCopy"));
}
