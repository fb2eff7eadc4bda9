// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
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

// The space between two spans of one axis, negative where they overlap.
int apart(int at, int length, int otherAt, int otherLength)
{
    return std::max(otherAt - (at + length), at - (otherAt + otherLength));
}

struct Spans {
    int panel;
    int console;
};

// One after the other along an axis: the console first only where it starts
// before the panel.
Spans inLine(int panelAt, int panelLength, int consoleAt, int consoleLength, int gap)
{
    if (consoleAt < panelAt)
        return { consoleLength + gap, 0 };
    return { 0, panelLength + gap };
}

// Across the axis: the console's offset from the panel, kept within the longer
// of the two.
Spans across(int panelAt, int panelLength, int consoleAt, int consoleLength)
{
    const int slack = panelLength - consoleLength;
    const int offset = std::clamp(consoleAt - panelAt, std::min(0, slack), std::max(0, slack));
    return { std::max(0, -offset), std::max(0, offset) };
}

Joined joinedAlong(bool stacked, const QRect& p, const QRect& c, int gap)
{
    if (stacked) {
        const Spans y = inLine(p.y(), p.height(), c.y(), c.height(), gap);
        const Spans x = across(p.x(), p.width(), c.x(), c.width());
        return { { x.panel, y.panel }, { x.console, y.console },
            { std::max(p.width(), c.width()), p.height() + gap + c.height() } };
    }
    const Spans x = inLine(p.x(), p.width(), c.x(), c.width(), gap);
    const Spans y = across(p.y(), p.height(), c.y(), c.height());
    return { { x.panel, y.panel }, { x.console, y.console },
        { p.width() + gap + c.width(), std::max(p.height(), c.height()) } };
}

bool fits(const QSize& size, const QSize& room)
{
    return size.width() <= room.width() && size.height() <= room.height();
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

Joined joined(const QRect& panel, const QRect& console, int gap, const QSize& room)
{
    const bool stacked = apart(panel.y(), panel.height(), console.y(), console.height())
        >= apart(panel.x(), panel.width(), console.x(), console.width());
    Joined placed = joinedAlong(stacked, panel, console, gap);
    if (fits(placed.size, room))
        return placed;
    Joined other = joinedAlong(!stacked, panel, console, gap);
    if (fits(other.size, room))
        return other;
    const auto scaleFor = [&room](const QSize& size) {
        return std::min({ 1.0, double(room.width()) / size.width(), double(room.height()) / size.height() });
    };
    placed.scale = scaleFor(placed.size);
    other.scale = scaleFor(other.size);
    return other.scale > placed.scale ? other : placed;
}

Arranged arrange(const QRect& area, const QRect& panel, const QRect& console)
{
    const auto onto = [&area](const QRect& r) {
        return QPoint(clampInto(r.x(), r.width(), area.x(), area.x() + area.width()),
            clampInto(r.y(), r.height(), area.y(), area.y() + area.height()));
    };
    const auto fitsArea
        = [&area](const QRect& r) { return r.width() <= area.width() && r.height() <= area.height(); };
    Arranged placed { onto(panel), onto(console), false, fitsArea(panel) && fitsArea(console) };
    const QRect c(placed.console, console.size());
    QRect p(placed.panel, panel.size());
    if (!p.intersects(c))
        return placed;
    // Beside the console on each of its four sides, as near the place given
    // as that side allows.
    const QPoint beside[] = {
        { c.left() - p.width(), p.y() },
        { c.right() + 1, p.y() },
        { p.x(), c.top() - p.height() },
        { p.x(), c.bottom() + 1 },
    };
    std::optional<QPoint> best;
    qint64 bestDistance = 0;
    for (const QPoint& at : beside) {
        const QRect candidate(onto(QRect(at, p.size())), p.size());
        if (candidate.intersects(c) || !area.contains(candidate))
            continue;
        const QPoint d = candidate.topLeft() - placed.panel;
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (!best || distance < bestDistance) {
            best = candidate.topLeft();
            bestDistance = distance;
        }
    }
    if (best)
        placed.panel = *best;
    else
        placed.consoleOnTop = true;
    return placed;
}

bool placedElsewhere(const QPoint& asked, const QPoint& got)
{
    // More than a title bar and a border: the frame a window manager adds may
    // shift the window by that much.
    constexpr int kFrame = 64;
    return std::abs(asked.x() - got.x()) > kFrame || std::abs(asked.y() - got.y()) > kFrame;
}

namespace {
bool positionsIgnored = false;
}

bool positionsApply()
{
    return !positionsIgnored && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setPositionsIgnored()
{
    positionsIgnored = true;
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
