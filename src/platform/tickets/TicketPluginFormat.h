// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/tickets/TicketPlugin.h"

#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The ".4SP" ticket plugin: a UTF-8 JSON document that describes a ticket. It
// is data only; docs/ticket-plugins.md is the reference for authors.

namespace TicketFormat {
inline constexpr auto kFormatTag = "FD40-ticket";
inline constexpr int kVersion = 1;

// Bounds that keep a damaged or hostile file from costing time or memory.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;
inline constexpr int kMaxNesting = 16;
inline constexpr int kMaxElements = 500;
inline constexpr int kMaxBarcodes = 16;
inline constexpr int kMaxCompanies = 64;
inline constexpr int kMaxCompanyChars = 64;
inline constexpr int kMaxNotesChars = 16384;
inline constexpr int kMaxTextChars = 512;
inline constexpr int kMaxFaceChars = 64;
inline constexpr double kMinSize = 1; // px: ticket, element boxes, font sizes
inline constexpr double kMaxSize = 2000; // px
inline constexpr double kMaxOffset = 2000; // px: positions lie in -2000..2000
inline constexpr double kMaxLineWidth = 100; // px
// Text drawn on one ticket, in px of character size summed over the
// characters (bold counts twice): large glyphs are drawn as outlines and cost
// time in proportion. A real ticket spends 1000..3000; text beyond the budget
// is left out, so that no plugin and no stop name makes a step slow.
inline constexpr double kTextBudget = 30000;
// Area of lines, frames and barcodes on one ticket, px² of their bounds on
// the ticket: ten full tickets of the largest size. Shapes beyond it are left
// out.
inline constexpr double kShapeBudget = 40e6;
} // namespace TicketFormat

// The values a ticket is drawn for.
struct TicketFields {
    QString stopName;
    QString dateText; // mm-dd-yyyy or yyyy/mm/dd
    QString timeText; // hh:mm:ss
    qint32 routeNumber = 0;
    qint16 ticketNumber = 0;
    qint16 stopNumber = 0;
    QString company; // empty when none is chosen
};

// A text with placeholders such as "{ticket}" or "{month:02}", split once at
// load time.
struct TicketTemplate {
    enum class Field {
        Literal,
        StopName,
        Date,
        Time,
        Route,
        Ticket,
        Stop,
        Company,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second
    };
    struct Piece {
        Field field = Field::Literal;
        QString literal;
        int width = 0; // pad to this many characters
        bool zeros = false; // pad with "0" after the sign, else with spaces in front
    };
    std::vector<Piece> pieces;

    QString expand(const TicketFields& fields) const;
};

// Parses a template; nullopt (with a reason) for an unknown placeholder, a
// stray brace or a width on a text field.
std::optional<TicketTemplate> parseTicketTemplate(const QString& text, QString* error = nullptr);

struct TicketElement {
    enum class Kind { Text, Line, Rect, Ellipse, Barcode };
    Kind kind = Kind::Text;
    QRectF box; // everything but lines
    QLineF line; // lines
    TicketTemplate text; // text, or the barcode's data
    QColor color = Qt::black;
    QColor fill; // rect and ellipse; invalid = none
    double lineWidth = 1; // px; 0 = no outline
    Qt::PenStyle penStyle = Qt::SolidLine;
    double radius = 0; // px, rounded rect corners

    // Text and the barcode's readable line.
    QString face; // the installed face, after substitution
    int size = 12; // px
    int weight = 400; // 100..900
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignVCenter;
    bool vertical = false;
    bool shrink = true; // squeeze a line that is longer than its box
    double spacing = 0; // px between characters
    double lineHeight = 1.2; // times the size, between lines or columns

    // Barcodes.
    int symbology = 0; // zint's number
    bool showText = false;
};

struct TicketPluginData {
    PlgInfo info;
    QString notes;
    QStringList companies;
    QColor paper = Qt::white;
    std::vector<TicketElement> elements;
};

// nullopt when the document is not a valid plugin; error then says why, with
// the JSON path of the fault ("elements[3].size: ...").
std::optional<TicketPluginData> parseTicketPlugin(const QByteArray& document, QString* error = nullptr);
