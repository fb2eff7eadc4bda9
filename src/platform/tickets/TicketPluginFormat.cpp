// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tickets/TicketPluginFormat.h"

#include "platform/tickets/Barcode.h"
#include "platform/gui/FontMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

using namespace TicketFormat;

namespace {
using Field = TicketTemplate::Field;

// One placeholder name of a template. numeric tells whether it may carry a width, as in
// {route:03}; the text fields refuse one.
struct FieldName {
    const char* name;
    Field field;
    bool numeric;
};

constexpr std::array kFieldNames {
    FieldName { "stopName", Field::StopName, false },
    FieldName { "date", Field::Date, false },
    FieldName { "time", Field::Time, false },
    FieldName { "company", Field::Company, false },
    FieldName { "route", Field::Route, true },
    FieldName { "ticket", Field::Ticket, true },
    FieldName { "stop", Field::Stop, true },
    FieldName { "year", Field::Year, true },
    FieldName { "month", Field::Month, true },
    FieldName { "day", Field::Day, true },
    FieldName { "hour", Field::Hour, true },
    FieldName { "minute", Field::Minute, true },
    FieldName { "second", Field::Second, true },
};

// The deepest bracket nesting of a JSON text, counted before Qt's parser sees
// it so that a file of a million "[" is turned away in one pass.
int jsonNesting(const QByteArray& text)
{
    int depth = 0;
    int deepest = 0;
    // Brackets inside a string are plain text and must not count, so the scan tracks whether it is
    // between quotes.
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For [{}] the depth goes 1, 2 and the result is 2. Once past the limit the scan
            // stops, as the caller needs to know only that the limit was exceeded.
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxNesting)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// -1 stands for a part that could not be read; expand() then prints nothing for it.
struct DatePart {
    qint64 year = -1, month = -1, day = -1;
};

// Reads year/month/day or month-day-year, told apart by the separator: "2024/3/9" and "3-9-2024"
// both give 2024, 3, 9. Only the number of digits is checked, not whether such a day exists. Any
// other text leaves all three parts at -1.
DatePart splitDate(const QString& text)
{
    static const QRegularExpression ymd(QStringLiteral("^(\\d{1,4})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{1,4})$"));
    DatePart d;
    if (auto m = ymd.match(text); m.hasMatch())
        d = { m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong() };
    else if (auto m2 = mdy.match(text); m2.hasMatch())
        d = { m2.captured(3).toLongLong(), m2.captured(1).toLongLong(), m2.captured(2).toLongLong() };
    return d;
}

// index is 0 for the hour, 1 for the minute and 2 for the second. Seconds are optional: "9:05"
// gives 9 and 5, and -1 for index 2. Text that does not match gives -1 for each part.
qint64 timePart(const QString& text, int index)
{
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = hms.match(text);
    if (!m.hasMatch() || m.captured(index + 1).isEmpty())
        return -1;
    return m.captured(index + 1).toLongLong();
}

// Pads to at least width characters and never cuts: 5 in width 3 becomes "005" with zeros and "
// 5" without, while 1234 stays "1234". The sign counts towards the width, so -5 becomes "-05" or "
// -5".
QString padded(qint64 value, int width, bool zeros)
{
    QString digits = QString::number(value < 0 ? -value : value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (zeros) {
        // The zeros go between the sign and the digits, which is why the two are kept apart until
        // here.
        const qsizetype fill = width - sign.size() - digits.size();
        if (fill > 0)
            digits.prepend(QString(fill, QLatin1Char('0')));
        return sign + digits;
    }
    QString out = sign + digits;
    if (out.size() < width)
        out.prepend(QString(width - out.size(), QLatin1Char(' ')));
    return out;
}

// Walks the document, keeping the JSON path of the value in hand for the
// message when something is wrong.
class Parser {
public:
    explicit Parser(QString* error)
        : m_error(error)
    {
    }

    bool parse(const QByteArray& raw, TicketPluginData& data);

private:
    // Keeps the first message only, so the innermost reason wins. It always returns false, which
    // lets the checks report and give up in one return statement.
    bool fail(const QString& where, const QString& what)
    {
        if (m_error && m_error->isEmpty())
            *m_error = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
        return false;
    }

    // Refuses a misspelt key instead of ignoring it, so an optional setting cannot silently fall
    // back to its default. A key starting with "_" passes unchecked at whatever level it stands.
    bool onlyKeys(const QJsonObject& o, const QString& where, std::initializer_list<const char*> keys)
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            // The object makes each key anew: once per key, not per name compared.
            const QString key = it.key();
            if (key.startsWith(QLatin1Char('_')))
                continue; // the author's own remarks
            bool known = false;
            for (const char* k : keys)
                known = known || key == QLatin1String(k);
            if (!known)
                return fail(where, QStringLiteral("unknown key \"%1\"").arg(key));
        }
        return true;
    }

