// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When a played trip is to show which stop of the route's fare file.
#include "fare/TripPlan.h"

#include <gtest/gtest.h>

namespace {

// A route of stops S1..S5 as the import writes it.
GtfsRoute fiveStops()
{
    GtfsRoute route;
    route.tripId = QStringLiteral("T1");
    for (int i = 1; i <= 5; ++i) {
        route.stopIds.push_back(QStringLiteral("S%1").arg(i));
        FareRow row;
        row.StopName = QStringLiteral("停留所%1").arg(i);
        route.rows.push_back(row);
    }
    return route;
}

TEST(TripPlan, ATripIsLaidOnTheFareFilesRows)
{
    // A short working from S2 that passes S4 without calling; S3 has no time.
    const std::vector<TripCall> calls { { 1, "S2", -1, 600 }, { 2, "S3", -1, -1 }, { 3, "S5", 720, 720 } };
    QString error;
    const auto plan = planTrip(fiveStops(), calls, &error);
    ASSERT_TRUE(plan) << qPrintable(error);
    ASSERT_EQ(plan->stops.size(), 3U);
    EXPECT_EQ(plan->stops[0].row, 2);
    EXPECT_EQ(plan->stops[0].due, 600);
    EXPECT_EQ(plan->stops[1].row, 3);
    EXPECT_EQ(plan->stops[1].due, 600); // shown when the bus leaves S2
    EXPECT_EQ(plan->stops[2].row, 5);
    EXPECT_EQ(plan->stops[2].due, 660);
    EXPECT_EQ(plan->stops[2].name, QStringLiteral("停留所5"));
    EXPECT_EQ(plan->end, 720);
    EXPECT_EQ(plan->rowCount, 5);

    // Out of order, or at a stop the fare file lacks: not this route's trip.
    for (const std::vector<TripCall>& wrong : { std::vector<TripCall> { { 1, "S3", 0, 0 }, { 2, "S2", 60, 60 } },
             std::vector<TripCall> { { 1, "S1", 0, 0 }, { 2, "X", 60, 60 } },
             std::vector<TripCall> { { 1, "S1", 0, 0 } } }) {
        EXPECT_FALSE(planTrip(fiveStops(), wrong, &error));
        EXPECT_FALSE(error.isEmpty());
    }

    EXPECT_EQ(playOffsetMs(600, 660, 1), 60000);
    EXPECT_EQ(playOffsetMs(600, 660, 60), 1000);
    EXPECT_EQ(playOffsetMs(600, 540, 2), 0);
}

} // namespace
