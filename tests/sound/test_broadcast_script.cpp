// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Cp932.h"
#include "sound/BroadcastScript.h"

#include <gtest/gtest.h>

namespace {
using Entries = std::vector<BroadcastEntry>;

// The number of lines is kept apart from the entries because countLines() and parse() are separate
// functions that have to agree: a blank line counts in both, and the line end that closes the last
// line adds nothing to either.
struct ParseCase {
    const char* name;
    QString text;
    qint32 lines;
    Entries entries;
};

// GoogleTest prints a parameter through this operator, so a failure shows the name of the case.
std::ostream& operator<<(std::ostream& os, const ParseCase& c)
{
    return os << c.name;
}

BroadcastEntry E(const char* text, qint16 step, qint16 sound)
{
    return BroadcastEntry { QString::fromUtf8(text), step, sound };
}

class ScriptParse : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ScriptParse, LinesAndEntries)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(BroadcastScriptFormat::countLines(c.text), c.lines);
    const Entries got = BroadcastScriptFormat::parse(c.text);
    // Has to be an ASSERT: the loop indexes the expected entries with the positions of the parsed
    // ones.
    ASSERT_EQ(got.size(), c.entries.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Text, c.entries[i].Text) << "entry " << i + 1;
        EXPECT_EQ(got[i].StepFlag, c.entries[i].StepFlag) << "entry " << i + 1;
        EXPECT_EQ(got[i].SoundFlag, c.entries[i].SoundFlag) << "entry " << i + 1;
    }
}

// Spaces and tabs around a field are dropped, but those inside quotes stay. Within quotes a comma
// is text and a doubled quote stands for one; what follows the closing quote up to the comma is
// ignored, as the x in the fourth case. A line end closes an open quote, so a missing quote spoils
// one line and not the rest of the script.
INSTANTIATE_TEST_SUITE_P(Table, ScriptParse,
    ::testing::Values(ParseCase { "plain", u"次は、市役所前です。,1,2\r\n発車します。,0,0\r\n"_qs, 2,
                          { E("次は、市役所前です。", 1, 2), E("発車します。", 0, 0) } },
        ParseCase { "last_line_without_crlf", u"a,0,1\r\nb,1,3"_qs, 2, { E("a", 0, 1), E("b", 1, 3) } },
        ParseCase {
            "quoted_commas", u"\"次は、駅前,終点です\",1,1\r\n"_qs, 1, { E("次は、駅前,終点です", 1, 1) } },
        ParseCase { "quoted_doubled_quote_and_tail", u"\"彼は\"\"はい\"\"と\" x,1,0"_qs, 1,
            { E("彼は\"はい\"と", 1, 0) } },
        ParseCase { "leading_and_trailing_spaces", u"  \t 整理券をお取りください  ,  1 ,\t3 "_qs, 1,
            { E("整理券をお取りください", 1, 3) } },
        ParseCase { "quoted_keeps_inner_spaces", u" \"  間 \" ,0,0"_qs, 1, { E("  間 ", 0, 0) } },
        ParseCase { "cp932_symbols", u"①番のりば～駅前,0,1"_qs, 1, { E("①番のりば～駅前", 0, 1) } },
        ParseCase { "blank_lines_are_empty_entries", u"a,1,1\r\n\r\n\r\nb,0,2\r\n"_qs, 4,
            { E("a", 1, 1), E("", 0, 0), E("", 0, 0), E("b", 0, 2) } },
        ParseCase { "fewer_fields_read_zero", u"text only\r\nwith step,1"_qs, 2,
            { E("text only", 0, 0), E("with step", 1, 0) } },
        // Extra fields do not spill over into a record of their own.
        ParseCase { "extra_fields_ignored", u"a,1,2,b,1,3\r\nc,0,0"_qs, 2, { E("a", 1, 2), E("c", 0, 0) } },
        ParseCase { "lone_lf_and_cr_end_lines", u"a,1,0\nb,0,1\rc,0,2"_qs, 3,
            { E("a", 1, 0), E("b", 0, 1), E("c", 0, 2) } },
        ParseCase { "unclosed_quote_ends_at_line_end", u"\"open, text\r\nnext,1,1"_qs, 2,
            { E("open, text", 0, 0), E("next", 1, 1) } },
        ParseCase { "empty_file", QString(), 0, {} },
        ParseCase { "only_crlf", u"\r\n"_qs, 1, { E("", 0, 0) } }),
    [](const auto& info) { return std::string(info.param.name); });

struct FlagCase {
    const char* text;
    qint16 value;
};

class FlagParse : public ::testing::TestWithParam<FlagCase> { };

TEST_P(FlagParse, Value)
{
    EXPECT_EQ(BroadcastScriptFormat::parseFlag(QString::fromUtf8(GetParam().text)), GetParam().value)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, FlagParse,
    ::testing::Values(FlagCase { "1", 1 }, FlagCase { " 3 ", 3 }, FlagCase { "+2", 2 }, FlagCase { "-1", -1 },
        FlagCase { "", 0 }, FlagCase { "abc", 0 }, FlagCase { "1.0", 1 }, FlagCase { "2.5", 2 },
        FlagCase { "3.5", 4 }, FlagCase { "32767", 32767 }, FlagCase { "32768", 0 },
        // 65537 must not wrap round to 1 (a step).
        FlagCase { "65537", 0 }, FlagCase { "-32769", 0 }, FlagCase { "nan", 0 }, FlagCase { "1e9", 0 }));

TEST(ScriptDecode, Cp932AndUtf8WithBom)
{
    const QString text = u"次は、①番～です。,1,0"_qs;
    // Without a byte order mark the bytes are read as code page 932.
    EXPECT_EQ(BroadcastScriptFormat::decode(toCp932(text)), text);
    // The three leading bytes are the UTF-8 byte order mark. It selects the encoding and must not
    // remain in the text, where it would become part of the first entry.
    EXPECT_EQ(BroadcastScriptFormat::decode("\xEF\xBB\xBF" + text.toUtf8()), text);
    // The end-of-file mark after the last line is no entry; before the end it is text.
    EXPECT_EQ(BroadcastScriptFormat::parse(BroadcastScriptFormat::decode(toCp932(text) + "\r\n\x1a")).size(), 1u);
    // The mark is followed by a line end here, so all 4 characters stay: a, the mark, CR and LF.
    EXPECT_EQ(BroadcastScriptFormat::decode("a\x1a\r\n").size(), 4);
}
} // namespace