    // Builds the path shown in messages: "elements[2]" and "size" give "elements[2].size". The
    // root has an empty path, so its keys appear alone, as "version".
    static QString at(const QString& where, const char* key)
    {
        return where.isEmpty() ? QString::fromLatin1(key) : where + QLatin1Char('.') + QLatin1String(key);
    }

    // Like the readers below it, leaves out untouched when an optional key is absent, so whatever
    // the caller put there beforehand is the default. A missing required key fails.
    bool integer(const QJsonObject& o, const QString& where, const char* key, qint32& out, bool required,
        qint64 lo = std::numeric_limits<qint32>::min(), qint64 hi = std::numeric_limits<qint32>::max())
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return !required || fail(at(where, key), QStringLiteral("missing"));
        // JSON numbers arrive as doubles, so 3.0 passes as 3 while 2.5 is refused. A value of
        // another type becomes NaN and fails the same test.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || std::floor(d) != d)
            return fail(at(where, key), QStringLiteral("must be a whole number"));
        // Compared as doubles before the cast, because converting a value outside qint32's range
        // would be undefined behaviour.
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi))
            return fail(at(where, key), QStringLiteral("must lie in %1..%2").arg(lo).arg(hi));
        out = static_cast<qint32>(d);
        return true;
    }

    // The same pattern as integer() with fractions allowed; both limits belong to the range.
    bool number(const QJsonObject& o, const QString& where, const char* key, double& out, bool required,
        double lo, double hi)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return !required || fail(at(where, key), QStringLiteral("missing"));
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d))
            return fail(at(where, key), QStringLiteral("must be a number"));
        if (d < lo || d > hi)
            return fail(at(where, key), QStringLiteral("must lie in %1..%2").arg(lo).arg(hi));
        out = d;
        return true;
    }

    // The limit counts QString units. out is already overwritten when the length check fails, so
    // it holds a usable value only when the result is true.
    bool text(const QJsonObject& o, const QString& where, const char* key, QString& out, bool required,
        int maxChars)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return !required || fail(at(where, key), QStringLiteral("missing"));
        if (!v.isString())
            return fail(at(where, key), QStringLiteral("must be a text"));
        out = v.toString();
        if (out.size() > maxChars)
            return fail(at(where, key), QStringLiteral("longer than %1 characters").arg(maxChars));
        return true;
    }

    bool flag(const QJsonObject& o, const QString& where, const char* key, bool& out)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return true;
        if (!v.isBool())
            return fail(at(where, key), QStringLiteral("must be true or false"));
        out = v.toBool();
        return true;
    }

    // One of the given words; index into them.
    bool choice(const QJsonObject& o, const QString& where, const char* key,
        std::initializer_list<const char*> words, int& out)
    {
        // The index depends on the order of words, and callers use it to pick from an array or
        // cast it to an enum. Reordering a list means reordering its counterpart.
        QString word;
        if (!text(o, where, key, word, false, 32))
            return false;
        // text() also succeeds for an absent key and leaves word empty. Without this test the
        // empty word would be compared and refused instead of leaving the caller's default.
        if (!o.contains(QLatin1String(key)))
            return true;
        int i = 0;
        QStringList all;
        for (const char* w : words) {
            if (word == QLatin1String(w)) {
                out = i;
                return true;
            }
            all << QLatin1String(w);
            ++i;
        }
        return fail(at(where, key), QStringLiteral("must be one of %1").arg(all.join(QStringLiteral(", "))));
    }

    // Takes hexadecimal notation only, so colour names Qt would understand, such as "red", are
    // refused. An absent key keeps the colour that out came in with.
    bool colour(const QJsonObject& o, const QString& where, const char* key, QColor& out, bool allowNone)
    {
        QString name;
        if (!text(o, where, key, name, false, 16))
            return false;
        if (!o.contains(QLatin1String(key)))
            return true;
        if (allowNone && name == QLatin1String("none")) {
            // An invalid QColor stands for "none"; only a caller that passes allowNone can receive
            // one from here.
            out = QColor();
            return true;
        }
        static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
        if (!hex.match(name).hasMatch())
            return fail(at(where, key),
                allowNone ? QStringLiteral("must be #RGB, #RRGGBB or none")
                          : QStringLiteral("must be #RGB or #RRGGBB"));
        out = QColor::fromString(name);
        return true;
    }

    // All four keys are required. The position may be negative, within kMaxOffset, while width and
    // height have to reach kMinSize. out is set only when all of them pass.
    bool box(const QJsonObject& o, const QString& where, QRectF& out)
    {
        double x = 0, y = 0, w = 0, h = 0;
        if (!number(o, where, "x", x, true, -kMaxOffset, kMaxOffset)
            || !number(o, where, "y", y, true, -kMaxOffset, kMaxOffset)
            || !number(o, where, "width", w, true, kMinSize, kMaxSize)
            || !number(o, where, "height", h, true, kMinSize, kMaxSize))
            return false;
        out = QRectF(x, y, w, h);
        return true;
    }

    // Parses the placeholders while the file is loaded, so a bad one is reported under its JSON
    // path here and not when a ticket is drawn.
    bool templ(const QJsonObject& o, const QString& where, const char* key, TicketTemplate& out)
    {
        QString raw;
        if (!text(o, where, key, raw, true, kMaxTextChars))
            return false;
        QString why;
        auto t = parseTicketTemplate(raw, &why);
        if (!t)
            return fail(at(where, key), why);
        out = std::move(*t);
        return true;
    }

    // Reads face, size and weight. A caller for which the size is optional presets e.size, since
    // that value is kept when the key is absent.
    bool font(const QJsonObject& o, const QString& where, TicketElement& e, bool sizeRequired)
    {
        QString face = QStringLiteral("IPAGothic");
        double size = e.size;
        if (!text(o, where, "face", face, false, kMaxFaceChars)
            || !number(o, where, "size", size, sizeRequired, kMinSize, kMaxSize))
            return false;
        e.face = substituteFace(face);
        // Rounds to the nearest whole size, halves upwards: 10.5 becomes 11. The floor of 1 keeps
        // a small fraction from turning into size 0.
        e.size = std::max(1, static_cast<int>(std::lround(size)));
        // weight may be a word or a number, so it is tested by type: "bold" is 700, "normal" is
        // 400, a number has to be whole and in 100..900. Any other string, even "700", ends in the
        // failure below. An absent weight changes nothing.
        const QJsonValue w = o.value(QLatin1String("weight"));
        if (w.isString() && w.toString() == QLatin1String("bold"))
            e.weight = 700;
        else if (w.isString() && w.toString() == QLatin1String("normal"))
            e.weight = 400;
        else if (!w.isUndefined() && !w.isString()) {
            qint32 n = 400;
            if (!integer(o, where, "weight", n, false, 100, 900))
                return false;
            e.weight = n;
        } else if (!w.isUndefined())
            return fail(at(where, "weight"), QStringLiteral("must be normal, bold or 100..900"));
        return true;
    }

    bool stroke(const QJsonObject& o, const QString& where, TicketElement& e)
    {
        int style = 0;
        if (!number(o, where, "lineWidth", e.lineWidth, false, 0, kMaxLineWidth)
            || !colour(o, where, "color", e.color, false)
            || !choice(o, where, "style", { "solid", "dash", "dot" }, style))
            return false;
        // The array follows the order of the words above. An absent style keeps index 0, a solid
        // line.
        e.penStyle = std::array { Qt::SolidLine, Qt::DashLine, Qt::DotLine }[style];
        return true;
    }

    bool element(const QJsonValue& v, const QString& where, TicketElement& e, int& barcodes);
    bool info(const QJsonValue& v, PlgInfo& out);

    QString* m_error;
};

