// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tickets/Barcode.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "platform/tickets/TicketRenderer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
// A valid document around the given parts.
QByteArray doc(const QString& info = QStringLiteral("\"ticketWidth\": 150, \"ticketHeight\": 250"),
    const QString& elements = {}, const QString& extra = {})
{
    // All parts go in through one arg call, so a percent sign inside a part is not taken for a
    // place marker. The comma is added only when extra has text, because a trailing one would
    // break the JSON.
    return QStringLiteral(R"({"format": "FD40-ticket", "version": 1, "info": {%1}, "elements": [%2]%3})")
        .arg(info, elements, extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)
        .toUtf8();
}

QByteArray withElement(const QString& element)
{
    return doc(QStringLiteral("\"ticketWidth\": 150, \"ticketHeight\": 250"), element);
}

// Joins count copies of one element with commas, which lets a case sit exactly on a limit: 500
// elements pass and 501 do not.
QByteArray repeated(const QString& element, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << element;
    return withElement(list.join(QLatin1Char(',')));
}

// Puts balanced brackets under an underscore key, so nested(2) holds [[]] and the text stays
// well-formed JSON. Passing {} as info makes doc write an empty object, which the replace fills
// with a valid size; otherwise the document would be rejected for its missing size and the depth
// would go untested.
QByteArray nested(int depth)
{
    return doc({}, {},
        QStringLiteral("\"_deep\": %1%2")
            .arg(QString(depth, QLatin1Char('[')), QString(depth, QLatin1Char(']'))))
        .replace("\"info\": {}", "\"info\": {\"ticketWidth\": 150, \"ticketHeight\": 250}");
}

// Many rejected cases are made by replacing an exact piece of this text, such as "size": 80. If
// the spacing or a value changes here, those replacements find nothing, the document stays valid
// and the cases fail.
const QString kText = QStringLiteral(
    R"({"type": "text", "x": 8, "y": 60, "width": 134, "height": 90, "text": "{ticket}", "size": 80})");

struct DocumentCase {
    const char* name;
    QByteArray document;
    bool valid;
};

// googletest finds this overload through the argument's namespace. Without it a failing case would
// be printed as the raw bytes of the struct instead of by its name.
void PrintTo(const DocumentCase& c, std::ostream* os)
{
    *os << c.name;
}

class Document : public ::testing::TestWithParam<DocumentCase> { };

TEST_P(Document, IsAcceptedOnlyWhenValid)
{
    QString error;
    const auto plugin = parseTicketPlugin(GetParam().document, &error);
    EXPECT_EQ(plugin.has_value(), GetParam().valid) << qPrintable(error);
    EXPECT_EQ(error.isEmpty(), GetParam().valid) << "a rejection says why, an acceptance says nothing";
}

