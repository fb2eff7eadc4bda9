// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/KanaReading.h"

#include <gtest/gtest.h>

namespace {
// Checks how Japanese text is turned into the katakana the voice reads, at three levels: whole
// announcements through a KanaReader and its dictionary, bare numbers, and numbers joined to a
// counter. Each level is a table run through one parameterised test that compares UTF-8 strings.
// The announcements share one reader, opened before the first case and deleted after the last,
// while the number tests call KanaReading's functions directly and need no dictionary. A final
// test makes sure that unusable dictionaries are refused with a null reader.
struct ReadingCase {
    const char* text;
    const char* reading;
};

class SpeechReading : public ::testing::TestWithParam<ReadingCase> {
protected:
    // Opened once for the whole table. A failed open leaves the pointer null, which each case
    // reports through its first assertion before using it.
    static void SetUpTestSuite() { reader = KanaReader::open(KanaReader::defaultDictionaryDir()).release(); }
    static void TearDownTestSuite()
    {
        delete reader;
        reader = nullptr;
    }
    static KanaReader* reader;
};
KanaReader* SpeechReading::reader = nullptr;

TEST_P(SpeechReading, Announcement)
{
    ASSERT_NE(reader, nullptr) << "the IPA dictionary is installed";
    EXPECT_EQ(reader->reading(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().reading)
        << GetParam().text;
}

// Expected readings follow the sound, not the spelling: the particle は gives ワ and へ gives エ. The
// comma in 1,000 is dropped, so it reads センエン, and text made only of marks gives an empty reading.
INSTANTIATE_TEST_SUITE_P(Table, SpeechReading,
    ::testing::Values(ReadingCase { "次は、市役所前です。", "ツギワ、シヤクショマエデス。" },
        ReadingCase { "東京駅へ行きます。", "トーキョーエキエイキマス。" },
        ReadingCase { "お忘れ物のないようご注意ください。", "オワスレモノノナイヨーゴチューイクダサイ。" },
        ReadingCase { "はい、こちらへどうぞ。", "ハイ、コチラエドーゾ。" },
        ReadingCase { "整理券をお取りください", "セイリケンヲオトリクダサイ" },
        ReadingCase { "このバスは１２３系統です", "コノバスワヒャクニジュウサンケイトーデス" },
        ReadingCase { "運賃は1,000円です", "ウンチンワセンエンデス" },
        ReadingCase { "約3分、14時発", "ヤクサンプン、ジュウヨジハツ" },
        ReadingCase { "JR駅前", "ジェーアールエキマエ" },
        ReadingCase { "①番のりば～駅前", "イチバンノリバエキマエ" },
        ReadingCase { "ｶﾀｶﾅとひらがな", "カタカナトヒラガナ" },
        ReadingCase { "「市役所」・病院前", "シヤクショ、ビョーインマエ" },
        ReadingCase { "東ヶ丘", "ヒガシガオカ" }, ReadingCase { "、。ーー", "" }, ReadingCase { "", "" }));

struct NumberCase {
    quint64 n;
    const char* reading;
};

class NumberReading : public ::testing::TestWithParam<NumberCase> { };

TEST_P(NumberReading, Katakana)
{
    EXPECT_EQ(KanaReading::numberReading(GetParam().n).toStdString(), GetParam().reading) << GetParam().n;
}

// Numbers are read in groups of four digits: 100020003 is 1 oku, 2 man and 3, and empty places are
// silent. A plain 1000 is セン, but before マン it becomes イッセン.
INSTANTIATE_TEST_SUITE_P(Table, NumberReading,
    ::testing::Values(NumberCase { 0, "ゼロ" }, NumberCase { 4, "ヨン" }, NumberCase { 10, "ジュウ" },
        NumberCase { 19, "ジュウキュウ" }, NumberCase { 300, "サンビャク" },
        NumberCase { 610, "ロッピャクジュウ" }, NumberCase { 800, "ハッピャク" }, NumberCase { 1000, "セン" },
        NumberCase { 3000, "サンゼン" }, NumberCase { 8008, "ハッセンハチ" },
        NumberCase { 10000, "イチマン" }, NumberCase { 10000000, "イッセンマン" },
        NumberCase { 100020003, "イチオクニマンサン" }, NumberCase { 1000000000000ull, "イッチョウ" },
        NumberCase { 10000000000000ull, "ジュッチョウ" }));

struct CounterCase {
    quint64 n;
    const char* counter;
    const char* reading; // "" when the counter does not change the number
};

class CounterReading : public ::testing::TestWithParam<CounterCase> { };

TEST_P(CounterReading, Euphony)
{
    const CounterCase& c = GetParam();
    EXPECT_EQ(KanaReading::numberWithCounter(c.n, QString::fromUtf8(c.counter)).toStdString(), c.reading)
        << c.n << c.counter;
}

// Only the end of the number changes with the counter: 15分 keeps ジュウ and ends in ゴフン, while 10分
// becomes ジュップン.
INSTANTIATE_TEST_SUITE_P(Table, CounterReading,
    ::testing::Values(CounterCase { 1, "分", "イップン" }, CounterCase { 2, "分", "ニフン" },
        CounterCase { 3, "分", "サンプン" }, CounterCase { 6, "分", "ロップン" },
        CounterCase { 10, "分", "ジュップン" }, CounterCase { 15, "分", "ジュウゴフン" },
        CounterCase { 0, "分", "ゼロフン" }, CounterCase { 4, "時", "ヨジ" },
        CounterCase { 17, "時", "ジュウシチジ" }, CounterCase { 9, "時", "クジ" },
        CounterCase { 5, "時", "" }, CounterCase { 4, "円", "ヨエン" }, CounterCase { 5, "円", "" },
        CounterCase { 1, "人", "ヒトリ" }, CounterCase { 2, "人", "フタリ" },
        CounterCase { 4, "人", "ヨニン" }, CounterCase { 3, "本", "サンボン" },
        CounterCase { 8, "本", "ハッポン" }, CounterCase { 2, "本", "ニホン" }, CounterCase { 5, "番", "" }));

TEST(SpeechReadingDictionary, MissingOrWrongDictionaryIsRefused)
{
    EXPECT_EQ(KanaReader::open(QString()), nullptr);
    EXPECT_EQ(KanaReader::open("/nonexistent/ipadic"), nullptr);
    // The EUC-JP build of the same dictionary has every file but is not UTF-8.
    if (KanaReader::dictionaryPresent("/var/lib/mecab/dic/ipadic")) {
        EXPECT_EQ(KanaReader::open("/var/lib/mecab/dic/ipadic"), nullptr);
    }
}
} // namespace