// The chain of && stops at the first failure. Only the ticket's width and height are required and
// held to a range; the other values keep their zero when absent. A company count is not accepted
// as a key, because parse() derives it from the list of names.
bool Parser::info(const QJsonValue& v, PlgInfo& out)
{
    if (!v.isObject())
        return fail(QStringLiteral("info"),
            v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be an object"));
    const QJsonObject o = v.toObject();
    const QString w = QStringLiteral("info");
    return onlyKeys(o, w,
               { "ticketWidth", "ticketHeight", "canPrintDate", "canPrintTime", "canPrintRoute",
                   "canPrintStop", "canPrintBarcode", "barcodeCount", "routeMax", "barcodeSerial",
                   "stopFirst", "stopLast" })
        && integer(o, w, "ticketWidth", out.TicketWidth, true, kMinSize, kMaxSize)
        && integer(o, w, "ticketHeight", out.TicketHeight, true, kMinSize, kMaxSize)
        && integer(o, w, "canPrintDate", out.CanPrintDate, false)
        && integer(o, w, "canPrintTime", out.CanPrintTime, false)
        && integer(o, w, "canPrintRoute", out.CanPrintRoute, false)
        && integer(o, w, "canPrintStop", out.CanPrintStop, false)
        && integer(o, w, "canPrintBarcode", out.CanPrintBarcode, false)
        && integer(o, w, "barcodeCount", out.BarcodeCount, false)
        && integer(o, w, "routeMax", out.RouteMax, false)
        && integer(o, w, "barcodeSerial", out.BarcodeSerial, false)
        && integer(o, w, "stopFirst", out.StopFirst, false) && integer(o, w, "stopLast", out.StopLast, false);
}

// Finds the kind first, since each kind has its own set of allowed keys, then fills e step by
// step. After a failure e may be half filled; parse() gives up at once and never stores it.
// barcodes is the running count over the whole document.
bool Parser::element(const QJsonValue& v, const QString& where, TicketElement& e, int& barcodes)
{
    if (!v.isObject())
        return fail(where, QStringLiteral("must be an object"));
    const QJsonObject o = v.toObject();
    int kind = 0;
    // Tested here because choice() treats an absent key as fine, which would make an element
    // without a type a text.
    if (!o.contains(QLatin1String("type")))
        return fail(at(where, "type"), QStringLiteral("missing"));
    if (!choice(o, where, "type", { "text", "line", "rect", "ellipse", "barcode" }, kind))
        return false;
    // The word list above has to follow the order of TicketElement::Kind, as the index is cast
    // directly.
    e.kind = static_cast<TicketElement::Kind>(kind);

    switch (e.kind) {
    case TicketElement::Kind::Text: {
        // These are the defaults as indexes into the word lists below: left, middle, horizontal
        // and shrink.
        int align = 0, valign = 1, direction = 0, fit = 0;
        if (!onlyKeys(o, where,
                { "type", "x", "y", "width", "height", "text", "face", "size", "weight", "align", "valign",
                    "direction", "fit", "spacing", "lineHeight", "color" })
            || !box(o, where, e.box) || !templ(o, where, "text", e.text) || !font(o, where, e, true)
            || !choice(o, where, "align", { "left", "center", "right" }, align)
            || !choice(o, where, "valign", { "top", "middle", "bottom" }, valign)
            || !choice(o, where, "direction", { "horizontal", "vertical" }, direction)
            || !choice(o, where, "fit", { "shrink", "none" }, fit)
            || !number(o, where, "spacing", e.spacing, false, -kMaxSize, kMaxSize)
            || !number(o, where, "lineHeight", e.lineHeight, false, 0.1, 10)
            || !colour(o, where, "color", e.color, false))
            return false;
        // Each array mirrors its word list: "right" is index 2 and gives Qt::AlignRight.
        e.hAlign = std::array { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight }[align];
        e.vAlign = std::array { Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom }[valign];
        e.vertical = direction == 1;
        e.shrink = fit == 0;
        return true;
    }
    case TicketElement::Kind::Line: {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!onlyKeys(o, where, { "type", "x1", "y1", "x2", "y2", "lineWidth", "color", "style" })
            || !number(o, where, "x1", x1, true, -kMaxOffset, kMaxOffset)
            || !number(o, where, "y1", y1, true, -kMaxOffset, kMaxOffset)
            || !number(o, where, "x2", x2, true, -kMaxOffset, kMaxOffset)
            || !number(o, where, "y2", y2, true, -kMaxOffset, kMaxOffset) || !stroke(o, where, e))
            return false;
        // Unlike the boxes, the end points have no order or minimum distance, so a line may run in
        // any direction.
        e.line = QLineF(x1, y1, x2, y2);
        return true;
    }
    case TicketElement::Kind::Rect:
    case TicketElement::Kind::Ellipse: {
        // Both kinds share one reader, but only a rectangle may have "radius". For an ellipse
        // onlyKeys() has already refused the key, so the read of radius below finds nothing and
        // succeeds.
        const bool rect = e.kind == TicketElement::Kind::Rect;
        return (rect ? onlyKeys(o, where,
                    { "type", "x", "y", "width", "height", "lineWidth", "color", "style", "fill", "radius" })
                     : onlyKeys(o, where,
                         { "type", "x", "y", "width", "height", "lineWidth", "color", "style", "fill" }))
            && box(o, where, e.box) && stroke(o, where, e) && colour(o, where, "fill", e.fill, true)
            && number(o, where, "radius", e.radius, false, 0, kMaxSize);
    }
    case TicketElement::Kind::Barcode: {
        QString name;
        // The size of the readable line when the file gives none. It has to be set before font()
        // runs, which takes e.size as its default.
        e.size = 10;
        if (!onlyKeys(o, where,
                { "type", "x", "y", "width", "height", "symbology", "data", "showText", "color", "face",
                    "size", "weight" })
            || !box(o, where, e.box) || !text(o, where, "symbology", name, true, 32)
            || !templ(o, where, "data", e.text) || !flag(o, where, "showText", e.showText)
            || !colour(o, where, "color", e.color, false) || !font(o, where, e, false))
            return false;
        // The name is resolved while loading, so a stored element always carries a symbology other
        // than 0, the value encodeBarcode refuses.
        e.symbology = barcodeSymbology(name);
        if (e.symbology == 0)
            return fail(at(where, "symbology"),
                QStringLiteral("must be one of code128, code39, nw7, itf, jan, qr, datamatrix, pdf417"));
        // The count runs across all elements, so the limit applies to the ticket as a whole and
        // not to a single kind or place.
        if (++barcodes > kMaxBarcodes)
            return fail(where, QStringLiteral("more than %1 barcodes").arg(kMaxBarcodes));
        // Barcodes accept no "align" key, so the alignment is fixed here.
        e.hAlign = Qt::AlignHCenter;
        return true;
    }
    }
    return false;
}

