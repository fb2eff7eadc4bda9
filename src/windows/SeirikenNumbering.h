// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <array>
#include <optional>

// The twelve numbering styles of the ticket-number labels.
namespace SeirikenNumbering {

constexpr int kStyleCount = 12;

// Every ASCII digit as its full-width form (U+FF10..U+FF19); other characters
// stay as they are.
QString toFullWidth(const QString& text);

// A ticket number as the labels show it: decimal, at least two digits with
// zeroFill, full-width.
QString numberText(int number, bool zeroFill);

// Whether label 1 keeps the numeral face (styles 0 and 1) rather than the
// Gothic one.
constexpr bool firstLabelNumeral(int style)
{
    return style < 2;
}

// The heading label 1 shows in styles 2..11 ("な し", "無 券", "券なし",
// "券無し" or nothing).
QString heading(int style);

// What each label 1..40 is given by the style; nullopt leaves a label as it is
// (only an unknown style does that). Index 0 is unused.
std::array<std::optional<QString>, 41> labelTexts(int style, bool zeroFill);

} // namespace SeirikenNumbering
