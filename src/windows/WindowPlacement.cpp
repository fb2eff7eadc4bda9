// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace WindowPlacement {

QPoint restoredPosition(const QRect& frame, std::span<const QRect> available, QPoint fallback)
{
    if (available.empty())
        return frame.topLeft();
    const bool shown = std::any_of(
        available.begin(), available.end(), [&frame](const QRect& area) { return area.intersects(frame); });
    return shown ? frame.topLeft() : fallback;
}

QPoint panelCorner(const QRect& screen)
{
    return screen.topLeft();
}

QPoint consoleCorner(const QRect& screen, const QSize& frame)
{
    return { screen.x() + screen.width() - frame.width(), screen.y() + screen.height() - frame.height() };
}

void keepReachable(QWidget& window, Corner corner)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    std::vector<QRect> available;
    for (const QScreen* screen : QGuiApplication::screens())
        available.push_back(screen->availableGeometry());
    // Outer sizes against the whole screen, as the first start places them.
    const QSize size = window.frameGeometry().size();
    const QRect screen = primary->geometry();
    const QPoint fallback = corner == Corner::TopLeft ? panelCorner(screen) : consoleCorner(screen, size);
    const QPoint to = restoredPosition(QRect(window.pos(), size), available, fallback);
    if (to != window.pos())
        window.move(to);
}

} // namespace WindowPlacement