// Fills data in place, section by section, and returns false at the first problem, with data then
// partly filled. The cheap checks on emptiness, size and nesting come before Qt's parser, and the
// format and version before everything that depends on them.
bool Parser::parse(const QByteArray& raw, TicketPluginData& data)
{
    // A copy that is cheap while nothing is changed: QByteArray shares its bytes until the mark is
    // removed.
    QByteArray json = raw;
    if (json.startsWith("\xEF\xBB\xBF")) // Windows editors start UTF-8 with a byte-order mark
        json.remove(0, 3);
    if (json.trimmed().isEmpty())
        return fail({}, QStringLiteral("the file is empty"));
    // Checked here as well as before reading, because parseTicketPlugin also takes bytes that did
    // not come through the plugin cache.
    if (json.size() > kMaxFileBytes)
        return fail({}, QStringLiteral("larger than %1 bytes").arg(kMaxFileBytes));
    if (jsonNesting(json) > kMaxNesting)
        return fail({}, QStringLiteral("nested deeper than %1 levels").arg(kMaxNesting));

    QJsonParseError jsonError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &jsonError);
    if (jsonError.error != QJsonParseError::NoError)
        return fail({},
            QStringLiteral("not JSON (%1 at byte %2)").arg(jsonError.errorString()).arg(jsonError.offset));
    if (!doc.isObject())
        return fail({}, QStringLiteral("the document must be a JSON object"));
    const QJsonObject root = doc.object();
    if (!onlyKeys(root, {}, { "format", "version", "info", "notes", "companies", "paper", "elements" }))
        return false;

    QString tag;
    if (!text(root, {}, "format", tag, true, 64))
        return false;
    if (tag != QLatin1String(kFormatTag))
        return fail(
            QStringLiteral("format"), QStringLiteral("must be \"%1\"").arg(QLatin1String(kFormatTag)));
    // Versions from 1 to kVersion are taken. A file for a later format is refused rather than read
    // with parts missing.
    qint32 version = 0;
    if (!integer(root, {}, "version", version, true, 1, kVersion))
        return false;

    data.info.Reserved = version;
    if (!info(root.value(QLatin1String("info")), data.info) || !colour(root, {}, "paper", data.paper, false))
        return false;

    const QJsonValue notes = root.value(QLatin1String("notes"));
    if (notes.isString()) {
        // Notes are one text or a list of lines: ["a", "b"] becomes "a", a line break and "b". An
        // absent key leaves them empty, and null or a number is refused.
        data.notes = notes.toString();
    } else if (notes.isArray()) {
        QStringList lines;
        for (const QJsonValue& line : notes.toArray()) {
            if (!line.isString())
                return fail(QStringLiteral("notes"), QStringLiteral("must be a text or a list of texts"));
            lines << line.toString();
        }
        data.notes = lines.join(QLatin1Char('\n'));
    } else if (!notes.isUndefined()) {
        return fail(QStringLiteral("notes"), QStringLiteral("must be a text or a list of texts"));
    }
    // Checked after joining, so the line breaks between the listed lines count too.
    if (data.notes.size() > kMaxNotesChars)
        return fail(QStringLiteral("notes"), QStringLiteral("longer than %1 characters").arg(kMaxNotesChars));

    const QJsonValue companies = root.value(QLatin1String("companies"));
    if (!companies.isUndefined()) {
        if (!companies.isArray())
            return fail(QStringLiteral("companies"), QStringLiteral("must be a list of texts"));
        const QJsonArray list = companies.toArray();
        if (list.size() > kMaxCompanies)
            return fail(QStringLiteral("companies"), QStringLiteral("more than %1 names").arg(kMaxCompanies));
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString where = QStringLiteral("companies[%1]").arg(i);
            // toString() gives an empty text for a value that is not a string; the next test
            // refuses that along with names made of blanks. The name is stored untrimmed.
            const QString name = list[i].toString();
            if (!list[i].isString() || name.trimmed().isEmpty())
                return fail(where, QStringLiteral("must be a name"));
            if (name.size() > kMaxCompanyChars)
                return fail(where, QStringLiteral("longer than %1 characters").arg(kMaxCompanyChars));
            data.companies << name;
        }
    }
    // Derived from the accepted names, so the reported count always matches the list that
    // companyIndex points into. Without companies it is 0.
    data.info.CorpCount = static_cast<qint32>(data.companies.size());

    const QJsonValue elements = root.value(QLatin1String("elements"));
    // The list is required, but it may be empty.
    if (!elements.isArray())
        return fail(QStringLiteral("elements"),
            elements.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be a list"));
    const QJsonArray list = elements.toArray();
    if (list.size() > kMaxElements)
        return fail(QStringLiteral("elements"), QStringLiteral("more than %1 elements").arg(kMaxElements));
    int barcodes = 0;
    // Reserved only after the limit check, so an overlong list never sizes the allocation.
    data.elements.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        TicketElement e;
        if (!element(list[i], QStringLiteral("elements[%1]").arg(i), e, barcodes))
            return false;
        // Appended in the order of the file, so the position in data.elements equals the number in
        // the messages.
        data.elements.push_back(std::move(e));
    }
    return true;
}
} // namespace

