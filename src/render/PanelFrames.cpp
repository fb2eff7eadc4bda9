// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PanelFrames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace {
qreal scaleOf(const QWidget& window)
{
    return window.devicePixelRatioF();
}

QSize deviceSize(const QWidget& window)
{
    return (QSizeF(window.size()) * scaleOf(window)).toSize();
}
} // namespace

PanelFrames::PanelFrames(std::vector<QWidget*> windows)
{
    int width = 0;
    int height = 0;
    for (QWidget* w : windows) {
        width = std::max(width, deviceSize(*w).width());
        height += deviceSize(*w).height();
    }
    int y = 0;
    for (QWidget* w : windows) {
        const QSize size = deviceSize(*w);
        windows_.push_back({ w, QPoint((width - size.width()) / 2, y) });
        y += size.height();
    }
    QCoreApplication::instance()->installEventFilter(this);
    frame_ = QImage(width, height, QImage::Format_RGB32);
    frame_.fill(Qt::black);
}

PanelFrames::~PanelFrames() = default;

bool PanelFrames::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever is painted into a window's backing store changes the picture.
    if (!drawing_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        for (const Window& w : windows_)
            if (w.widget == window)
                dirty_ = true;
    }
    return QObject::eventFilter(watched, event);
}

QImage PanelFrames::picture(QWidget& window) const
{
    QImage image;
    if (QScreen* screen = window.screen())
        image = screen->grabWindow(window.winId()).toImage();
    if (image.isNull() || image.size() != deviceSize(window))
        image = window.grab().toImage();
    image = image.convertToFormat(QImage::Format_RGB32);
    // Its device pixels as they are, one to one into the frame.
    image.setDevicePixelRatio(1);
    // Beyond the window's shape is what lies behind it: black here.
    if (!window.mask().isEmpty()) {
        QImage shaped(image.size(), QImage::Format_RGB32);
        shaped.fill(Qt::black);
        QPainter p(&shaped);
        p.scale(scaleOf(window), scaleOf(window));
        p.setClipRegion(window.mask());
        p.resetTransform();
        p.drawImage(0, 0, image);
        p.end();
        image = shaped;
    }
    return image;
}

void PanelFrames::draw()
{
    drawing_ = true;
    QPainter p(&frame_);
    for (const Window& w : windows_)
        if (w.widget)
            p.drawImage(w.at, picture(*w.widget));
    drawing_ = false;
}

const QImage& PanelFrames::capture()
{
    // The updates the windows asked for are painted now into their backing
    // stores, as the event loop does at its next turn.
    QCoreApplication::sendPostedEvents();
    if (dirty_) {
        dirty_ = false;
        draw();
        ++drawn_;
    } else {
        ++reused_;
    }
    return frame_;
}
