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
namespace {
qint64 areaOf(const QRect& r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// The shortest move that puts the range [from, from + length) inside [low,
// high); one longer than the range starts at low, so its title bar shows.
int clampInto(int from, int length, int low, int high)
{
    return std::max(low, std::min(from, high - length));
}
} // namespace

QPoint restoredPosition(const QRect& frame, std::span<const QRect> available, QPoint fallback)
{
    if (available.empty())
        return frame.topLeft();
    qint64 shown = 0;
    const QRect* best = nullptr;
    qint64 bestShown = 0;
    for (const QRect& area : available) {
        const qint64 part = areaOf(area.intersected(frame));
        shown += part;
        if (part > bestShown) {
            best = &area;
            bestShown = part;
        }
    }
    if (!best || shown * 4 < areaOf(frame))
        return fallback;
    return { clampInto(frame.x(), frame.width(), best->x(), best->x() + best->width()),
        clampInto(frame.y(), frame.height(), best->y(), best->y() + best->height()) };
}

QPoint panelCorner(const QRect& screen)
{
    return screen.topLeft();
}

QPoint consoleCorner(const QRect& screen, const QSize& frame)
{
    return { screen.x() + screen.width() - frame.width(), screen.y() + screen.height() - frame.height() };
}

bool positionsApply()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void keepReachable(QWidget& window, Corner corner)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary || !positionsApply())
        return;
    std::vector<QRect> available;
    for (const QScreen* screen : QGuiApplication::screens())
        available.push_back(screen->availableGeometry());
    // The corner against the whole screen, as the first start places it.
    const QSize size = window.frameGeometry().size();
    const QRect screen = primary->geometry();
    const QPoint fallback = corner == Corner::TopLeft ? panelCorner(screen) : consoleCorner(screen, size);
    const QPoint to = restoredPosition(QRect(window.pos(), size), available, fallback);
    if (to != window.pos())
        window.move(to);
}

} // namespace WindowPlacement
