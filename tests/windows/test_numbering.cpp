// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SeirikenNumbering.h"

#include <gtest/gtest.h>

using namespace SeirikenNumbering;

namespace {
// Checks the texts that labelTexts() gives the labels 1 to 40 in each numbering style, and the
// digit helpers beside it. The parameterised test takes one StyleCase per run and compares five
// sample labels, which together show where the count starts, whether single digits are padded and
// what label 1 carries. The plain tests cover the width conversion and style numbers outside 0 to
// 11.
struct StyleCase {
    int style;
    bool zeroFill;
    // Expected texts of labels 1, 2, 10, 11 and 40.
    const char16_t* l1;
    const char16_t* l2;
    // Tells where the count starts: "１０" where each label shows its own number, "９" where it runs
    // one behind.
    const char16_t* l10;
    const char16_t* l11;
    const char16_t* l40;
};

class NumberingStyles : public ::testing::TestWithParam<StyleCase> { };

TEST_P(NumberingStyles, LabelTexts)
{
    const StyleCase& c = GetParam();
    const auto texts = labelTexts(c.style, c.zeroFill);
    // An ASSERT ends the test here, so the dereferences below never touch an empty optional.
    for (int n = 1; n <= 40; ++n)
        ASSERT_TRUE(texts[n].has_value()) << "label " << n;
    EXPECT_EQ(*texts[1], QString::fromUtf16(c.l1));
    EXPECT_EQ(*texts[2], QString::fromUtf16(c.l2));
    EXPECT_EQ(*texts[10], QString::fromUtf16(c.l10));
    EXPECT_EQ(*texts[11], QString::fromUtf16(c.l11));
    EXPECT_EQ(*texts[40], QString::fromUtf16(c.l40));
    // Only styles 0 and 1 have a number on label 1; from 2 up it is a heading or an empty text.
    EXPECT_EQ(firstLabelNumeral(c.style), c.style < 2);
}

// Every style with and without zero fill; the headings keep their exact
// half-width spaces.
INSTANTIATE_TEST_SUITE_P(AllStyles, NumberingStyles,
    ::testing::Values(StyleCase { 0, false, u"１", u"２", u"１０", u"１１", u"４０" },
        StyleCase { 0, true, u"０１", u"０２", u"１０", u"１１", u"４０" },
        StyleCase { 1, false, u"０", u"１", u"９", u"１０", u"３９" },
        StyleCase { 1, true, u"００", u"０１", u"０９", u"１０", u"３９" },
        StyleCase { 2, false, u"な し", u"１", u"９", u"１０", u"３９" },
        StyleCase { 2, true, u"な し", u"０１", u"０９", u"１０", u"３９" },
        StyleCase { 3, false, u"な し", u"２", u"１０", u"１１", u"４０" },
        StyleCase { 3, true, u"な し", u"０２", u"１０", u"１１", u"４０" },
        StyleCase { 4, false, u"無 券", u"１", u"９", u"１０", u"３９" },
        StyleCase { 5, true, u"無 券", u"０２", u"１０", u"１１", u"４０" },
        StyleCase { 6, false, u"券なし", u"１", u"９", u"１０", u"３９" },
        StyleCase { 7, false, u"券なし", u"２", u"１０", u"１１", u"４０" },
        StyleCase { 8, true, u"券無し", u"０１", u"０９", u"１０", u"３９" },
        StyleCase { 9, false, u"券無し", u"２", u"１０", u"１１", u"４０" },
        StyleCase { 10, false, u"", u"１", u"９", u"１０", u"３９" },
        StyleCase { 11, true, u"", u"０２", u"１０", u"１１", u"４０" }));

TEST(Numbering, FullWidthConversionTouchesDigitsOnly)
{
    EXPECT_EQ(toFullWidth(QStringLiteral("0123456789")), QStringLiteral("０１２３４５６７８９"));
    // The minus sign, the space and the letter have to stay half-width.
    EXPECT_EQ(toFullWidth(QStringLiteral("-5 a")), QStringLiteral("-５ a"));
    EXPECT_EQ(numberText(0, false), QStringLiteral("０"));
    EXPECT_EQ(numberText(5, true), QStringLiteral("０５"));
}

TEST(Numbering, UnknownStyleLeavesTheNumbersAlone)
{
    // -1 and 12 lie just outside the known styles.
    for (int style : { -1, 12, 100 }) {
        const auto texts = labelTexts(style, false);
        for (int n = 2; n <= 40; ++n)
            EXPECT_FALSE(texts[n].has_value()) << style;
    }
    // Label 1 follows the face rule: the Gothic styles blank it.
    EXPECT_FALSE(labelTexts(-1, false)[1].has_value());
    // Compares the optional itself: one without a value would not equal an empty string, so the
    // label must be blanked, not left alone.
    EXPECT_EQ(labelTexts(12, false)[1], QString());
}
} // namespace
