// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/AppInfo.h"
#include "platform/base/Cp932.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <optional>

TEST(Cp932, EncodesWindowsExtensions)
{
    // ～ and ① and 髙 exist only in the Windows variant of Shift_JIS.
    EXPECT_EQ(toCp932(QStringLiteral("～①髙運賃A")).toHex(), QByteArray("81608740fbfc895e92c041"));
    EXPECT_EQ(fromCp932(QByteArray::fromHex("81608740fbfc895e92c041")), QStringLiteral("～①髙運賃A"));
    EXPECT_TRUE(isCp932Representable(QStringLiteral("市役所前①")));
    EXPECT_FALSE(isCp932Representable(QStringLiteral("😀")));
    EXPECT_EQ(toCp932(QStringLiteral("A😀é駅")), QByteArray("A??\x89\x77"));
}

// Text is decoded from a table of the converter's answers where it can be;
// every code, good, bad or cut short, and in a run of text, must decode as
// the converter does.
TEST(Cp932, DecodesEveryCodeAsTheConverterDoes)
{
    QStringDecoder converter("windows-31j", QStringConverter::Flag::Stateless);
    int differ = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = -1; second < 256; ++second) {
            QByteArray code(1, char(first));
            if (second >= 0)
                code += char(second);
            // A lead byte alone at the end is dropped before decoding.
            const QByteArray whole = code.size() == 1 && isCp932LeadByte(uchar(first)) ? QByteArray() : code;
            const QByteArray inText = "A" + code + "\x82\xa0Z";
            if (fromCp932(code) != converter.decode(whole) || fromCp932(inText) != converter.decode(inText))
                ++differ;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(fromCp932(QByteArray::fromHex("8140")), QStringLiteral("\u3000"));
    EXPECT_EQ(fromCp932("\x82"), QString());
    EXPECT_EQ(fromCp932("\x82\xa0\x82"), QStringLiteral("あ"));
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

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    DecodedText::Problem problem;
    TextEncoding encoding;
    int line;            // of the problem
    const char16_t* text; // when there is none
};

class DecodeText : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeText, TellsTheEncodingFromTheBytes)
{
    const DecodeCase& c = GetParam();
    const DecodedText d = decodeText(c.bytes);
    EXPECT_EQ(d.problem, c.problem);
    EXPECT_EQ(d.line, c.line);
    if (c.problem == DecodedText::Problem::None) {
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.text, QString::fromUtf16(c.text));
    } else {
        EXPECT_TRUE(d.text.isEmpty());
    }
}

