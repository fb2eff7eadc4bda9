// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/tickets/TicketPluginFormat.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QStringList>

class QPainter;

// Draws a parsed ticket plugin for one stop. The ticket's top-left corner is
// at the painter's origin; everything outside the ticket is left alone. With
// shown, the texts drawn on the ticket (barcode captions too) are appended to
// it in the order drawn, each on one line.
void drawTicket(QPainter& painter, const TicketPluginData& plugin, const TicketFields& fields,
    QStringList* shown = nullptr);

// Where one line of horizontal text goes in its box: the start of its
// baseline and the horizontal squeeze (1 = none).
struct LinePlacement {
    QPointF origin;
    double scaleX = 1;
};

struct TextMetrics {
    double ascent = 0; // px
    double descent = 0; // px
    double step = 0; // px from one baseline to the next
};

// Line index of count lines, advance px wide before any squeeze.
LinePlacement placeTextLine(const QRectF& box, Qt::Alignment hAlign, Qt::Alignment vAlign, bool shrink,
    const TextMetrics& metrics, double advance, int index, int count);

// Vertical text: columns run from right to left, characters from top to
// bottom. The centre of the first character's cell of column index, and the
// vertical squeeze of that column (1 = none); each cell is size * scaleY tall.
struct ColumnPlacement {
    QPointF firstCentre;
    double scaleY = 1;
};

ColumnPlacement placeTextColumn(const QRectF& box, Qt::Alignment hAlign, Qt::Alignment vAlign, bool shrink,
    double size, double spacing, double columnStep, int characters, int index, int count);

// The part of text that fits the ticket's remaining text budget (see
// TicketFormat::kTextBudget), which it then spends: each character costs its
// size in px, twice that when bold.
QString spendTextBudget(const QString& text, int size, int weight, double& budget);

// The centre line of a horizontal or vertical stroke lineWidth px wide, moved
// so that the stroke covers the pixels right of and below the given
// coordinates: whole-number coordinates then give crisp lines. Other lines are
// returned unchanged.
QLineF crispLine(const QLineF& line, double lineWidth);
