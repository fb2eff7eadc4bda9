// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A trip's stop times read from a feed: only its own records, in stop order,
// with the times the feed leaves out filled in.
#include "fare/GtfsTrip.h"
#include "platform/base/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(GtfsTrip, TimesReadAsTheFeedWritesThem)
{
    struct Case {
        const char* text;
        int seconds; // -1: not a time
    };
    for (const Case& c : { Case { "06:15:00", 6 * 3600 + 15 * 60 }, Case { "6:15:00", 6 * 3600 + 15 * 60 },
             Case { "25:01:02", 25 * 3600 + 62 }, Case { " 07:00:30 ", 7 * 3600 + 30 }, Case { "", -1 },
             Case { "7:60:00", -1 }, Case { "07:00", -1 }, Case { "ab:cd:ef", -1 } }) {
        EXPECT_EQ(gtfsSeconds(QString::fromLatin1(c.text)).value_or(-1), c.seconds) << c.text;
        if (c.seconds >= 0) {
            EXPECT_EQ(gtfsSeconds(gtfsTimeText(c.seconds)), c.seconds) << c.text;
        }
    }
    EXPECT_EQ(gtfsTimeText(25 * 3600 + 62), QStringLiteral("25:01:02"));
}

TEST(GtfsTrip, MissingTimesAreFilledBetweenTheTimedCalls)
{
    std::vector<TripCall> calls { { 1, "A", -1, 100 }, { 2, "B", -1, -1 }, { 3, "C", -1, -1 }, { 4, "D", 160, 170 },
        { 5, "E", 200, -1 } };
    ASSERT_TRUE(fillTripTimes(calls));
    const std::vector<std::pair<int, int>> expected { { 100, 100 }, { 120, 120 }, { 140, 140 }, { 160, 170 },
        { 200, 200 } };
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(std::make_pair(calls[i].arrival, calls[i].departure), expected[i]) << "call " << i;

    std::vector<TripCall> untimedEnd { { 1, "A", 0, 0 }, { 2, "B", -1, -1 } };
    EXPECT_FALSE(fillTripTimes(untimedEnd));
}

TEST(GtfsTrip, OnlyTheTripsOwnRecordsAreReadInStopOrder)
{
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(QStringLiteral("stop_times.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // T1's calls out of order, a headsign with a line break inside quotes that
    // names T1, a trip T10 whose id contains T1, and CR LF line ends.
    file.write("trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign\r\n"
               "T1,06:05:00,06:06:00,S2,2,\r\n"
               "T10,07:00:00,07:00:00,S9,1,\"to\r\nT1 town\"\r\n"
               "T1,06:00:00,06:00:00,S1,1,\"via\r\nT1, the long way\"\r\n"
               "T2,08:00:00,08:00:00,S1,1,\r\n"
               "T1,06:10:00,,S3,3,\r\n");
    file.close();

    QString error;
    const auto calls = readTripCalls(dir.path(), QStringLiteral("T1"), &error);
    ASSERT_TRUE(calls) << qPrintable(error);
    ASSERT_EQ(calls->size(), 3U);
    EXPECT_EQ((*calls)[0].stopId, QStringLiteral("S1"));
    EXPECT_EQ((*calls)[1].departure, 6 * 3600 + 6 * 60);
    EXPECT_EQ((*calls)[2].stopId, QStringLiteral("S3"));
    EXPECT_EQ((*calls)[2].departure, -1);

    EXPECT_FALSE(readTripCalls(dir.path(), QStringLiteral("T3"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("T3")));
    EXPECT_FALSE(readTripCalls(QDir(dir.path()).filePath(QStringLiteral("none")), QStringLiteral("T1"), &error));
}

// The trip's file is read as the feed's import reads it: Shift_JIS told from
// its bytes, a binary file refused at its line.
TEST(GtfsTrip, ReadAsTheFeedsOtherFilesAre)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("stop_times.txt"));
    auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // A record of another trip with a line break inside quotes is skipped whole.
    write(toCp932(QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence,stop_headsign\r\n"
                                 "T2,07:00:00,07:00:00,駅9,1,\"室蘭\r\n駅前\"\r\n"
                                 "T1,06:00:00,06:00:00,駅1,1,\r\n"
                                 "T1,06:05:00,06:05:00,駅2,2,\r\n")));
    QString error;
    const auto calls = readTripCalls(dir.path(), QStringLiteral("T1"), &error);
    ASSERT_TRUE(calls) << qPrintable(error);
    ASSERT_EQ(calls->size(), 2U);
    EXPECT_EQ((*calls)[0].stopId, QStringLiteral("駅1"));
    EXPECT_EQ((*calls)[1].stopId, QStringLiteral("駅2"));

    write(QByteArray("trip_id,stop_id,stop_sequence\nT1,S1,1\0\n", 39));
    EXPECT_FALSE(readTripCalls(dir.path(), QStringLiteral("T1"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("stop_times.txt:2: binary data"))) << qPrintable(error);
}

} // namespace
