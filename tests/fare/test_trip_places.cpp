// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a trip's stops are and the shape it drives, read from a small feed.
#include "fare/TripPlaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QDir& dir, const char* name, const char* text)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(TripPlaces, StopsFromTheirOwnOrTheirStationsCoordinatesAndTheShapeInSequence)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    write(dir, "stops.txt",
        "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n"
        "P,Station,42.5,141.5,1,\n"
        "A,A,42.1,141.1,0,\n"
        "B,B,,,0,P\n"
        "C,C,nonsense,141.3,0,\n");
    write(dir, "trips.txt",
        "route_id,service_id,trip_id,shape_id\n"
        "R,S,T1,SH\n"
        "R,S,T2,GONE\n"
        "R,S,T3,\n");
    write(dir, "shapes.txt",
        "shape_id,shape_pt_lat,shape_pt_lon,shape_pt_sequence\n"
        "SH,42.3,141.3,3\n"
        "SH,42.1,141.1,1\n"
        "OTHER,1,1,1\n"
        "SH,42.2,141.2,2\n");
    QString error;
    const auto t1 = readTripPlaces(dir.path(), QStringLiteral("T1"), { QStringLiteral("A"), QStringLiteral("B") }, &error);
    ASSERT_TRUE(t1) << qPrintable(error);
    ASSERT_EQ(t1->stops.size(), 2U);
    EXPECT_DOUBLE_EQ(t1->stops[1].lat, 42.5); // the station's
    ASSERT_EQ(t1->shape.size(), 3U);
    EXPECT_DOUBLE_EQ(t1->shape[0].lat, 42.1);
    EXPECT_DOUBLE_EQ(t1->shape[2].lon, 141.3);
    EXPECT_TRUE(t1->notes.isEmpty());

    // A shape shapes.txt lacks is said, and the trip does without.
    const auto t2 = readTripPlaces(dir.path(), QStringLiteral("T2"), { QStringLiteral("A") }, &error);
    ASSERT_TRUE(t2);
    EXPECT_TRUE(t2->shape.empty());
    ASSERT_EQ(t2->notes.size(), 1);
    EXPECT_TRUE(t2->notes[0].contains(QStringLiteral("GONE")));
    const auto t3 = readTripPlaces(dir.path(), QStringLiteral("T3"), { QStringLiteral("A") }, &error);
    ASSERT_TRUE(t3);
    EXPECT_TRUE(t3->shape.empty() && t3->notes.isEmpty());

    // A stop with no place at all cannot be followed.
    for (const char* id : { "C", "NOWHERE" }) {
        EXPECT_FALSE(readTripPlaces(dir.path(), QStringLiteral("T1"), { QString::fromLatin1(id) }, &error)) << id;
        EXPECT_TRUE(error.contains(QString::fromLatin1(id))) << qPrintable(error);
    }
}

} // namespace
