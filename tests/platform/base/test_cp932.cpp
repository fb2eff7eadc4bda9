// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/AppInfo.h"
#include "platform/base/Cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, EncodesWindowsExtensions)
{
    // ～ and ① and 髙 exist only in the Windows variant of Shift_JIS.
    EXPECT_EQ(toCp932(QStringLiteral("～①髙運賃A")).toHex(), QByteArray("81608740fbfc895e92c041"));
    EXPECT_EQ(fromCp932(QByteArray::fromHex("81608740fbfc895e92c041")), QStringLiteral("～①髙運賃A"));
    EXPECT_TRUE(isCp932Representable(QStringLiteral("市役所前①")));
    EXPECT_FALSE(isCp932Representable(QStringLiteral("😀")));
    EXPECT_EQ(toCp932(QStringLiteral("A😀é駅")), QByteArray("A??\x89\x77"));
}

struct MidBCase {
    const char16_t* text;
    int start;
    int count;
    const char16_t* expected;
};

class MidB : public ::testing::TestWithParam<MidBCase> {};

TEST_P(MidB, TakesWholeCharactersOfTheByteRange)
{
    const MidBCase& c = GetParam();
    EXPECT_EQ(MidB_ASCII(QString::fromUtf16(c.text), c.start, c.count), QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, MidB,
    ::testing::Values(
        MidBCase{u"市役所前", 1, 2, u"市"},
        MidBCase{u"市役所前", 7, 2, u"前"},
        MidBCase{u"市役所前", 9, 2, u""},   // past the end
        MidBCase{u"市役所前", 7, 10, u"前"}, // runs past the end
        MidBCase{u"A市", 1, 2, u"A"},       // lead byte of 市 cut off at the end
        MidBCase{u"A市", 3, 2, u""},        // trail byte of 市 alone, though 0x73 is also "s"
        MidBCase{u"ABC", 2, 2, u"BC"},
        MidBCase{u"ｱｲｳ", 2, 1, u"ｲ"},
        MidBCase{u"市", 0, 2, u""}));

TEST(Cp932, ByteLength)
{
    EXPECT_EQ(LenB_ASCII(QStringLiteral("系統設定")), 8);
    EXPECT_EQ(LenB_ASCII(QStringLiteral("A駅")), 3);
    EXPECT_EQ(LenB_ASCII(QString()), 0);
}

TEST(AppInfo, CompletesFolders)
{
    EXPECT_EQ(completeFolder(""), "");
    EXPECT_EQ(completeFolder("data"), "data/");
    EXPECT_EQ(completeFolder("data/"), "data/");
    EXPECT_EQ(completeFolder("data\\"), "data/");
}
