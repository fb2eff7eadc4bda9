// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DegitFormat.h"

#include <gtest/gtest.h>

namespace {

// The builders here fix the type inside the QVariant, because the number 0, the text "00" and a
// variant without a value are separate cases for DegitFormat. A bare literal 0 would be stored as
// an int, not as a qint16.
QVariant i16(qint16 n)
{
    return QVariant::fromValue<qint16>(n);
}
QVariant i32(qint32 n)
{
    return QVariant::fromValue<qint32>(n);
}
QVariant dbl(double d)
{
    return QVariant(d);
}
QVariant text(const char* s)
{
    return QString::fromUtf8(s);
}
// Holds no value at all, which differs from text(""): this one compares equal to the number 0,
// while an empty text is no number.
const QVariant kEmpty;

struct Case {
    // Also the suffix of the test's name, so it must be unique within its suite and made of
    // letters, digits and underscores.
    const char* name;
    QVariant value;
    // Decides how 0 and -1 show: mode 0 blanks 0, mode 1 shows it, mode 2 blanks 0 but shows -1 as
    // 0, and mode 3 shows both as 0.
    int zeroMode;
    // The least number of digits, the sign not counted: -5 with 2 gives "-05", and 2.5 is rounded
    // to "03". It works on what the zero mode left, so 0 with 3 is "" in mode 0 and "000" in mode
    // 1. 0 or less fills nothing.
    int fillZero;
    // Spaces put behind the filled number: 7 with fill 3 and shift 1 is "007 ". A negative shift
    // adds none.
    int shift;
    // The cell's width. A number too wide for it becomes dashes, as 12345 in 4, while a text keeps
    // its last characters, "00123" as "0123". Filled zeros may be cut: 5 filled to six digits
    // shows "0005". 0 or less shows nothing.
    int keta;
    const char* shown;
};

// googletest finds this through the argument's namespace; without it a failure would list the
// struct's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class ShownText : public ::testing::TestWithParam<Case> { };

TEST_P(ShownText, MatchesTheCell)
{
    const Case& c = GetParam();
    // The std::string side makes this a comparison of contents, not of two char pointers.
    EXPECT_EQ(
        DegitFormat::shownText(c.value, c.zeroMode, c.fillZero, c.shift, c.keta).toStdString(), c.shown);
}

// Zero display: 0, -1, "", " ", "00" and ordinary numbers in every mode.
INSTANTIATE_TEST_SUITE_P(ZeroMode, ShownText,
    ::testing::Values(Case { "m0_zero", i16(0), 0, 0, 0, 4, "" }, Case { "m0_empty", kEmpty, 0, 0, 0, 4, "" },
        Case { "m0_emptyText", text(""), 0, 0, 0, 4, "" }, Case { "m0_minus1", i16(-1), 0, 0, 0, 4, "-1" },
        Case { "m0_textZeros", text("00"), 0, 0, 0, 4, "" }, Case { "m0_space", text(" "), 0, 0, 0, 4, " " },
        Case { "m1_zero", i16(0), 1, 0, 0, 4, "0" }, Case { "m1_empty", kEmpty, 1, 0, 0, 4, "0" },
        Case { "m1_emptyText", text(""), 1, 0, 0, 4, "0" }, Case { "m1_minus1", i16(-1), 1, 0, 0, 4, "-1" },
        Case { "m1_space", text(" "), 1, 0, 0, 4, " " }, Case { "m2_minus1", i16(-1), 2, 0, 0, 4, "0" },
        Case { "m2_minus1Text", text("-1"), 2, 0, 0, 4, "0" }, Case { "m2_zero", i16(0), 2, 0, 0, 4, "" },
        Case { "m2_doubleZero", dbl(0.0), 2, 0, 0, 4, "" }, Case { "m2_empty", kEmpty, 2, 0, 0, 4, "" },
        Case { "m2_emptyText", text(""), 2, 0, 0, 4, "" }, Case { "m3_minus1", i32(-1), 3, 0, 0, 4, "0" },
        Case { "m3_zero", i16(0), 3, 0, 0, 4, "0" }, Case { "m3_empty", kEmpty, 3, 0, 0, 4, "0" },
        Case { "m3_emptyText", text(""), 3, 0, 0, 4, "0" },
        Case { "m3_textZeros", text("00"), 3, 0, 0, 4, "0" }, Case { "m3_space", text(" "), 3, 0, 0, 4, " " },
        Case { "fare", i16(230), 0, 0, 0, 4, "230" }, Case { "fare32", i32(1230), 3, 0, 0, 4, "1230" },
        Case { "fareDouble", dbl(180.0), 2, 0, 0, 4, "180" },
        Case { "fareText", text("0450"), 0, 0, 0, 4, "0450" }, Case { "otherMode", i16(0), 7, 0, 0, 4, "0" },
        Case { "negativeMode", kEmpty, -1, 0, 0, 4, "" }),
    [](const auto& info) { return info.param.name; });

// Zero filling, shift and the last Keta characters.
INSTANTIATE_TEST_SUITE_P(FillShiftCut, ShownText,
    ::testing::Values(Case { "fill3", i16(5), 0, 3, 0, 4, "005" },
        Case { "fillNegative", i16(-5), 0, 2, 0, 4, "-05" },
        Case { "fillText", text("7"), 0, 3, 0, 4, "007" },
        Case { "fillTextZeros", text("0005"), 0, 2, 0, 4, "05" },
        Case { "fillEights", text("8888"), 0, 2, 0, 4, "8888" },
        Case { "fillSpace", text(" "), 0, 3, 0, 4, " " },
        Case { "fillEmptyAfterMode0", i16(0), 0, 3, 0, 4, "" },
        Case { "fillLitZero", i16(0), 1, 3, 0, 4, "000" },
        Case { "fillRoundsUp", dbl(2.5), 0, 2, 0, 4, "03" },
        Case { "fillRoundsDown", dbl(-2.4), 0, 2, 0, 4, "-02" },
        Case { "fillBelowZero", i16(5), 0, -3, 0, 4, "5" },
        Case { "fillLetters", text("AB"), 0, 3, 0, 4, "AB" }, Case { "shift1", i16(120), 0, 0, 1, 4, "120 " },
        Case { "shift2TooLong", i16(120), 0, 0, 2, 4, "----" },
        Case { "shiftHuge", i16(12), 0, 0, 32000, 4, "----" },
        Case { "shiftNegative", i16(12), 0, 0, -2, 4, "12" },
        Case { "fillAndShift", i16(7), 0, 3, 1, 4, "007 " },
        // A number the cell cannot show is said so, never shown as another number.
        Case { "fiveDigits", i32(12345), 0, 0, 0, 4, "----" }, Case { "fare13000", i16(13000), 0, 0, 0, 4, "----" },
        Case { "lateNightDouble", i32(40000), 3, 0, 0, 4, "----" }, Case { "negative", i32(-1234), 0, 0, 0, 4, "----" },
        Case { "fraction", dbl(1234.5), 0, 0, 0, 4, "----" }, Case { "justFits", i16(9999), 0, 0, 0, 4, "9999" },
        Case { "fiveDigitsInFive", i32(12345), 0, 0, 0, 5, "12345" },
        Case { "fillBeyondKeta", i16(5), 0, 6, 0, 4, "0005" },
        Case { "textKeepsItsLast", text("00123"), 0, 0, 0, 4, "0123" },
        Case { "twoDigits", i16(9), 0, 2, 0, 2, "09" }, Case { "smallFraction", dbl(1.5), 0, 0, 0, 4, "1.5" },
        Case { "noPositions", i16(12), 0, 0, 0, 0, "" }, Case { "negativeKeta", i16(12), 0, 0, 0, -3, "" }),
    [](const auto& info) { return info.param.name; });

TEST(DegitNumbers, TextsReadAsDecimalNumbersOnly)
{
    using DegitFormat::numberOf;
    EXPECT_EQ(numberOf(text("00")), 0.0);
    EXPECT_EQ(numberOf(text(" -12 ")), -12.0);
    EXPECT_EQ(numberOf(text("1.5")), 1.5);
    for (const char* s : { "", " ", "-", ".", "1-", "1e3", "0x10", "１２", "12a", "--1" })
        EXPECT_FALSE(numberOf(text(s))) << s;
    EXPECT_FALSE(numberOf(kEmpty));
    // An empty variant yields no number above, yet compares equal to 0; the number 0 in turn is
    // not equal to the empty text.
    EXPECT_TRUE(DegitFormat::equalsNumber(kEmpty, 0));
    EXPECT_FALSE(DegitFormat::equalsEmptyText(i16(0)));
}

} // namespace
