// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded tracks read as a receiver wrote them: NMEA 0183 sentences and GPX.
#include "platform/position/TrackFile.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Feeds recorded tracks to the reader as bytes in memory and checks the fixes that come out: time
// in UTC milliseconds, position in signed degrees, accuracy in metres. fixesOf opens the bytes,
// then calls next until it returns nothing, and only afterwards asks the track for its error, so a
// fault met partway still hands back the fixes before it. Input refused at opening gives an empty
// list and leaves the reason in error.
std::vector<PositionFix> fixesOf(const char* text, QString* error = nullptr)
{
    QString why;
    auto track = TrackFile::fromBytes(QByteArray(text), &why);
    if (error)
        *error = why;
    std::vector<PositionFix> out;
    if (!track)
        return out;
    while (auto fix = track->next())
        out.push_back(*fix);
    if (error && !track->error().isEmpty())
        *error = track->error();
    return out;
}

std::int64_t utc(const char* iso)
{
    // The text needs its Z: without a zone Qt reads local time, and the expected values would
    // shift with the machine's time zone.
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs).toMSecsSinceEpoch();
}

TEST(TrackFile, NmeaSentencesOfOneTimeAreOneFix)
{
    // RMC and GGA of 06:15:00 with GST's error, a void RMC, a wrong checksum,
    // a GGA without a fix, then a GNS of another talker.
    const auto fixes = fixesOf("$GPGGA,061500.00,4219.9466,N,14056.2043,E,1,08,0.9,10.0,M,,,,*0D\n"
                               "$GPRMC,061500.00,A,4219.9466,N,14056.2043,E,0.0,0.0,010126,,,A*58\r\n"
                               "$GPGST,061500.00,3.1,,,,3.0,4.0,5.0*7B\n"
                               "$GPRMC,061501.00,V,4219.9466,N,14056.2043,E,0.0,0.0,010126,,,N*41\n"
                               "$GPRMC,061502.00,A,4219.9466,N,14056.2043,E,0.0,0.0,010126,,,A*00\n"
                               "$GPGGA,061503.00,,,,,0,00,,,M,,,,*04\n"
                               "$GNGNS,061504.50,3354.0000,S,15112.0000,W,AA,12,0.8,5.0,,,*43\n"
                               "garbage\n");
    // The first three sentences share 06:15:00 and merge into one fix; the GNS makes the other.
    ASSERT_EQ(fixes.size(), 2U);
    EXPECT_EQ(fixes[0].timeMs, utc("2026-01-01T06:15:00Z"));
    // NMEA packs degrees and minutes together: 4219.9466 is 42 degrees and 19.9466 minutes, about
    // 42.33244 degrees.
    EXPECT_NEAR(fixes[0].at.lat, 42 + 19.9466 / 60, 1e-9);
    EXPECT_NEAR(fixes[0].at.lon, 140 + 56.2043 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(fixes[0].accuracyM, 5);
    // A GNS sentence has a time but no date, so its day has to come from the RMC before it.
    EXPECT_EQ(fixes[1].timeMs, utc("2026-01-01T06:15:04.500Z"));
    EXPECT_NEAR(fixes[1].at.lat, -(33 + 54.0 / 60), 1e-9);
    EXPECT_NEAR(fixes[1].at.lon, -(151 + 12.0 / 60), 1e-9);
    // A negative accuracy means unknown: no GST came for this time.
    EXPECT_LT(fixes[1].accuracyM, 0);
}

TEST(TrackFile, NmeaWithoutDatesCountsDaysOverMidnight)
{
    const auto fixes = fixesOf("$GPGGA,235959,4219.9466,N,14056.2043,E,1,08,0.9,10.0,M,,,,\n"
                               "$GPGGA,000001,4219.9466,N,14056.2043,E,1,08,0.9,10.0,M,,,,\n");
    ASSERT_EQ(fixes.size(), 2U);
    // Without the day count the second time would lie 86398 seconds before the first.
    EXPECT_EQ(fixes[1].timeMs - fixes[0].timeMs, 2000);
}

TEST(TrackFile, GpxPointsWithTheirTimes)
{
    QString error;
    const auto fixes = fixesOf(R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
 <trk><trkseg>
  <trkpt lat="42.3324" lon="140.9367"><ele>5</ele><time>2026-01-01T06:15:00Z</time></trkpt>
  <trkpt lat="42.3330" lon="140.9370"></trkpt>
  <trkpt lat="142.0" lon="140.9"><time>2026-01-01T06:15:01Z</time></trkpt>
  <trkpt lat="42.3340" lon="140.9380"><time>2026-01-01T15:15:02.5+09:00</time></trkpt>
 </trkseg></trk>
</gpx>)",
        &error);
    // The point without a time and the one at latitude 142, beyond 90, are dropped without an
    // error.
    ASSERT_EQ(fixes.size(), 2U) << qPrintable(error);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(fixes[0].timeMs, utc("2026-01-01T06:15:00Z"));
    EXPECT_DOUBLE_EQ(fixes[0].at.lat, 42.3324);
    // 15:15:02.5 at +09:00 is 06:15:02.5 UTC.
    EXPECT_EQ(fixes[1].timeMs, utc("2026-01-01T06:15:02.500Z"));
}

TEST(TrackFile, WhatIsNoTrackIsSaid)
{
    for (const char* text : { "", "hello\n", "\x89PNG\r\n" }) {
        QString error;
        EXPECT_FALSE(TrackFile::fromBytes(QByteArray(text), &error)) << text;
        EXPECT_TRUE(error.contains(QStringLiteral("neither NMEA"))) << qPrintable(error);
    }
    QString error;
    const auto fixes = fixesOf("<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2026-01-01T00:00:00Z</time></trkpt>"
                               "<trkpt></trk></gpx>",
        &error);
    // The mismatched end tag breaks the XML after one complete point, which is kept although the
    // error is reported.
    EXPECT_EQ(fixes.size(), 1U);
    EXPECT_TRUE(error.contains(QStringLiteral("not a readable GPX file"))) << qPrintable(error);
    QString missing;
    EXPECT_FALSE(TrackFile::open(QStringLiteral("/nonexistent/track.nmea"), &missing));
    EXPECT_TRUE(missing.contains(QStringLiteral("/nonexistent/track.nmea"))) << qPrintable(missing);
}

} // namespace