// Accepted documents come first, then the rejected ones, many of which differ from an accepted one
// in a single place. Limits are tried on both sides, such as a height of 2000 against 2001.
// Renaming a key to start with an underscore, as in missing_info, turns it into a remark, so the
// real key counts as absent. cut_off keeps 40 bytes, which ends just before "info". Seventeen
// barcodes are far below the element limit, so that case reaches the separate limit on barcodes.
INSTANTIATE_TEST_SUITE_P(Cases, Document,
    ::testing::Values(DocumentCase { "minimal", doc(), true },
        DocumentCase { "byte_order_mark", "\xEF\xBB\xBF" + doc(), true },
        DocumentCase { "every_element_kind", withElement(kText + QStringLiteral(R"(,
                {"type": "text", "x": 0, "y": 0, "width": 20, "height": 200, "text": "{stopName}", "size": 16,
                 "direction": "vertical", "align": "right", "valign": "top", "weight": "bold", "fit": "none",
                 "face": "ＭＳ 明朝", "spacing": 1, "lineHeight": 1.5, "color": "#c00"},
                {"type": "line", "x1": 0, "y1": 10, "x2": 150, "y2": 10, "lineWidth": 2, "style": "dash"},
                {"type": "rect", "x": 1, "y": 1, "width": 148, "height": 248, "radius": 4, "fill": "none"},
                {"type": "ellipse", "x": 10, "y": 10, "width": 50, "height": 50, "fill": "#FFFFFF", "lineWidth": 0},
                {"type": "barcode", "x": 10, "y": 200, "width": 130, "height": 40, "symbology": "code128",
                 "data": "{route:05}{stop:03}", "showText": true, "size": 9}
            )")),
            true },
        DocumentCase { "remarks_are_ignored",
            doc({}, {}, QStringLiteral("\"_note\": {\"anything\": [1, 2]}"))
                .replace("\"info\": {}", "\"info\": {\"ticketWidth\": 9, \"ticketHeight\": 9}"),
            true },
        DocumentCase { "smallest_and_largest_ticket",
            doc(QStringLiteral("\"ticketWidth\": 1, \"ticketHeight\": 2000")), true },
        DocumentCase { "ability_value_other_than_1",
            doc(QStringLiteral("\"ticketWidth\": 150, \"ticketHeight\": 250, \"canPrintBarcode\": 2")),
            true },
        DocumentCase { "500_elements", repeated(kText, 500), true },

        DocumentCase { "empty_file", "", false }, DocumentCase { "only_spaces", " \n\t ", false },
        DocumentCase { "not_json", "整理券 12", false }, DocumentCase { "cut_off", doc().left(40), false },
        DocumentCase { "trailing_garbage", doc() + "}", false },
        DocumentCase { "array_document", "[]", false },
        DocumentCase { "wrong_tag", doc().replace("FD40-ticket", "FD30-ticket"), false },
        DocumentCase { "future_version", doc().replace("\"version\": 1", "\"version\": 2"), false },
        DocumentCase { "version_as_text", doc().replace("\"version\": 1", "\"version\": \"1\""), false },
        DocumentCase { "missing_info", doc().replace("\"info\": {", "\"_info\": {"), false },
        DocumentCase { "missing_width", doc(QStringLiteral("\"ticketHeight\": 250")), false },
        DocumentCase { "width_0", doc(QStringLiteral("\"ticketWidth\": 0, \"ticketHeight\": 250")), false },
        DocumentCase {
            "height_2001", doc(QStringLiteral("\"ticketWidth\": 150, \"ticketHeight\": 2001")), false },
        DocumentCase {
            "width_fraction", doc(QStringLiteral("\"ticketWidth\": 150.5, \"ticketHeight\": 250")), false },
        DocumentCase {
            "width_as_text", doc(QStringLiteral("\"ticketWidth\": \"150\", \"ticketHeight\": 250")), false },
        DocumentCase { "ability_beyond_int32",
            doc(QStringLiteral("\"ticketWidth\": 150, \"ticketHeight\": 250, \"routeMax\": 1e12")), false },
        DocumentCase {
            "misspelt_key", doc(QStringLiteral("\"ticketWidth\": 150, \"ticketHieght\": 250")), false },
        DocumentCase { "missing_elements", doc().replace("\"elements\"", "\"_elements\""), false },
        DocumentCase { "elements_not_a_list", doc().replace("[]", "{}"), false },
        DocumentCase { "501_elements", repeated(kText, 501), false },
        DocumentCase { "element_not_an_object", withElement(QStringLiteral("42")), false },
        DocumentCase {
            "element_without_type", withElement(QString(kText).replace("\"type\"", "\"kind\"")), false },
        DocumentCase {
            "unknown_element_type", withElement(QString(kText).replace("\"text\",", "\"script\",")), false },
        DocumentCase {
            "text_without_box", withElement(QString(kText).replace("\"height\": 90, ", "")), false },
        DocumentCase {
            "font_size_0", withElement(QString(kText).replace("\"size\": 80", "\"size\": 0")), false },
        DocumentCase {
            "font_size_2001", withElement(QString(kText).replace("\"size\": 80", "\"size\": 2001")), false },
        DocumentCase {
            "box_far_outside", withElement(QString(kText).replace("\"x\": 8", "\"x\": 1e9")), false },
        DocumentCase { "unknown_field", withElement(QString(kText).replace("{ticket}", "{fare}")), false },
        DocumentCase { "unclosed_brace", withElement(QString(kText).replace("{ticket}", "{ticket")), false },
        DocumentCase { "width_on_a_text_field",
            withElement(QString(kText).replace("{ticket}", "{stopName:05}")), false },
        DocumentCase { "bad_colour",
            withElement(QString(kText).replace("\"size\": 80", "\"size\": 80, \"color\": \"red\"")), false },
        DocumentCase { "bad_alignment",
            withElement(QString(kText).replace("\"size\": 80", "\"size\": 80, \"align\": \"middle\"")),
            false },
        DocumentCase { "unknown_symbology",
            withElement(QStringLiteral(R"({"type": "barcode", "x": 0, "y": 0, "width": 9, "height": 9,
                "symbology": "code999", "data": "1"})")),
            false },
        DocumentCase { "17_barcodes",
            repeated(QStringLiteral(R"({"type": "barcode", "x": 0, "y": 0, "width": 9, "height": 9,
                "symbology": "qr", "data": "1"})"),
                17),
            false },
        DocumentCase { "company_not_a_text",
            doc({}, {}, QStringLiteral("\"companies\": [\"ひばり交通\", 7]"))
                .replace("\"info\": {}", "\"info\": {\"ticketWidth\": 9, \"ticketHeight\": 9}"),
            false },
        DocumentCase { "deep_nesting_in_a_remark", nested(40), false },
        DocumentCase { "a_million_brackets", QByteArray(1000000, '['), false }));