using P = DecodedText::Problem;
// 室蘭 in code page 932: 8e ba 97 96; in UTF-8: e5 ae a4 e8 98 ad.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeText,
    ::testing::Values(
        DecodeCase{"Ascii", "a,b\r\n1,2\n", P::None, TextEncoding::Utf8, 0, u"a,b\r\n1,2\n"},
        DecodeCase{"Utf8", "x\n\xe5\xae\xa4\xe8\x98\xad\n", P::None, TextEncoding::Utf8, 0, u"x\n室蘭\n"},
        DecodeCase{"Utf8Bom", "\xef\xbb\xbf\xe5\xae\xa4", P::None, TextEncoding::Utf8WithBom, 0, u"室"},
        DecodeCase{"Cp932", "x\n\x8e\xba\x97\x96\n", P::None, TextEncoding::Cp932, 0, u"x\n室蘭\n"},
        DecodeCase{"Cp932HalfWidthKana", "\xb1\xb2", P::None, TextEncoding::Cp932, 0, u"ｱｲ"},
        DecodeCase{"Empty", "", P::None, TextEncoding::Utf8, 0, u""},
        // Line 2 is code page 932 only, line 3 neither: line 3 is named.
        DecodeCase{"NeitherNamesTheFirstLineReadableInNone", "a\n\x8e\xba\n\xff\n\xff\n", P::Neither, TextEncoding::Utf8, 3, u""},
        // UTF-8 (。, no code page 932 text) on line 2, code page 932 on line 4: mixed, named at 4.
        DecodeCase{"Mixed", "a\n\xe3\x80\x82\nb\n\x8e\xba\n", P::Neither, TextEncoding::Utf8, 4, u""},
        // A UTF-8 sequence cut off before a line's end (ef alone is no code page 932 text either).
        DecodeCase{"Utf8CutOff", "\xef\xbb\xbf" "x\xef\n#", P::Neither, TextEncoding::Utf8, 1, u""},
        DecodeCase{"Cp932CutOffAtTheEnd", "\x8e\xba\x8e", P::Neither, TextEncoding::Utf8, 1, u""},
        DecodeCase{"Cp932UnassignedCode", "\x85\x40", P::Neither, TextEncoding::Utf8, 1, u""},
        DecodeCase{"BomThenNotUtf8", "\xef\xbb\xbf" "a\n\x8e\xba\n", P::Neither, TextEncoding::Utf8, 2, u""},
        DecodeCase{"Utf16LittleEndian", QByteArray("\xff\xfe" "a\0", 4), P::Utf16, TextEncoding::Utf8, 1, u""},
        DecodeCase{"Utf16BigEndian", QByteArray("\xfe\xff\0a", 4), P::Utf16, TextEncoding::Utf8, 1, u""},
        DecodeCase{"Utf16MarkAloneIsNeither", "a\n\xff\xfe\n", P::Neither, TextEncoding::Utf8, 2, u""},
        DecodeCase{"Nul", QByteArray("a\nb\0c", 5), P::Binary, TextEncoding::Utf8, 2, u""},
        DecodeCase{"Escape", "\x1b$B", P::Binary, TextEncoding::Utf8, 1, u""},
        DecodeCase{"TabFormFeedAndVerticalTabAreText", "a\tb\f\vc", P::None, TextEncoding::Utf8, 0, u"a\tb\f\vc"},
        // The end-of-file mark DOS-era tools append is dropped, a run of it too.
        DecodeCase{"EndOfFileMarkDropped", "a,b\r\n\x1a", P::None, TextEncoding::Utf8, 0, u"a,b\r\n"},
        DecodeCase{"EndOfFileMarksDropped", "a\x1a\x1a", P::None, TextEncoding::Utf8, 0, u"a"},
        DecodeCase{"EndOfFileMarkAfterCp932", "\x8e\xba\x97\x96\x1a", P::None, TextEncoding::Cp932, 0, u"室蘭"},
        DecodeCase{"EndOfFileMarkAfterBom", "\xef\xbb\xbf\x1a", P::None, TextEncoding::Utf8WithBom, 0, u""},
        DecodeCase{"EndOfFileMarkAlone", "\x1a", P::None, TextEncoding::Utf8, 0, u""},
        DecodeCase{"EndOfFileMarkBeforeTheEnd", "a\n\x1a\n", P::Binary, TextEncoding::Utf8, 2, u""},
        DecodeCase{"EndOfFileMarkThenMore", "a\x1a" "b", P::Binary, TextEncoding::Utf8, 1, u""},
        DecodeCase{"NulBeforeTheEndOfFileMark", QByteArray("a\0\x1a", 3), P::Binary, TextEncoding::Utf8, 1, u""},
        DecodeCase{"Backspace", "a\bc", P::Binary, TextEncoding::Utf8, 1, u""},
        DecodeCase{"Delete", "a\x7f", P::Binary, TextEncoding::Utf8, 1, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts nobody here wrote: the good ones read as they are and the same with
// an end-of-file mark after them; the broken one is refused either way.
TEST(DecodeText, ReadsRealTextsWithOrWithoutTheEndOfFileMark)
{
    const struct {
        const char* file;
        std::optional<TextEncoding> encoding; // none: refused
    } cases[] = {
        {"ADD_1710.CSV", TextEncoding::Cp932},
        {"encoding-sjis.txt", TextEncoding::Cp932},
        {"rashomon-shift-jis.txt", TextEncoding::Cp932},
        {"sample_header_shift_jis.csv", TextEncoding::Cp932},
        {"shift_jis_out_ref.txt", TextEncoding::Cp932},
        {"rashomon-utf-8.txt", TextEncoding::Utf8},
        {"shift_jis_in.txt", std::nullopt}, // every lead and trail byte pair, unmapped ones too
    };
    for (const auto& c : cases) {
        QFile file(TestPaths::testData(QStringLiteral("text/") + c.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        const QByteArray bytes = file.readAll();
        const DecodedText plain = decodeText(bytes);
        const DecodedText marked = decodeText(bytes + '\x1a');
        EXPECT_EQ(plain.ok(), c.encoding.has_value()) << c.file;
        EXPECT_EQ(marked.problem, plain.problem) << c.file;
        EXPECT_EQ(marked.line, plain.line) << c.file;
        if (c.encoding) {
            EXPECT_EQ(plain.encoding, *c.encoding) << c.file;
            EXPECT_EQ(marked.encoding, *c.encoding) << c.file;
            EXPECT_EQ(marked.text, plain.text) << c.file;
            EXPECT_FALSE(plain.text.isEmpty()) << c.file;
        }
    }
}

TEST(DecodeText, PrefersCodePage932WhenAskedToForTextValidInBoth)
{
    // 83 41 is ア in code page 932; e3 82 a2 (ア in UTF-8) is a valid code page 932 text too.
    const QByteArray utf8 = "\xe3\x82\xa2";
    EXPECT_EQ(decodeText(utf8).text, QStringLiteral("ア"));
    EXPECT_EQ(decodeText(utf8, TextEncoding::Cp932).encoding, TextEncoding::Cp932);
    EXPECT_EQ(decodeText("\x83\x41", TextEncoding::Cp932).text, QStringLiteral("ア"));
}

TEST(DecodeText, ReadsBackWhatEncodeTextWrote)
{
    const QString text = QStringLiteral("stop_name\n室蘭駅前①,ｱ\n");
    for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf8WithBom, TextEncoding::Cp932}) {
        const DecodedText back = decodeText(encodeText(text, e));
        EXPECT_EQ(back.encoding, e);
        EXPECT_EQ(back.text, text);
    }
    EXPECT_TRUE(encodeText(text, TextEncoding::Utf8WithBom).startsWith("\xEF\xBB\xBFstop"));
}

TEST(AppInfo, CompletesFolders)
{
    EXPECT_EQ(completeFolder(""), "");
    EXPECT_EQ(completeFolder("data"), "data/");
    EXPECT_EQ(completeFolder("data/"), "data/");
    EXPECT_EQ(completeFolder("data\\"), "data/");
}
