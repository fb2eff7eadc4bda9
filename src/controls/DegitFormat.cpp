// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DegitFormat.h"

#include "controls/VariantNumber.h"

#include <algorithm>
#include <cmath>

namespace DegitFormat {
namespace {

// Only float and double values take the numberText route in textForm; whole-number types keep the
// text QVariant gives them.
bool isFloatType(const QVariant& v)
{
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// A decimal number with optional sign, point and surrounding spaces.
std::optional<double> parseDecimal(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    // Digits are counted so that "-", "." and blank text fail, while "5." and ".5" pass.
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    // The conversion can still fail here, as when a long run of digits exceeds the range of a
    // double.
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString numberText(double value)
{
    // Below 1e15 a whole double converts to qint64 exactly, which avoids exponents and prints -0.0
    // as "0". From 1e15 on the general form takes over and gives "1e+15".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

} // namespace

std::optional<double> numberOf(const QVariant& v)
{
    // True counts as -1, so zero modes 2 and 3 treat it like the number -1.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (isNumberVariant(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return parseDecimal(v.toString());
    return std::nullopt;
}

bool equalsNumber(const QVariant& v, double n)
{
    // An invalid variant has to be caught here, because numberOf gives nothing for it.
    if (!v.isValid())
        return n == 0.0;
    const auto value = numberOf(v);
    return value && *value == n;
}

bool equalsEmptyText(const QVariant& v)
{
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QVariant applyZeroMode(const QVariant& v, int zeroMode)
{
    const QVariant zero = QVariant::fromValue<qint16>(0);
    const QVariant empty = QString();
    switch (zeroMode) {
    case 0:
        return equalsNumber(v, 0) || equalsEmptyText(v) ? empty : v;
    case 1:
        return equalsNumber(v, 0) || equalsEmptyText(v) ? zero : v;
    case 2:
        // In mode 2 a -1 turns into a visible 0, while an actual 0 goes blank; the new 0 is not
        // tested again.
        if (equalsNumber(v, -1))
            return zero;
        return equalsNumber(v, 0) ? empty : v;
    case 3:
        return equalsNumber(v, -1) || equalsNumber(v, 0) || equalsEmptyText(v) ? zero : v;
    default:
        return v;
    }
}

// The sign is not counted in digits: -5 with digits 3 becomes "-005". Longer numbers are not cut,
// and even they come back as rounded text, so 1234.5 with digits 2 gives "1235".
QVariant applyFillZero(const QVariant& v, int digits)
{
    // A negative filling fills nothing, like 0.
    if (digits < 1)
        return v;
    const auto value = numberOf(v);
    if (!value || !std::isfinite(*value))
        return v;
    // Fractions round half away from zero.
    const double whole = std::round(*value);
    QString magnitude = numberText(std::fabs(whole));
    if (magnitude.size() < digits)
        magnitude.prepend(QString(digits - magnitude.size(), u'0'));
    // A value such as -0.4 rounds to negative zero, which is not below 0, so it gets no minus
    // sign.
    return whole < 0 ? QString(u'-' + magnitude) : magnitude;
}

QString textForm(const QVariant& v)
{
    if (!v.isValid())
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    if (isFloatType(v))
        return numberText(v.toDouble());
    if (isNumberVariant(v))
        return v.toString();
    return v.toString();
}

QString shownText(const QVariant& value, int zeroMode, int fillZero, int shift, int keta)
{
    if (keta < 1)
        return {};
    QString text = textForm(applyFillZero(applyZeroMode(value, zeroMode), fillZero));
    // More spaces than positions would only push everything out.
    if (shift >= 1)
        text.append(QString(std::min(shift, keta), u' '));
    if (text.size() <= keta)
        return text;
    // A number cut to its last characters would read as another number (a
    // fare of 13000 as 3000): it shows as one the cell cannot show, every
    // position a "-". Only leading zeros go unsaid; a text keeps its last
    // characters (a route number 00123 shows 0123).
    const QStringView lost = QStringView(text).first(text.size() - keta);
    if (isNumberVariant(value) && std::any_of(lost.begin(), lost.end(), [](QChar c) { return c != u'0'; }))
        return QString(keta, u'-');
    return text.right(keta);
}

} // namespace DegitFormat
