// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SeirikenNumbering.h"

namespace SeirikenNumbering {

// Works out the texts of the 40 ticket-number labels for a numbering style. labelTexts gives label
// 1 a heading or a number and numbers the rest through numberText, which pads first and then
// widens the digits: 7 with zeroFill becomes "07", then "０７".
QString toFullWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'0' && c <= u'9')
            c = QChar(u'０' + (c.unicode() - u'0'));
    return out;
}

QString numberText(int number, bool zeroFill)
{
    const QString digits
        = zeroFill ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString::number(number);
    return toFullWidth(digits);
}

QString heading(int style)
{
    switch (style) {
    case 2:
    case 3:
        return QStringLiteral("な し");
    case 4:
    case 5:
        return QStringLiteral("無 券");
    case 6:
    case 7:
        return QStringLiteral("券なし");
    case 8:
    case 9:
        return QStringLiteral("券無し");
    // Styles 10 and 11 end here with an empty heading.
    default:
        return {};
    }
}

std::array<std::optional<QString>, 41> labelTexts(int style, bool zeroFill)
{
    std::array<std::optional<QString>, 41> texts;
    // Style 12 blanks label 1 and leaves the others alone; style -1 changes nothing.
    if (style < 0 || style >= kStyleCount) {
        // An unknown style still switches label 1 the way the known ones do.
        if (!firstLabelNumeral(style))
            texts[1] = QString();
        return texts;
    }
    // An empty heading is still a value, so it clears the label's old text.
    if (!firstLabelNumeral(style))
        texts[1] = heading(style);
    if (style == 0) {
        for (int i = 1; i <= 40; ++i)
            texts[i] = numberText(i, zeroFill);
    } else if (style == 1) {
        for (int i = 0; i <= 39; ++i)
            texts[i + 1] = numberText(i, zeroFill);
    } else {
        // Even styles count the others from 1, odd ones from 2.
        const int offset = style % 2 == 0 ? 0 : 1;
        // Label 40 shows 39 in style 2 and 40 in style 3.
        for (int i = 1; i <= 39; ++i)
            texts[i + 1] = numberText(i + offset, zeroFill);
    }
    return texts;
}

} // namespace SeirikenNumbering