// Joins the pieces in order. Text fields are appended as they are and go on to the next piece;
// numeric ones leave the switch with n set and meet at padded(). With route 7, "No. {route:03}"
// gives "No. 007".
QString TicketTemplate::expand(const TicketFields& f) const
{
    QString out;
    DatePart date;
    bool dateSplit = false;
    for (const Piece& p : pieces) {
        qint64 n = -1;
        switch (p.field) {
        case Field::Literal:
            out += p.literal;
            continue;
        case Field::StopName:
            out += f.stopName;
            continue;
        case Field::Date:
            out += f.dateText;
            continue;
        case Field::Time:
            out += f.timeText;
            continue;
        case Field::Company:
            out += f.company;
            continue;
        case Field::Route:
            // Route, ticket and stop numbers are printed even when negative; the test for n < 0
            // belongs to the date and time parts alone.
            n = f.routeNumber;
            break;
        case Field::Ticket:
            n = f.ticketNumber;
            break;
        case Field::Stop:
            n = f.stopNumber;
            break;
        case Field::Year:
        case Field::Month:
        case Field::Day:
            // The date is split at the first year, month or day piece and reused by the rest. A
            // template without these pieces never runs the expressions.
            if (!dateSplit)
                date = splitDate(f.dateText), dateSplit = true;
            n = p.field == Field::Year ? date.year : p.field == Field::Month ? date.month : date.day;
            if (n < 0)
                continue; // a date we cannot read prints nothing rather than a wrong number
            break;
        case Field::Hour:
        case Field::Minute:
        case Field::Second:
            // The subtraction turns Hour, Minute and Second into 0, 1 and 2, which requires the
            // three to stay consecutive, in this order, in the enum.
            n = timePart(f.timeText, static_cast<int>(p.field) - static_cast<int>(Field::Hour));
            if (n < 0)
                continue;
            break;
        }
        out += padded(n, p.width, p.zeros);
    }
    return out;
}

