// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tickets/TicketRenderer.h"

#include "platform/tickets/Barcode.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {
// Upright forms for vertical text, used where the face has them.
constexpr std::array<std::pair<char16_t, char16_t>, 9> kVerticalForms { {
    { u'ー', u'｜' },
    { u'－', u'｜' },
    { u'―', u'｜' },
    { u'（', u'︵' },
    { u'）', u'︶' },
    { u'「', u'﹁' },
    { u'」', u'﹂' },
    { u'、', u'︑' },
    { u'。', u'︒' },
} };

QFont fontOf(const TicketElement& e)
{
    QFont font(e.face);
    font.setPixelSize(e.size);
    font.setWeight(static_cast<QFont::Weight>(e.weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Vertical text is drawn one glyph at a time and adds the spacing to its cell pitch itself, so
    // the font must not carry it as well.
    if (e.spacing != 0 && !e.vertical)
        font.setLetterSpacing(QFont::AbsoluteSpacing, e.spacing);
    return font;
}

bool hasBoldCut(const QString& family)
{
    static QHash<QString, bool> known;
    auto it = known.constFind(family);
    if (it != known.constEnd())
        return *it;
    bool bold = false;
    for (const QString& style : QFontDatabase::styles(family))
        bold = bold || QFontDatabase::weight(family, style) >= QFont::DemiBold;
    known.insert(family, bold);
    return bold;
}

// Stroke width that thickens a face drawn at a weight it has no cut for (the
// IPA faces have only one): about 4 % of the size at bold.
double emboldening(const TicketElement& e, const QFont& font)
{
    // QFontInfo gives the family that was really matched, which may differ from the face asked
    // for. At size 30 and weight 700 without a bold cut the stroke is 30 * 300 / 7500 = 1.2 px.
    if (e.weight <= 500 || hasBoldCut(QFontInfo(font).family()))
        return 0;
    return e.size * (e.weight - 400) / 7500.0;
}

// Without emboldening the text takes the painter's current font and pen, so callers set both
// first. The outline branch uses only the font and color passed in.
void drawGlyphs(QPainter& painter, const QPointF& baseline, const QString& text, const QFont& font,
    const QColor& color, double embolden)
{
    if (embolden <= 0) {
        painter.drawText(baseline, text);
        return;
    }
    QPainterPath path;
    path.addText(baseline, font, text);
    painter.fillPath(path, color);
    painter.strokePath(path, QPen(color, embolden, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void drawHorizontalText(QPainter& painter, const TicketElement& e, const QString& text, const QRectF& box)
{
    const QFont font = fontOf(e);
    const QFontMetricsF fm(font, painter.device());
    const QStringList lines = text.split(QLatin1Char('\n'));
    const TextMetrics metrics { fm.ascent(), fm.descent(), e.size * e.lineHeight };
    const double embolden = emboldening(e, font);
    painter.setFont(font);
    painter.setPen(e.color);
    for (int i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still counts in index and count, so the lines after it
        // keep their places.
        if (lines[i].isEmpty())
            continue;
        // The font adds its spacing after the last character too. That tail is taken off so that
        // centred and right-aligned lines are placed by what is seen: four 10 px characters with
        // spacing 2 measure 48 and count as 46.
        const double advance = fm.horizontalAdvance(lines[i]) - (e.spacing != 0 ? e.spacing : 0);
        const LinePlacement at = placeTextLine(
            box, e.hAlign, e.vAlign, e.shrink, metrics, advance, i, static_cast<int>(lines.size()));
        // Moving to the origin before scaling keeps the start of the baseline fixed while the line
        // is squeezed; the other order would squeeze the origin's x as well.
        painter.save();
        painter.translate(at.origin);
        painter.scale(at.scaleX, 1);
        drawGlyphs(painter, QPointF(0, 0), lines[i], font, e.color, embolden);
        painter.restore();
    }
}

// Falls back to the character itself when it has no entry in the table or the face lacks the
// upright form.
QString verticalForm(QChar c, const QFontMetricsF& fm)
{
    for (const auto& [horizontal, vertical] : kVerticalForms)
        if (c.unicode() == horizontal && fm.inFont(QChar(vertical)))
            return QString(QChar(vertical));
    return QString(c);
}

void drawVerticalText(QPainter& painter, const TicketElement& e, const QString& text, const QRectF& box)
{
    const QFont font = fontOf(e);
    const QFontMetricsF fm(font, painter.device());
    const QStringList columns = text.split(QLatin1Char('\n'));
    painter.setFont(font);
    painter.setPen(e.color);
    const double size = e.size;
    const double embolden = emboldening(e, font);
    // Baseline of a glyph centred on its cell.
    const double baseline = (fm.ascent() - fm.descent()) / 2;
    for (int i = 0; i < columns.size(); ++i) {
        const QString& column = columns[i];
        const ColumnPlacement at = placeTextColumn(box, e.hAlign, e.vAlign, e.shrink, size, e.spacing,
            size * e.lineHeight, static_cast<int>(column.size()), i, static_cast<int>(columns.size()));
        for (int k = 0; k < column.size(); ++k) {
            // The pitch is squeezed along with the glyphs, to match the length placeTextColumn
            // worked out. Four characters of size 20 in a box 60 px high get scaleY 0.75 and stand
            // 15 px apart.
            const QPointF centre = at.firstCentre + QPointF(0, k * (size + e.spacing) * at.scaleY);
            painter.save();
            painter.translate(centre);
            painter.scale(1, at.scaleY);
            const QString glyph = verticalForm(column[k], fm);
            drawGlyphs(
                painter, QPointF(-fm.horizontalAdvance(glyph) / 2, baseline), glyph, font, e.color, embolden);
            painter.restore();
        }
    }
}

QPen strokeOf(const TicketElement& e)
{
    // Qt draws a pen of width 0 as a one-pixel line, so "no outline" needs NoPen.
    if (e.lineWidth <= 0)
        return Qt::NoPen;
    QPen pen(e.color, e.lineWidth, e.penStyle, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

void drawShape(QPainter& painter, const TicketElement& e)
{
    painter.setPen(strokeOf(e));
    painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
    // The stroke stays inside the box, so a frame at 0,0 is not cut in half.
    const double inset = std::min({ e.lineWidth / 2, e.box.width() / 2, e.box.height() / 2 });
    // Capping the inset at half the box keeps a thick stroke from turning the rectangle inside
    // out: a 10 x 4 box with a 6 px line is inset by 2, not 3.
    const QRectF r = e.box.adjusted(inset, inset, -inset, -inset);
    if (e.kind == TicketElement::Kind::Ellipse)
        painter.drawEllipse(r);
    else if (e.radius > 0)
        painter.drawRoundedRect(r, e.radius, e.radius);
    else
        painter.drawRect(r);
}

// Text as a listener has it: one line, without the breaks of the layout.
void keepShown(QStringList* shown, const QString& text, const QRectF& box, const QRectF& ticket)
{
    const QString line = text.simplified();
    // A box wholly off the ticket is clipped away, so its text is not reported as shown.
    if (shown && !line.isEmpty() && box.intersects(ticket))
        shown->append(line);
}

void drawBarcode(QPainter& painter, const TicketElement& e, const TicketFields& fields, double& budget,
    QStringList* shown, const QRectF& ticket)
{
    // When the data cannot be encoded, neither bars nor caption appear and no text budget is
    // spent.
    const auto shape = encodeBarcode(e.symbology, e.text.expand(fields));
    if (!shape)
        return;
    QRectF bars = e.box;
    QRectF band;
    if (e.showText) {
        // The caption takes a strip at the bottom of the box, 15 px for size 12. If that would
        // leave no height for the bars, the bars keep the whole box and the caption is dropped.
        const double bandHeight = std::ceil(e.size * 1.25);
        if (bandHeight < e.box.height()) {
            bars.setBottom(e.box.bottom() - bandHeight);
            band = QRectF(e.box.left(), bars.bottom(), e.box.width(), bandHeight);
        }
    }
    const QRectF area = barcodeArea(bars, *shape, isMatrixSymbology(e.symbology));
    drawBarcodeBars(painter, area, *shape, e.color);
    if (!band.isEmpty()) {
        // The caption keeps the element's face, horizontal alignment and shrink setting, and draws
        // on the same text budget as the ticket's other texts.
        TicketElement caption = e;
        caption.vAlign = Qt::AlignBottom;
        caption.spacing = 0;
        const QString text = spendTextBudget(shape->readable, e.size, e.weight, budget);
        drawHorizontalText(painter, caption, text, band);
        keepShown(shown, text, band, ticket);
    }
}
} // namespace

LinePlacement placeTextLine(const QRectF& box, Qt::Alignment hAlign, Qt::Alignment vAlign, bool shrink,
    const TextMetrics& m, double advance, int index, int count)
{
    LinePlacement at;
    // Lines are only ever squeezed, never stretched: 200 px of text in a 100 px box gets 0.5.
    // Without shrink a long line runs past the box.
    if (shrink && advance > box.width() && advance > 0)
        at.scaleX = box.width() / advance;
    const double width = advance * at.scaleX;
    // Only the gaps between baselines count as steps. Two lines with ascent 10, descent 3 and step
    // 14 make 27 px; centred in a 40 px box they start 6.5 px down, with baselines at 16.5 and
    // 30.5.
    const double blockHeight = (count - 1) * m.step + m.ascent + m.descent;
    double top = box.top();
    if (vAlign & Qt::AlignVCenter)
        top = box.top() + (box.height() - blockHeight) / 2;
    else if (vAlign & Qt::AlignBottom)
        top = box.bottom() - blockHeight;
    double x = box.left();
    if (hAlign & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    else if (hAlign & Qt::AlignRight)
        x = box.right() - width;
    at.origin = QPointF(x, top + m.ascent + index * m.step);
    return at;
}

ColumnPlacement placeTextColumn(const QRectF& box, Qt::Alignment hAlign, Qt::Alignment vAlign, bool shrink,
    double size, double spacing, double columnStep, int characters, int index, int count)
{
    ColumnPlacement at;
    // Spacing lies only between characters: four of size 20 with spacing 2 make 86 px. The max
    // keeps an empty column at length 0 instead of a negative one.
    const double length = characters * size + std::max(0, characters - 1) * spacing;
    if (shrink && length > box.height() && length > 0)
        at.scaleY = box.height() / length;
    const double blockWidth = (count - 1) * columnStep + size;
    // right is the right edge of the whole block of columns, from which later columns step
    // leftwards. Left alignment therefore puts it one block width in from the box's left edge.
    double right = box.right();
    if (hAlign & Qt::AlignHCenter)
        right = box.right() - (box.width() - blockWidth) / 2;
    else if (hAlign & Qt::AlignLeft)
        right = box.left() + blockWidth;
    // Each column is aligned by its own length, so centred columns of unequal length start at
    // different heights.
    const double height = length * at.scaleY;
    double top = box.top();
    if (vAlign & Qt::AlignVCenter)
        top = box.top() + (box.height() - height) / 2;
    else if (vAlign & Qt::AlignBottom)
        top = box.bottom() - height;
    at.firstCentre = QPointF(right - size / 2 - index * columnStep, top + size * at.scaleY / 2);
    return at;
}

QString spendTextBudget(const QString& text, int size, int weight, double& budget)
{
    // Sizes below 1 count as 1, which also keeps the division below from dividing by zero.
    const double perCharacter = std::max(1, size) * (weight > 500 ? 2.0 : 1.0);
    // Rounded down, so the budget is not overspent: with 100 left, bold text of size 12 costs 24 a
    // character, so 4 fit and 4 remain. A used-up budget gives an empty string.
    const auto affordable = static_cast<qsizetype>(std::max(0.0, budget) / perCharacter);
    const QString spent = text.left(affordable);
    budget -= static_cast<double>(spent.size()) * perCharacter;
    return spent;
}

QLineF crispLine(const QLineF& line, double lineWidth)
{
    // A 1 px line at y = 10 is moved to 10.5, so its stroke covers exactly 10 to 11 instead of
    // half of two pixel rows.
    const double half = lineWidth / 2;
    if (line.y1() == line.y2())
        return line.translated(0, half);
    if (line.x1() == line.x2())
        return line.translated(half, 0);
    return line;
}

void drawTicket(
    QPainter& painter, const TicketPluginData& plugin, const TicketFields& fields, QStringList* shown)
{
    if (!painter.isActive())
        return;
    const QRectF ticket(0, 0, plugin.info.TicketWidth, plugin.info.TicketHeight);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Intersecting keeps a clip the caller has already set, so drawing can only be narrowed.
    painter.setClipRect(ticket, Qt::IntersectClip);
    painter.fillRect(ticket, plugin.paper);
    // Both budgets start afresh for each ticket and are used up in element order, so earlier
    // elements take precedence.
    double budget = TicketFormat::kTextBudget;
    double area = TicketFormat::kShapeBudget;
    for (const TicketElement& e : plugin.elements) {
        if (e.kind != TicketElement::Kind::Text) {
            // Text is limited by its own budget and skips this check. A line's bounds are
            // normalized because it may run leftwards or upwards, and widened because a horizontal
            // or vertical one would otherwise have no area: (0,10) to (100,10) at width 2 becomes
            // 104 x 4.
            const QRectF bounds = e.kind == TicketElement::Kind::Line
                ? QRectF(e.line.p1(), e.line.p2())
                      .normalized()
                      .adjusted(-e.lineWidth, -e.lineWidth, e.lineWidth, e.lineWidth)
                : e.box;
            const QRectF visible = bounds.intersected(ticket);
            // Only the part on the ticket is charged. Nothing is given back for a shape that is
            // left out, so once area is negative every later shape is skipped too, while texts go
            // on.
            area -= visible.width() * visible.height();
            if (visible.isEmpty() || area < 0)
                continue;
        }
        // Keeps one element's pen, brush and font from reaching the next. The continue above comes
        // before this save, so saves and restores stay paired.
        painter.save();
        switch (e.kind) {
        case TicketElement::Kind::Text: {
            // Placeholders are filled in before the budget is applied, so a long stop name is
            // charged at its real length.
            const QString text = spendTextBudget(e.text.expand(fields), e.size, e.weight, budget);
            if (e.vertical)
                drawVerticalText(painter, e, text, e.box);
            else
                drawHorizontalText(painter, e, text, e.box);
            keepShown(shown, text, e.box, ticket);
            break;
        }
        case TicketElement::Kind::Line:
            if (e.lineWidth > 0) {
                painter.setPen(strokeOf(e));
                painter.drawLine(crispLine(e.line, e.lineWidth));
            }
            break;
        case TicketElement::Kind::Rect:
        case TicketElement::Kind::Ellipse:
            drawShape(painter, e);
            break;
        case TicketElement::Kind::Barcode:
            drawBarcode(painter, e, fields, budget, shown, ticket);
            break;
        }
        painter.restore();
    }
    painter.restore();
}
