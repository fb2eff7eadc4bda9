// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/CsvTable.h"
#include "fare/GtfsImport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>

namespace {
struct RealRoute {
    const char* id;
    int stops;
    int missingPairs;  // pairs the feed has no fare rule for
    const char16_t* warning; // part of a warning the import must give
};

class RealFeed : public ::testing::TestWithParam<RealRoute> {};
} // namespace

// The routes were extracted from the feed independently of our importer; the
// import must give the same stops and, for every pair, the same fare.
TEST_P(RealFeed, ImportMatchesTheExtractedRoute)
{
    const RealRoute& c = GetParam();
    const QString id = QString::fromLatin1(c.id);
    QString error;
    const auto route = importGtfsRoute({TestPaths::realData("gtfs-donanbus"), id, std::nullopt}, &error);
    ASSERT_TRUE(route) << error.toStdString();

    const auto stops = CsvTable::read(TestPaths::realData("route_" + id + "_stops.csv"), &error);
    const auto fares = CsvTable::read(TestPaths::realData("route_" + id + "_fares.csv"), &error);
    ASSERT_TRUE(stops && fares) << error.toStdString();
    ASSERT_EQ(route->rows.size(), stops->rows().size());
    ASSERT_EQ(static_cast<int>(route->rows.size()), c.stops);
    for (size_t i = 0; i < stops->rows().size(); ++i) {
        EXPECT_EQ(route->stopIds[i], stops->field(stops->rows()[i], stops->column("stop_id")));
        EXPECT_EQ(route->rows[i].StopName, stops->field(stops->rows()[i], stops->column("stop_name")));
    }

    int missing = 0;
    for (const auto& r : fares->rows()) {
        const int from = fares->field(r, 0).toInt();
        const int to = fares->field(r, 1).toInt();
        const QString yen = fares->field(r, 2);
        const int ticket = route->rows[static_cast<size_t>(from - 1)].TicketNumber;
        ASSERT_GE(ticket, 1) << "stop " << from << " issues no ticket";
        const int shown = route->rows[static_cast<size_t>(to - 1)].Data(ticket);
        if (yen.isEmpty()) {
            ++missing;
            EXPECT_EQ(shown, kMissingFare) << from << "->" << to;
        } else {
            EXPECT_EQ(shown, yen.toInt()) << from << "->" << to;
        }
    }
    EXPECT_EQ(missing, c.missingPairs);
    EXPECT_TRUE(route->warnings.join("\n").contains(QString::fromUtf16(c.warning))) << route->warnings.join("\n").toStdString();

    // One "next stop" line per stop after the first, each stepping the fares.
    ASSERT_EQ(route->script.size(), route->rows.size() + 1);
    EXPECT_EQ(route->script[1].text, QStringLiteral("次は、%1です。").arg(route->rows[1].StopName));
    EXPECT_EQ(route->script[1].stepFlag, 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, RealFeed,
    ::testing::Values(RealRoute{"101110", 52, 0, u"more than the panel's 40 ticket numbers"},
                      RealRoute{"102400", 24, 45, u"have no fare rule"},
                      RealRoute{"109100", 44, 0, u"絵鞆中央 comes 2 times"}),
    [](const auto& info) { return std::string("route_") + info.param.id; });

TEST(GtfsImport, ReportsWhatIsMissing)
{
    QString error;
    EXPECT_FALSE(importGtfsRoute({TestPaths::realData("gtfs-donanbus"), "999999", std::nullopt}, &error));
    EXPECT_TRUE(error.contains("no trip")) << error.toStdString();
    EXPECT_FALSE(importGtfsRoute({TestPaths::realData("nowhere"), "101110", std::nullopt}, &error));
    EXPECT_TRUE(error.contains("trips.txt")) << error.toStdString();
}

TEST(BroadcastScript, IsShiftJisWithCrLf)
{
    const QByteArray bytes = broadcastScriptBytes({{QStringLiteral("次は、駅です。"), 1, 1}, {QStringLiteral("A,B"), 0, 0}});
    EXPECT_TRUE(bytes.endsWith("0,0\r\n"));
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("8e9f82cd"))); // 次は
    EXPECT_TRUE(bytes.contains("\r\n\"A,B\",0,0\r\n")); // a comma inside the text is quoted
}