TEST(PluginRecord, CarriesTheDocumentsValuesAndCountsTheCompanies)
{
    const auto plugin = parseTicketPlugin(doc(
        QStringLiteral(
            R"("ticketWidth": 160, "ticketHeight": 300, "canPrintDate": 1, "canPrintTime": 0,
           "canPrintRoute": 1, "canPrintStop": 1, "canPrintBarcode": 2, "barcodeCount": 3, "routeMax": 999,
           "barcodeSerial": 1, "stopFirst": 5, "stopLast": 77)"),
        {},
        QStringLiteral(R"("companies": ["ひばり交通", "さくら市交通局"], "notes": ["一行目", "二行目"])")));
    ASSERT_TRUE(plugin);
    const PlgInfo& i = plugin->info;
    EXPECT_EQ(i.Reserved, 1);
    EXPECT_EQ(i.TicketWidth, 160);
    EXPECT_EQ(i.TicketHeight, 300);
    EXPECT_EQ(i.CanPrintDate, 1);
    EXPECT_EQ(i.CanPrintTime, 0);
    EXPECT_EQ(i.CanPrintRoute, 1);
    EXPECT_EQ(i.CanPrintStop, 1);
    // The 2 must arrive unchanged, not reduced to a yes-or-no 1.
    EXPECT_EQ(i.CanPrintBarcode, 2);
    EXPECT_EQ(i.BarcodeCount, 3);
    EXPECT_EQ(i.RouteMax, 999);
    EXPECT_EQ(i.BarcodeSerial, 1);
    EXPECT_EQ(i.StopFirst, 5);
    EXPECT_EQ(i.StopLast, 77);
    // The document gives no count; it comes from the length of the companies list, here two names.
    EXPECT_EQ(i.CorpCount, 2);
    EXPECT_EQ(plugin->notes, QStringLiteral("一行目\n二行目"));
}

struct TemplateCase {
    const char16_t* text;
    const char16_t* expected;
};

class Template : public ::testing::TestWithParam<TemplateCase> { };

TEST_P(Template, FillsTheFields)
{
    TicketFields f;
    f.stopName = QStringLiteral("市役所前");
    // Read month first: the table expects month 5 and day 7 from this text.
    f.dateText = QStringLiteral("05-07-2024");
    f.timeText = QStringLiteral("08:05:30");
    f.routeNumber = 123;
    f.ticketNumber = 7;
    // Shows that the sign counts towards a width: {stop:03} gives -01, three characters in all.
    f.stopNumber = -1;
    f.company = QStringLiteral("ひばり交通");
    const auto t = parseTicketTemplate(QString::fromUtf16(GetParam().text));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->expand(f), QString::fromUtf16(GetParam().expected));
}

// A width that starts with 0 pads with zeros, another pads with spaces: ticket 7 gives 07 for
// {ticket:02} but two spaces and a 7 for {ticket:3}. A width is a minimum, so {route:2} still
// prints 123 in full. Without one, month and day lose the leading zero of the date text. Doubled
// braces stand for one literal brace, so {{ticket}} prints {ticket} and no field is filled in.
INSTANTIATE_TEST_SUITE_P(Cases, Template,
    ::testing::Values(TemplateCase { u"乗車 {stopName}", u"乗車 市役所前" },
        TemplateCase { u"{company}", u"ひばり交通" }, TemplateCase { u"{ticket}", u"7" },
        TemplateCase { u"{ticket:02}番", u"07番" }, TemplateCase { u"[{ticket:3}]", u"[  7]" },
        TemplateCase { u"{route:05}{stop:03}", u"00123-01" }, TemplateCase { u"{route:2}", u"123" },
        TemplateCase { u"{date} {time}", u"05-07-2024 08:05:30" },
        TemplateCase { u"{year}年{month}月{day}日", u"2024年5月7日" },
        TemplateCase { u"{month:02}/{day:02} {hour:02}:{minute:02}:{second:02}", u"05/07 08:05:30" },
        TemplateCase { u"{{ticket}} }}", u"{ticket} }" }));

