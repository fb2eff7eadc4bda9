// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ChimeiSurfaces.h"

#include "controls/ChimeiLayout.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

// Paints the two surfaces of the display. ChimeiColumn keeps its dots in an image of exactly the
// widget's size, so drawing a dot and painting it are separate steps, and any change of size or
// background wipes the dots. ChimeiFrame paints the border itself and leaves the inside to its
// viewport, a child widget that fills itself from its palette and clips whatever is placed in it.
QColor colorFromBgr(qint32 color)
{
    // Red is the low byte: 0x0000BEFF gives red 255, green 190, blue 0.
    const auto c = static_cast<quint32>(color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

ChimeiColumn::ChimeiColumn(QWidget* parent)
    : QWidget(parent)
    , foreRgb_(colorFromBgr(foreColor_).rgb())
{
    // The image covers the whole widget and is opaque, so Qt need not erase anything first; this
    // avoids flicker while scrolling.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resetHeight(ChimeiLayout::kColumnHeight);
}

void ChimeiColumn::setBackColor(qint32 color)
{
    backColor_ = color;
    clear();
}

void ChimeiColumn::setForeColor(qint32 color)
{
    foreColor_ = color;
    foreRgb_ = colorFromBgr(color).rgb();
}

void ChimeiColumn::clear()
{
    image_.fill(colorFromBgr(backColor_));
    update();
}

void ChimeiColumn::resetHeight(int height)
{
    // A hidden widget gets its resize event only when shown, so the image is
    // made here.
    const QSize size(ChimeiLayout::kColumnWidth, std::max(1, height));
    // A new QImage holds undefined pixels until clear() fills it. It is replaced before resize()
    // so that resizeEvent finds matching sizes and leaves it alone.
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_RGB32);
    resize(size);
    clear();
}

void ChimeiColumn::setDot(int x, int y)
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return;
    // Format_RGB32 stores one QRgb per pixel, which makes the cast valid; the bounds check above
    // must stay, since scanLine gives a raw pointer.
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = foreRgb_;
}

bool ChimeiColumn::isLit(int x, int y) const
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return false;
    // Compares with the current drawing colour, so dots drawn before a colour change no longer
    // count as lit, and a background of the same colour counts everywhere.
    return image_.pixel(x, y) == foreRgb_;
}

void ChimeiColumn::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
}

void ChimeiColumn::resizeEvent(QResizeEvent*)
{
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        clear();
    }
}

ChimeiFrame::ChimeiFrame(QWidget* parent)
    : QWidget(parent)
    , viewport_(new QWidget(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    viewport_->setObjectName(QStringLiteral("viewport"));
    viewport_->setAutoFillBackground(true);
    setBackColor(backColor_);
    // With the 2 px border this leaves 33 x 192 px inside, the full height of a standing name but
    // 4 px less than the column's width.
    setFrameSize(37, 196);
}

void ChimeiFrame::setFrameSize(int width, int height)
{
    resize(width, height);
    placeViewport();
}

void ChimeiFrame::setAppearance(qint16 appearance)
{
    // Any value but 0 is kept as 1, so borderWidth() and paintEvent see just two cases.
    appearance_ = appearance == 0 ? 0 : 1;
    placeViewport();
    update();
}

void ChimeiFrame::setBackColor(qint32 color)
{
    backColor_ = color;
    QPalette pal = viewport_->palette();
    pal.setColor(QPalette::Window, colorFromBgr(color));
    viewport_->setPalette(pal);
    update();
}

void ChimeiFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), colorFromBgr(backColor_));
    if (appearance_ == 0) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, w - 1, h - 1);
        return;
    }
    // Sunken edge: shadow over highlight outside, dark shadow over light inside.
    const auto edge = [&](int inset, QColor topLeft, QColor bottomRight) {
        const int r = w - 1 - inset;
        const int b = h - 1 - inset;
        p.setPen(topLeft);
        p.drawLine(inset, inset, r - 1, inset);
        p.drawLine(inset, inset, inset, b - 1);
        p.setPen(bottomRight);
        p.drawLine(inset, b, r, b);
        p.drawLine(r, inset, r, b);
    };
    edge(0, QColor(128, 128, 128), QColor(255, 255, 255));
    edge(1, QColor(64, 64, 64), QColor(212, 208, 200));
}

void ChimeiFrame::resizeEvent(QResizeEvent*)
{
    placeViewport();
}

void ChimeiFrame::placeViewport()
{
    const int b = borderWidth();
    viewport_->setGeometry(b, b, std::max(0, width() - 2 * b), std::max(0, height() - 2 * b));
}
