// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsReadings.h"

#include "fare/GtfsImport.h"
#include "platform/base/Cp932.h"
#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A feed folder of just a translations.txt, with the stops and routes the
// GTFS form's records point at.
struct Feed {
    QTemporaryDir dir;
    GtfsFeed feed;
    explicit Feed(const QByteArray& translations)
    {
        QFile f(dir.filePath(QStringLiteral("translations.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(translations);
        f.close();
        feed.dir = dir.path();
        QString error;
        feed.stops = *CsvTable::parse(QStringLiteral("stop_id,stop_name\nS1,新町\nS2,新町\nS3,駅前\n"), &error);
        feed.routes = *CsvTable::parse(QStringLiteral("route_id,route_long_name\nR1,市内線\n"), &error);
    }
};

std::map<QString, QString> asMap(const QMap<QString, QString>& m)
{
    std::map<QString, QString> out;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.emplace(it.key(), it.value());
    return out;
}

// Both forms of the file, with and without a byte-order mark, give the
// readings in the form the voice says them.
TEST(GtfsReadings, BothFormsOfTheFile)
{
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        { "GTFS-JP", "trans_id,lang,translation\n駅前,ja,駅前\n駅前,ja-Hrkt,えきまえ\n市内線,ja-Hrkt,しないせん\n"
                     "東京,ja-Hrkt,とうきょう\n東京,en,Tokyo\n" },
        { "GTFS-JP with BOM, CR LF", "\xEF\xBB\xBFtrans_id,lang,translation\r\n駅前,ja-Hrkt,えきまえ\r\n"
                                     "市内線,JA-HRKT,ｼﾅｲｾﾝ\r\n東京,ja-Hrkt,トウキョウ\r\n" },
        { "GTFS by record and by value",
            "table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
            "stops,stop_name,ja-Hrkt,えきまえ,S3,,\nroutes,route_long_name,ja-Hrkt,しないせん,R1,,\n"
            "stops,stop_name,ja-Hrkt,とうきょう,,,東京\nstops,stop_name,en,Ekimae,S3,,\n" },
        { "GTFS with BOM, table as file name", "\xEF\xBB\xBFtable_name,field_name,language,translation,record_id\n"
                                               "stops.txt,stop_name,ja-Hrkt,エキマエ,S3\nroutes,route_long_name,ja-Hrkt,しないせん,R1\n"
                                               "stops,stop_name,ja-Hrkt,とうきょう,NOPE\n" },
    };
    for (const auto& c : cases) {
        Feed f(c.file);
        const auto found = GtfsReadings::read(f.feed, { "駅前", "市内線", "東京" });
        std::map<QString, QString> want { { "駅前", "エキマエ" }, { "市内線", "シナイセン" } };
        if (!QByteArray(c.name).contains("table as file name"))
            want.emplace("東京", "トーキョー");
        EXPECT_EQ(asMap(found.readings), want) << c.name;
        EXPECT_TRUE(found.twoWays.isEmpty() && found.notKana.isEmpty()) << c.name;
    }
}

// A name read two ways is written for neither; a reading not in kana is left
// out; both are named. Names not asked for are not taken.
TEST(GtfsReadings, DoubtfulReadingsAreNamed)
{
    Feed f("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
           "stops,stop_name,ja-Hrkt,しんまち,S1,,\nstops,stop_name,ja-Hrkt,しんちょう,S2,,\n"
           "stops,stop_name,ja-Hrkt,Ｂばりとおり,,,Ｂバリ通り\nstops,stop_name,ja-Hrkt,えきまえ,S3,,\n"
           "stops,stop_name,ja-Hrkt,しない,,,市内\nstops,stop_name,ja-Hrkt,えーびー,,,\"A,B\"\n"
           "stops,stop_name,ja-Hrkt,しょう・ちゅうがっこう,,,小・中学校\n");
    const auto found = GtfsReadings::read(f.feed, { "新町", "Ｂバリ通り", "駅前", "A,B", "小・中学校" });
    EXPECT_EQ(asMap(found.readings), (std::map<QString, QString> { { "駅前", "エキマエ" }, { "小・中学校", "ショーチューガッコー" } }));
    EXPECT_EQ(found.twoWays, QStringList { "新町 (シンマチ, シンチョー)" });
    EXPECT_EQ(found.notKana, QStringList { "Bバリ通り (Ｂばりとおり)" });
    EXPECT_EQ(found.noEntry, QStringList { "A,B" });
}

TEST(GtfsReadings, NoFileOrAnotherHeaderGivesNothing)
{
    GtfsFeed none;
    none.dir = QStringLiteral("/nonexistent");
    EXPECT_TRUE(GtfsReadings::read(none, { "駅前" }).readings.isEmpty());
    Feed other("id,text\n駅前,えきまえ\n");
    const auto found = GtfsReadings::read(other.feed, { "駅前" });
    EXPECT_TRUE(found.readings.isEmpty());
    EXPECT_EQ(found.findings.size(), 1u);
}

QString utf8Lines(const GtfsReadings::Merged& m)
{
    return fromCp932File(m.bytes);
}

// The user's lines stay as they are and where they are, and win over the
// feed; the import's own lines of the names looked up are updated or
// removed, those of other routes' names kept; new ones go at the end.
TEST(GtfsReadings, MergeKeepsTheUsersEntries)
{
    const QString old = QStringLiteral("# 地名\r\n富岸,とんけし\r\n駅前,エキマエ # gtfs\r\n中央町,チュウオウマチ\r\n"
                                       "新町,シンマチ # gtfs\r\n港町,ミナトマチ # gtfs\r\n壊れた行\r\n");
    const auto merged = GtfsReadings::merge(toCp932(old),
        { { "駅前", "エキマエ" }, { "中央町", "チューオーチョー" }, { "本町", "ホンマチ" }, { "富岸", "トミキシ" } },
        { "駅前", "中央町", "本町", "富岸", "新町" });
    EXPECT_EQ(utf8Lines(merged),
        QStringLiteral("# 地名\r\n富岸,とんけし\r\n駅前,エキマエ # gtfs\r\n中央町,チュウオウマチ\r\n"
                       "港町,ミナトマチ # gtfs\r\n壊れた行\r\n本町,ホンマチ # gtfs\r\n"));
    EXPECT_FALSE(merged.bytes.startsWith("\xEF\xBB\xBF")) << "Shift_JIS stays Shift_JIS";
    EXPECT_EQ(merged.added, 1);
    EXPECT_EQ(merged.updated, 0);
    EXPECT_EQ(merged.removed, 1);
    EXPECT_EQ(merged.userOwned, 2);

    // Read back, the feed's entries are entries and their marks comments.
    int bad = 0;
    const UserReadings readings = UserReadings::parse(merged.bytes, &bad);
    EXPECT_EQ(readings.size(), 5);
    EXPECT_EQ(bad, 1);
    // A second import of the same changes nothing.
    const auto again = GtfsReadings::merge(merged.bytes, { { "駅前", "エキマエ" }, { "本町", "ホンマチ" } }, { "駅前", "本町" });
    EXPECT_EQ(again.bytes, merged.bytes);
    EXPECT_EQ(again.added + again.updated + again.removed, 0);
}

TEST(GtfsReadings, MergeEncodingsAndLineEnds)
{
    // A new file: a comment saying what the mark means, CR LF, Shift_JIS.
    const auto fresh = GtfsReadings::merge({}, { { "駅前", "エキマエ" } }, { "駅前" });
    EXPECT_TRUE(utf8Lines(fresh).startsWith(u'#'));
    EXPECT_TRUE(utf8Lines(fresh).endsWith(QStringLiteral("\r\n駅前,エキマエ # gtfs\r\n")));
    EXPECT_EQ(fresh.bytes, toCp932(utf8Lines(fresh)));
    // UTF-8 with its mark and LF stays so.
    const auto utf8 = GtfsReadings::merge("\xEF\xBB\xBF富岸,とんけし", { { "駅前", "エキマエ" } }, { "駅前" });
    EXPECT_EQ(utf8.bytes, QByteArray("\xEF\xBB\xBF") + QStringLiteral("富岸,とんけし\n駅前,エキマエ # gtfs\n").toUtf8());
    // A name Shift_JIS cannot hold makes a Shift_JIS file UTF-8, said.
    const auto wide = GtfsReadings::merge(toCp932(QStringLiteral("富岸,とんけし\r\n")), { { "𠮷野", "ヨシノ" } }, { "𠮷野" });
    EXPECT_TRUE(wide.reencoded);
    EXPECT_EQ(wide.bytes, QByteArray("\xEF\xBB\xBF") + QStringLiteral("富岸,とんけし\r\n𠮷野,ヨシノ # gtfs\r\n").toUtf8());
}

// The real feed: after its import, every stop name it reads one way is
// read as the feed reads it.
TEST(GtfsReadings, RealFeedReadsEveryStopAsItsOperator)
{
    const GtfsFeed feed = GtfsFeed::read(TestPaths::realData("gtfs-donanbus"));
    ASSERT_TRUE(feed.usable());
    QStringList names;
    for (const auto& row : feed.stops.rows())
        names << feed.stops.field(row, feed.stops.column("stop_name"));
    names.removeDuplicates();
    const auto found = GtfsReadings::read(feed, names);
    ASSERT_GE(found.readings.size(), 200);
    const UserReadings user = UserReadings::parse(GtfsReadings::merge({}, found.readings, names).bytes);
    const auto reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY));
    ASSERT_NE(reader, nullptr);
    for (auto it = found.readings.cbegin(); it != found.readings.cend(); ++it)
        EXPECT_EQ(reader->reading(QStringLiteral("次は、%1です。").arg(it.key()), user).toStdString(),
            QStringLiteral("ツギワ、%1デス。").arg(it.value()).toStdString());
}
} // namespace