// A plain TEST derives from googletest's own Test class, so this one takes no parameter. One
// parsed template is expanded three times with only the date changed in between.
TEST(Template, ReadsBothDateFormsAndPrintsNothingForAnUnreadableDate)
{
    const auto t = parseTicketTemplate(QStringLiteral("{year}.{month}.{day}"));
    ASSERT_TRUE(t);
    TicketFields f;
    // Year first with slashes; the next date is month first with dashes, and both must give the
    // same day.
    f.dateText = QStringLiteral("1999/12/03");
    EXPECT_EQ(t->expand(f), QStringLiteral("1999.12.3"));
    f.dateText = QStringLiteral("12-03-1999");
    EXPECT_EQ(t->expand(f), QStringLiteral("1999.12.3"));
    // No date can be read from this, so the three fields print nothing and only the template's two
    // dots remain.
    f.dateText = QStringLiteral("令和元年");
    EXPECT_EQ(t->expand(f), QStringLiteral(".."));
}

struct LineCase {
    Qt::Alignment h, v;
    bool shrink;
    double advance;
    int index, count;
    double x, baseline, scaleX;
};

class TextLine : public ::testing::TestWithParam<LineCase> { };

TEST_P(TextLine, IsPlacedInItsBox)
{
    const LineCase& c = GetParam();
    const QRectF box(10, 20, 100, 40);
    const TextMetrics m { 16, 4, 24 }; // ascent, descent, step (px)
    const LinePlacement at = placeTextLine(box, c.h, c.v, c.shrink, m, c.advance, c.index, c.count);
    EXPECT_DOUBLE_EQ(at.origin.x(), c.x);
    EXPECT_DOUBLE_EQ(at.origin.y(), c.baseline);
    EXPECT_DOUBLE_EQ(at.scaleX, c.scaleX);
}

// One line is 16 + 4 = 20 px high. Its baseline is 20 + 16 = 36 at the top, 60 - 4 = 56 at the
// bottom and 20 + (40 - 20) / 2 + 16 = 46 when centred. A 50 px line starts at 10 + (100 - 50) / 2
// = 35 when centred and at 110 - 50 = 60 when right-aligned. Two lines make a block taller than
// the box, so it starts above it, at 18, and the second baseline is 18 + 24 + 16 = 58.
INSTANTIATE_TEST_SUITE_P(Cases, TextLine,
    ::testing::Values(LineCase { Qt::AlignLeft, Qt::AlignTop, true, 50, 0, 1, 10, 36, 1 },
        LineCase { Qt::AlignHCenter, Qt::AlignVCenter, true, 50, 0, 1, 35, 46, 1 },
        LineCase { Qt::AlignRight, Qt::AlignBottom, true, 50, 0, 1, 60, 56, 1 },
        LineCase { Qt::AlignHCenter, Qt::AlignVCenter, true, 200, 0, 1, 10, 46, 0.5 }, // squeezed into 100 px
        LineCase { Qt::AlignLeft, Qt::AlignTop, false, 200, 0, 1, 10, 36, 1 }, // runs over
        LineCase {
            Qt::AlignLeft, Qt::AlignVCenter, true, 50, 1, 2, 10, 58, 1 })); // second of two, block 44 px

TEST(TextColumn, RunsRightToLeftAndSqueezesALongColumn)
{
    const QRectF box(0, 0, 60, 100);
    // Two columns of 16 px characters 20 px apart, right-aligned.
    const ColumnPlacement first
        = placeTextColumn(box, Qt::AlignRight, Qt::AlignTop, true, 16, 0, 20, 4, 0, 2);
    const ColumnPlacement second
        = placeTextColumn(box, Qt::AlignRight, Qt::AlignTop, true, 16, 0, 20, 4, 1, 2);
    // The first column touches the right edge, so its centre is 60 - 8 = 52. The second lies one
    // 20 px step further left.
    EXPECT_DOUBLE_EQ(first.firstCentre.x(), 52);
    EXPECT_DOUBLE_EQ(second.firstCentre.x(), 32);
    // Half a character below the top edge. Four characters need 64 of the 100 px, so nothing is
    // squeezed.
    EXPECT_DOUBLE_EQ(first.firstCentre.y(), 8);
    EXPECT_DOUBLE_EQ(first.scaleY, 1);
    const ColumnPlacement longOne
        = placeTextColumn(box, Qt::AlignRight, Qt::AlignTop, true, 16, 0, 20, 10, 0, 1);
    // Ten characters need 160 px and the box has 100.
    EXPECT_DOUBLE_EQ(longOne.scaleY, 100.0 / 160);
}

