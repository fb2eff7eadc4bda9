// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Cp932.h"
#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"
#include "sound/BroadcastScript.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {
const QByteArray kBom("\xEF\xBB\xBF");

std::string readingOf(const UserReadings& user, const char* text)
{
    const auto m = user.longestMatch(QString::fromUtf8(text), 0);
    return m ? m->reading.toStdString() + "/" + std::to_string(m->length) : std::string("-");
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

class YomiEncodings : public ::testing::TestWithParam<EncodingCase> { };

// The same three entries in every encoding and line ending the file may have.
TEST_P(YomiEncodings, ReadAlike)
{
    int bad = -1;
    const UserReadings user = UserReadings::parse(GetParam().bytes, &bad);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(user.size(), 3);
    EXPECT_EQ(readingOf(user, "道南バス"), "ドウナン/2");
    EXPECT_EQ(readingOf(user, "登別温泉"), "ノボリベツオンセン/4");
    EXPECT_EQ(readingOf(user, "鷲別"), "ワシベツ/2");

    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(QStringLiteral("yomi.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes);
    file.close();
    const UserReadings::LoadReport report = UserReadings::loadFolder(dir.path());
    UserReadings::setCurrent(nullptr);
    EXPECT_TRUE(report.found) << report.problem().toStdString();
    EXPECT_EQ(report.entries, 3);
}

const QString kEntries
    = QStringLiteral("# 地名\n道南,どうなん\n登別温泉,ノボリベツオンセン # 終点\n鷲別,わしべつ\n");

INSTANTIATE_TEST_SUITE_P(Table, YomiEncodings,
    ::testing::Values(EncodingCase { "cp932_lf", toCp932(kEntries) },
        EncodingCase { "cp932_crlf", toCp932(QString(kEntries).replace(u"\n"_qs, u"\r\n"_qs)) },
        EncodingCase { "utf8_bom_lf", kBom + kEntries.toUtf8() },
        EncodingCase { "utf8_bom_crlf_no_last_ending",
            kBom + QString(kEntries).replace(u"\n"_qs, u"\r\n"_qs).chopped(2).toUtf8() },
        // A page break, then the end-of-file mark DOS-era tools append.
        EncodingCase { "cp932_crlf_page_break_end_of_file_mark",
            toCp932(QString(kEntries).replace(u"\n"_qs, u"\r\n"_qs)) + "\f\r\n\x1a" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YomiFile, BadLinesAreSkippedAndCounted)
{
    const QByteArray bytes = kBom
        + QStringLiteral("道南,ドウナン\n"
                         "読みなし\n" // no reading
                         ",コウシャ\n" // nothing written
                         "幌別,ホロベツ,余分\n" // a third field
                         "室蘭,muroran\n" // not kana
                         "富岸,\n"
                         "\n   \n# 空行とコメントは数えない\n"
                         "富岸,トンケシ\n")
              .toUtf8();
    int bad = 0;
    const UserReadings user = UserReadings::parse(bytes, &bad);
    EXPECT_EQ(bad, 5);
    EXPECT_EQ(user.size(), 2);
    EXPECT_EQ(readingOf(user, "富岸"), "トンケシ/2");
    // Undecodable bytes and binary junk never fail the parse.
    EXPECT_NO_THROW(UserReadings::parse(QByteArray("\xFF\xFE\x00\x81,\x82\n", 7), &bad));
}

TEST(YomiFile, LongestWrittenFormWins)
{
    const UserReadings user = UserReadings::parse(
        kBom + QStringLiteral("東町,ヒガシマチ\n東町ターミナル,ヒガシマチターミナル\n東,アズマ\n").toUtf8());
    EXPECT_EQ(readingOf(user, "東町ターミナル前"), "ヒガシマチターミナル/7");
    EXPECT_EQ(readingOf(user, "東町2丁目"), "ヒガシマチ/2");
    EXPECT_EQ(readingOf(user, "東口"), "アズマ/1");
    EXPECT_EQ(readingOf(user, "西町"), "-");
}

// Leftmost first, then longest, never overlapping; a written form that is a
// part of another, or that ends where another starts, does not get in the way.
TEST(YomiFile, MatchesLeftmostLongestWithoutOverlap)
{
    const UserReadings user = UserReadings::parse(kBom
        + QStringLiteral("東町,ヒガシマチ\n東町ターミナル,ヒガシマチターミナル\n町ター,マチター\nル東,ルヒガシ\n"
                         "ミナル前,ミナルマエ\n")
              .toUtf8());
    const QString text = u"西東町ターミナル東町前東"_qs;
    std::string got;
    for (const UserReadings::Match& m : user.matches(text))
        got += std::to_string(m.pos) + ":" + m.reading.toStdString() + " ";
    EXPECT_EQ(got, "1:ヒガシマチターミナル 8:ヒガシマチ ");
    EXPECT_TRUE(UserReadings().matches(text).empty());
}

struct UnusableCase {
    const char* name;
    std::function<void(const QString& path)> make;
};

class UnusableYomi : public ::testing::TestWithParam<UnusableCase> { };

// A yomi.csv that is there but cannot be used gives its cause, and no
// readings stay in use from an earlier one.
TEST_P(UnusableYomi, IsReportedAndLeavesNoReadings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("yomi.csv");
    GetParam().make(path);
    UserReadings::setCurrent(std::make_shared<UserReadings>(UserReadings::parse(kBom + QByteArray("富岸,トンケシ\n"))));
    const UserReadings::LoadReport report = UserReadings::loadFolder(dir.path());
    EXPECT_FALSE(report.found);
    EXPECT_TRUE(report.unusable());
    EXPECT_FALSE(report.problem().isEmpty());
    EXPECT_TRUE(UserReadings::current()->isEmpty());
    UserReadings::setCurrent(nullptr);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableYomi,
    ::testing::Values(UnusableCase { "too_large",
                          [](const QString& p) {
                              writeBytes(p, QByteArray(UserReadings::kMaxFileBytes + 1, 'a'));
                          } },
        UnusableCase { "fifo", [](const QString& p) { ASSERT_EQ(::mkfifo(p.toLocal8Bit().constData(), 0600), 0); } },
        UnusableCase { "link_loop",
            [](const QString& p) { ASSERT_TRUE(QFile::link(p, p)); } },
        UnusableCase { "folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); } },
        UnusableCase { "not_text",
            [](const QString& p) { writeBytes(p, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(YomiFile, MissingFileIsNoProblem)
{
    QTemporaryDir dir;
    const UserReadings::LoadReport report = UserReadings::loadFolder(dir.path());
    EXPECT_FALSE(report.found);
    EXPECT_FALSE(report.unusable());
    EXPECT_TRUE(report.problem().isEmpty());
}

class UserReadingsInReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY));
        ASSERT_NE(reader, nullptr);
    }
    void TearDown() override { UserReadings::setCurrent(nullptr); }
    std::unique_ptr<KanaReader> reader;
};

TEST_F(UserReadingsInReader, ComeBeforeTheDictionaryAndKeepNumbers)
{
    const UserReadings user
        = UserReadings::parse(kBom + QStringLiteral("栄町,サカエマチ\n富岸,トンケシ\n").toUtf8());
    EXPECT_EQ(reader->reading(u"次は、栄町4丁目です。"_qs, user).toStdString(),
        "ツギワ、サカエマチヨンチョーメデス。");
    EXPECT_EQ(reader->reading(u"富岸、西富岸"_qs, user).toStdString(), "トンケシ、ニシトンケシ");
}

// A user's word is a place name to the words around it: what follows reads
// as it does after a stop name of the dictionary, and the user's spelling
// comes out with its long vowels as said.
TEST_F(UserReadingsInReader, AreWordsInTheirContext)
{
    const UserReadings user = UserReadings::parse(kBom
        + QStringLiteral("輪西,わにし\n富岸,トンケシ\n東町ターミナル,ヒガシマチターミナル\n中央町,チュウオウチョウ\n寿町,コトブキチョウ\n")
              .toUtf8());
    const struct {
        const char* text;
        const char* reading;
    } cases[] = {
        { "輪西行き", "ワニシユキ" },
        { "富岸行きです", "トンケシユキデス" },
        { "東町ターミナル行き", "ヒガシマチターミナルユキ" },
        { "中央町2丁目", "チューオーチョーニチョーメ" },
        { "寿町方面", "コトブキチョーホーメン" },
        { "輪西駅前", "ワニシエキマエ" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(reader->reading(QString::fromUtf8(c.text), user).toStdString(), c.reading) << c.text;
}

// MeCab takes the white space before a word into it: a user word after a
// space, a tab or a line's end is still one word (this once ended the process).
TEST_F(UserReadingsInReader, AfterWhiteSpace)
{
    const UserReadings user = UserReadings::parse(kBom + QStringLiteral("富岸,トンケシ\n東 町,ヒガシマチ\n").toUtf8());
    for (const char* text : { "次は 富岸行き", "次は\t富岸行き", "次は\n富岸行き", " 富岸行き", "次は 東 町行き" }) {
        const std::string reading = reader->reading(QString::fromUtf8(text), user).toStdString();
        EXPECT_TRUE(reading == "ツギワトンケシユキ" || reading == "トンケシユキ" || reading == "ツギワヒガシマチユキ")
            << text << " read " << reading;
    }
}

TEST_F(UserReadingsInReader, LoadFolderReplacesTheReadingsInUse)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("yomi.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(toCp932(u"富岸,フギシ\r\nだめな行\r\n"_qs));
    f.close();
    const auto report = UserReadings::loadFolder(dir.path());
    EXPECT_TRUE(report.found);
    EXPECT_EQ(report.entries, 1);
    EXPECT_EQ(report.badLines, 1);
    EXPECT_EQ(reader->reading(u"富岸"_qs).toStdString(), "フギシ");

    // A folder without the file: back to the dictionary alone.
    QTemporaryDir empty;
    EXPECT_FALSE(UserReadings::loadFolder(empty.path()).found);
    EXPECT_TRUE(UserReadings::current()->isEmpty());
    EXPECT_NE(reader->reading(u"富岸"_qs).toStdString(), "フギシ");
}

// The sample routes' scripts with the yomi.csv beside them: the lines where
// the dictionaries alone go wrong.
struct SampleCase {
    const char* script;
    int entry;
    const char* reading;
};

class SampleScripts : public UserReadingsInReader, public ::testing::WithParamInterface<SampleCase> { };

TEST_P(SampleScripts, ReadRight)
{
    const QString folder = TestPaths::sourceDir() + "/examples/broadcast";
    ASSERT_TRUE(UserReadings::loadFolder(folder).found);
    const auto entries = BroadcastScriptFormat::readFile(folder + "/" + GetParam().script);
    ASSERT_TRUE(entries);
    ASSERT_LE(GetParam().entry, int(entries->size()));
    EXPECT_EQ(
        reader->reading((*entries)[size_t(GetParam().entry - 1)].Text).toStdString(), GetParam().reading);
}

INSTANTIATE_TEST_SUITE_P(Table, SampleScripts,
    ::testing::Values(SampleCase { "1011tp.csv", 3, "ツギワ、アケビチュートーマエデス。" },
        SampleCase { "1011tp.csv", 8, "ツギワ、チューオーチョーゴチョーメデス。" },
        SampleCase { "1011tp.csv", 16, "ツギワ、ニシトンケシデス。" },
        SampleCase { "1011tp.csv", 24, "ツギワ、ヒノデチョーイッチョーメデス。" },
        SampleCase { "1011tp.csv", 37, "ツギワ、ミサキエキマエデス。" },
        SampleCase { "1024tp.csv", 1,
            "ゴジョーシャアリガトーゴザイマス。ムロランコー、コーダイ、ローガッコーセンナナオーナカジマケーユ"
            "デス。" },
        SampleCase { "1024tp.csv", 3, "ツギワ、ヒガシマチニチョーメデス。" },
        SampleCase { "1024tp.csv", 24, "ツギワ、シューテン、タカサゴジュージガイデス。" },
        SampleCase { "1091tp.csv", 1,
            "ゴジョーシャアリガトーゴザイマス。ミタラ、スイゾクカンマエヒガシムロランエキヒガシグチセンイチオ"
            "ーデス。" }));
} // namespace