// Splits the text into literal stretches and fields. Doubled braces give the character itself:
// "{{a}}" is the literal "{a}". Any other brace has to belong to a known field, or the whole
// template is refused with a reason. An empty text gives a template with no pieces.
std::optional<TicketTemplate> parseTicketTemplate(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TicketTemplate t;
    QString literal;
    // Literal characters collect in one string and become a single piece when a field follows or
    // the text ends, so no empty pieces arise.
    auto flush = [&] {
        if (!literal.isEmpty())
            t.pieces.push_back({ Field::Literal, literal, 0, false });
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('}')) {
            // A closing brace that ends a field is never seen here, because the loop jumps past
            // it; one met at this point is either doubled or stray.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
                literal += c;
                ++i;
                continue;
            }
            return fail(QStringLiteral("a \"}\" without \"{\" (write \"}}\" for the character)"));
        }
        if (c != QLatin1Char('{')) {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            literal += c;
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0)
            return fail(QStringLiteral("a \"{\" without \"}\" (write \"{{\" for the character)"));
        // For "{route:03}" inner is "route:03", name is "route" and widthText is "03". Everything
        // after the first colon counts as width, so "{route:1:2}" fails on "1:2".
        const QString inner = text.mid(i + 1, close - i - 1);
        const QString name = inner.section(QLatin1Char(':'), 0, 0);
        const QString widthText
            = inner.contains(QLatin1Char(':')) ? inner.section(QLatin1Char(':'), 1) : QString();
        const FieldName* found = nullptr;
        for (const auto& f : kFieldNames)
            if (name == QLatin1String(f.name))
                found = &f;
        if (!found)
            return fail(QStringLiteral("unknown field {%1}").arg(name));
        TicketTemplate::Piece piece { found->field, {}, 0, false };
        // Asks for the colon and not for a width text, so that "{route:}" is refused as a bad
        // width instead of passing as plain {route}.
        if (inner.contains(QLatin1Char(':'))) {
            // An optional 0 asks for zeros, then comes a width of 1 to 99: "03" is zeros and 3,
            // "12" is blanks and 12, while "0" and "100" do not match.
            static const QRegularExpression width(QStringLiteral("^(0?)([1-9][0-9]?)$"));
            const auto m = width.match(widthText);
            if (!found->numeric)
                return fail(QStringLiteral("{%1} takes no width").arg(name));
            if (!m.hasMatch())
                return fail(QStringLiteral("bad width \"%1\" in {%2} (for example {%2:03})").arg(widthText, name));
            piece.zeros = !m.captured(1).isEmpty();
            piece.width = m.captured(2).toInt();
        }
        // The text before the field has to be stored first to keep the pieces in order.
        flush();
        t.pieces.push_back(piece);
        // Continues after the closing brace, since the loop's own ++i steps past it.
        i = close;
    }
    flush();
    return t;
}

std::optional<TicketPluginData> parseTicketPlugin(const QByteArray& document, QString* error)
{
    // Needed for more than tidiness: Parser::fail() writes only into an empty string, so an old
    // message would hide the new one.
    if (error)
        error->clear();
    // Filled locally, so a document that fails halfway is dropped as a whole and the caller never
    // sees part of it.
    TicketPluginData data;
    if (!Parser(error).parse(document, data))
        return std::nullopt;
    return data;
}