TEST(DrawingBudget, LeavesOutTextAndShapesBeyondIt)
{
    // Each call takes its cost out of this variable, so the order of the calls matters.
    double budget = 100;
    EXPECT_EQ(spendTextBudget(QStringLiteral("市役所前"), 10, 400, budget), QStringLiteral("市役所前"));
    EXPECT_DOUBLE_EQ(budget, 60);
    // The remaining 60 pays for three characters, so the fourth is cut off and nothing is left for
    // the call after this one.
    EXPECT_EQ(
        spendTextBudget(QStringLiteral("市役所前"), 10, 700, budget), QStringLiteral("市役所")); // 20 each
    EXPECT_EQ(spendTextBudget(QStringLiteral("前"), 1, 400, budget), QString());

    // Full-ticket fills in colours 1, 2, ...: the budget lets the first ten through.
    QStringList fills;
    // arg writes i as two hexadecimal digits, so the colours run from #000001 to #00000c, and the
    // blue channel of a pixel tells which rectangle painted it last.
    for (int i = 1; i <= 12; ++i)
        fills << QStringLiteral(R"({"type": "rect", "x": 0, "y": 0, "width": 2000, "height": 2000,
            "lineWidth": 0, "fill": "#0000%1"})")
                     .arg(i, 2, 16, QLatin1Char('0'));
    const auto plugin = parseTicketPlugin(
        doc(QStringLiteral("\"ticketWidth\": 2000, \"ticketHeight\": 2000"), fills.join(QLatin1Char(','))));
    ASSERT_TRUE(plugin);
    QImage image(2000, 2000, QImage::Format_RGB32);
    QPainter painter(&image);
    drawTicket(painter, *plugin, {});
    painter.end();
    // Each fill covers the whole ticket, 4,000,000 pixels, and hides the one before. A blue value
    // of 10 means the tenth was the last one drawn; with no limit it would be 12.
    EXPECT_EQ(qBlue(image.pixel(1000, 1000)), 10);
}

TEST(Barcode, EncodesTheSymbologiesAndRejectsDataTheyCannotCarry)
{
    for (const char* name : { "code128", "code39", "nw7", "itf", "jan", "qr", "datamatrix", "pdf417" }) {
        // The same data has to suit every symbology in the list: digits only, and an even number
        // of them, because ITF encodes digits in pairs.
        const auto shape = encodeBarcode(barcodeSymbology(QLatin1String(name)), QStringLiteral("0012301212"));
        ASSERT_TRUE(shape) << name;
        EXPECT_FALSE(shape->bars.empty()) << name;
        EXPECT_GT(shape->size.width(), 0) << name;
    }
    // The digits are weighted 1 and 3 in turn: 24 + 3 x 34 = 126, and 4 more reach the next
    // multiple of ten, so 4 is appended.
    EXPECT_EQ(
        encodeBarcode(barcodeSymbology(QStringLiteral("jan")), QStringLiteral("490123456789"))->readable,
        QStringLiteral("4901234567894")); // the check digit is added
    EXPECT_FALSE(encodeBarcode(barcodeSymbology(QStringLiteral("jan")), QStringLiteral("市役所前")));
    // ITF carries digits only, so the minus sign that a stop number of -1 brings into a template
    // is refused.
    EXPECT_FALSE(encodeBarcode(barcodeSymbology(QStringLiteral("itf")), QStringLiteral("-1")));
    EXPECT_FALSE(encodeBarcode(barcodeSymbology(QStringLiteral("code128")), QString()));
    EXPECT_FALSE(encodeBarcode(barcodeSymbology(QStringLiteral("code128")), QString(5000, QLatin1Char('9'))));
}

TEST(Barcode, MatrixSymbolsKeepTheirProportions)
{
    const auto qr = encodeBarcode(barcodeSymbology(QStringLiteral("qr")), QStringLiteral("123"));
    ASSERT_TRUE(qr);
    // With true as the last argument the area is a square centred across the box; with false the
    // same call gives back the whole 100 by 40 box.
    const QRectF area = barcodeArea(QRectF(0, 0, 100, 40), *qr, true);
    EXPECT_DOUBLE_EQ(area.width(), area.height());
    EXPECT_DOUBLE_EQ(area.center().x(), 50);
    EXPECT_EQ(barcodeArea(QRectF(0, 0, 100, 40), *qr, false), QRectF(0, 0, 100, 40));
}
} // namespace
