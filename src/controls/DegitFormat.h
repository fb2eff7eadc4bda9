// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QVariant>

#include <optional>

// The text a digit cell shows for its Value: zero display, zero filling,
// shift and the last Keta characters, all on a copy of the value.
namespace DegitFormat {

// The value of v if it is a number, or a text that reads as a decimal number
// ("0", "00", "-12", " 5", "1.5"); nothing for any other text, "" or empty.
std::optional<double> numberOf(const QVariant& v);
// Whether v equals the number n; an empty v equals 0.
bool equalsNumber(const QVariant& v, double n);
// Whether v is empty or the empty text; a number never equals "".
bool equalsEmptyText(const QVariant& v);

// Zero display by mode 0..3; any other mode leaves v as it is.
QVariant applyZeroMode(const QVariant& v, int zeroMode);
// A number or decimal text as a whole number of at least digits digits, zeros
// after the sign; v itself when digits < 1 or v is no number.
QVariant applyFillZero(const QVariant& v, int digits);
// Plain decimal text of a number ("-5", "120", "1.5"), the text itself, or ""
// for an empty value.
QString textForm(const QVariant& v);

// The whole pipeline: the characters a cell of keta positions shows. A number
// too long for the cell shows every position as "-", never its last digits.
QString shownText(const QVariant& value, int zeroMode, int fillZero, int shift, int keta);

} // namespace DegitFormat
