// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/CsvTable.h"
#include "fare/GtfsImport.h"
#include "platform/base/Cp932.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

#include <sys/stat.h>

namespace {
// What one route of the real feed must yield. The id also picks the extracted stops and fares
// files it is compared with, and names the test.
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
        // The columns are origin, destination and yen, with stops counted from 1; a blank yen
        // means that the feed gives no fare for the pair.
        const int from = fares->field(r, 0).toInt();
        const int to = fares->field(r, 1).toInt();
        const QString yen = fares->field(r, 2);
        // The fare lies in the row of the destination, under the ticket number handed out at the
        // origin. Going from stop 3 to stop 7 takes the ticket number from rows[2] and looks up
        // that column in rows[6].
        const int ticket = route->rows[static_cast<size_t>(from - 1)].TicketNumber;
        // Data columns start at 1, so a stop without a ticket number has no column to look in; the
        // test ends before reading it.
        ASSERT_GE(ticket, 1) << "stop " << from << " issues no ticket";
        const int shown = route->rows[static_cast<size_t>(to - 1)].Data(ticket);
        if (yen.isEmpty()) {
            ++missing;
            EXPECT_EQ(shown, kMissingFare) << from << "->" << to;
        } else {
            EXPECT_EQ(shown, yen.toInt()) << from << "->" << to;
        }
    }
    // Ties the extracted file to the case: if its blanks were lost or multiplied, the comparison
    // pair by pair would not tell how many there should be.
    EXPECT_EQ(missing, c.missingPairs);
    EXPECT_TRUE(route->warnings.join("\n").contains(QString::fromUtf16(c.warning))) << route->warnings.join("\n").toStdString();

    // One "next stop" line per stop after the first, each stepping the fares.
    ASSERT_EQ(route->script.size(), route->rows.size() + 1);
    EXPECT_EQ(route->script[1].text, QStringLiteral("次は、%1です。").arg(route->rows[1].StopName));
    EXPECT_EQ(route->script[1].stepFlag, 1);
}

// Each route brings out another trait: 52 stops against 40 ticket numbers, 45 pairs without a fare
// rule, and a stop name that comes twice.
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
    // The last line ends with CR LF as well, not only the lines between.
    EXPECT_TRUE(bytes.endsWith("0,0\r\n"));
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("8e9f82cd"))); // 次は
    EXPECT_TRUE(bytes.contains("\r\n\"A,B\",0,0\r\n")); // a comma inside the text is quoted
}

namespace {
// A feed of one route over four stops 甲 乙 丙 丁 in zones z1 z1 z2 z3; each
// case adds its fare files or replaces a file.
using Files = std::map<QString, QByteArray>;

// The common starting point: one trip T1 calling at A, B, C and D in turn. There is no
// fare_rules.txt, so a case that adds no rules cannot be imported. Each price equals the number in
// its fare id, so F150 costs 150. A and B share z1, which makes A→B a journey inside one zone.
Files baseFeed()
{
    return {
        {"agency.txt", "agency_id,agency_name,agency_url,agency_timezone\nA1,市営バス,http://example.jp,Asia/Tokyo\n"},
        {"routes.txt", "route_id,agency_id,route_short_name,route_long_name,route_type\nR1,A1,,本線,3\n"},
        {"trips.txt", "route_id,service_id,trip_id,direction_id\nR1,S,T1,0\n"},
        {"stop_times.txt", "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n"
                           "T1,08:00:00,08:00:00,A,1\nT1,08:05:00,08:05:00,B,2\n"
                           "T1,08:10:00,08:10:00,C,3\nT1,08:15:00,08:15:00,D,4\n"},
        {"stops.txt", "stop_id,stop_name,zone_id\nA,甲,z1\nB,乙,z1\nC,丙,z2\nD,丁,z3\n"},
        {"fare_attributes.txt", "fare_id,price,currency_type,payment_method,transfers\n"
                                "F150,150,JPY,0,0\nF180,180,JPY,0,0\nF200,200,JPY,0,0\nF300,300,JPY,0,0\n"},
    };
}

// One feed and the result it must give. The message is looked for in the warnings when fares are
// listed and in the error when they are not.
struct FeedCase {
    const char* name;
    Files files;              // added to or replacing the base feed; an empty text removes the file
    std::vector<int> fares;   // A→B A→C A→D B→C B→D C→D; empty: the import must fail
    const char* message = ""; // part of a warning (or of the error); | between several
};

class SmallFeed : public ::testing::TestWithParam<FeedCase> {};

// The base feed with files added, replaced or (given as "") removed.
void writeFeed(const QTemporaryDir& dir, const Files& changes)
{
    Files files = baseFeed();
    for (const auto& [name, text] : changes)
        files[name] = text;
    for (const auto& [name, text] : files) {
        // Skipping is what removes a base file. Nothing is deleted from the folder, so a second
        // call on the same folder would leave earlier files in place.
        if (text.isEmpty())
            continue;
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text), text.size());
    }
}

const QByteArray kPairs = "fare_id,route_id,origin_id,destination_id,contains_id\n";
// One rule without zones, so all six fares are 200 and a case can look at a defect elsewhere in
// the feed.
const QByteArray kFlat = "fare_id,route_id\nF200,R1\n";
const QByteArray kTimes = "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\nT1,C,3\nT1,D,4\n";

// Built at run time from the constants above, which must stay above it: within one source file
// such objects are initialised in order of definition. BinaryFile gives its length, 17 + 7 + 2 + 1
// = 27 bytes, because the text would otherwise end at its first NUL. The byte order mark before
// fare_id is a literal of its own, since \xBF would otherwise take in the hex digits f and a that
// follow.
const FeedCase kFeedCases[] = {
    {"RouteOnlyFlatFare", {{"fare_rules.txt", "fare_id,route_id\nF200,R1\n"}}, {200, 200, 200, 200, 200, 200}},
    {"ZonePairs", {{"fare_rules.txt", kPairs + "F150,R1,z1,z1,\nF180,R1,z1,z2,\nF200,R1,z1,z3,\nF150,R1,z2,z3,\n"}},
     {150, 180, 200, 180, 200, 150}},
    {"MissingPairsAreMinusOne", {{"fare_rules.txt", kPairs + "F150,R1,z1,z1,\nF200,R1,z1,z3,\n"}},
     {150, -1, 200, -1, 200, -1}, "3 fares have no fare rule"},
    {"BlankOriginMatchesAny", {{"fare_rules.txt", kPairs + "F300,,,z3,\nF150,R1,z1,,\n"}},
     {150, 150, 150, 150, 150, 300}, "several fares apply"},
    {"BlankDestinationMatchesAny", {{"fare_rules.txt", kPairs + "F180,R1,z1,,\nF200,R1,z2,,\n"}},
     {180, 180, 180, 180, 180, 200}},
    {"ContainsTheZonesPassed", {{"fare_rules.txt", kPairs + "F150,R1,,,z1\nF200,R1,,,z1\nF200,R1,,,z2\nF300,R1,,,z1\nF300,R1,,,z2\nF300,R1,,,z3\n"}},
     {150, 200, 300, 200, 300, -1}},
    {"CheaperOfTwoFaresWins", {{"fare_rules.txt", kPairs + "F200,R1,,,\nF180,R1,z1,z3,\n"}},
     {200, 200, 180, 200, 180, 200}, "the cheapest is used"},
    {"OtherRoutesRulesDoNotApply", {{"fare_rules.txt", kPairs + "F150,R9,,,\nF200,R1,,,\n"}},
     {200, 200, 200, 200, 200, 200}, "route_id R9 is not in routes.txt"},
    {"ZonePerStop", {{"stops.txt", "stop_id,stop_name,zone_id\nA,甲,A\nB,乙,B\nC,丙,C\nD,丁,D\n"},
                     {"fare_rules.txt", kPairs + "F150,R1,A,B,\nF180,R1,A,C,\nF200,R1,A,D,\nF150,R1,B,C,\nF180,R1,B,D,\nF150,R1,C,D,\n"}},
     {150, 180, 200, 150, 180, 150}},
    {"StopIdsWhereZonesAreBlank", {{"stops.txt", "stop_id,stop_name,zone_id,parent_station\nP,甲,,\nA,甲,,P\nB,乙,,\nC,丙,,\nD,丁,,\n"},
                                   {"fare_rules.txt", kPairs + "F150,R1,P,B,\nF180,R1,P,C,\nF200,R1,A,D,\nF150,R1,B,C,\nF180,R1,B,D,\nF150,R1,C,D,\n"}},
     {150, 180, 200, 150, 180, 150}},
    {"FaresV2ByArea",
     {{"fare_attributes.txt", ""},
      {"areas.txt", "area_id,area_name\nN,北\nS,南\n"},
      {"stop_areas.txt", "area_id,stop_id\nN,A\nN,B\nS,C\nS,D\n"},
      {"fare_products.txt", "fare_product_id,fare_product_name,amount,currency,rider_category_id\n"
                            "in,区内,160,JPY,\nin,区内,80,JPY,child\nacross,区間外,230,JPY,\nout,南発,120,JPY,\n"},
      {"rider_categories.txt", "rider_category_id,rider_category_name,is_default_fare_category\nchild,小児,0\n"},
      {"fare_leg_rules.txt", "leg_group_id,network_id,from_area_id,to_area_id,fare_product_id\n"
                             "g,,N,N,in\ng,,S,S,in\ng,,N,S,across\ng,,S,,out\n"}},
     {160, 230, 230, 230, 230, 160}, "fare_leg_rules.txt"},
    {"FaresV2ByPriorityAndNetwork",
     {{"fare_attributes.txt", ""},
      {"stop_areas.txt", "area_id,stop_id\nN,A\nN,B\nS,C\nS,D\n"},
      {"route_networks.txt", "network_id,route_id\nbus,R1\n"},
      {"fare_products.txt", "fare_product_id,amount\nflat,200\ncross,250\ncheap,100\n"},
      {"fare_leg_rules.txt", "network_id,from_area_id,to_area_id,fare_product_id,rule_priority\n"
                             "bus,,,flat,0\nbus,N,S,cross,1\nrail,,,cheap,5\n"}},
     {200, 250, 250, 250, 250, 200}},
    {"ByteOrderMarkIsAccepted",
     {{"stops.txt", "\xEF\xBB\xBFstop_id,stop_name,zone_id\nA,甲,z1\nB,乙,z1\nC,丙,z2\nD,丁,z3\n"},
      {"fare_rules.txt", "\xEF\xBB\xBF" "fare_id,route_id\nF200,R1\n"}},
     {200, 200, 200, 200, 200, 200}},
    {"ShiftJisIsReadAndSaidSo",
     {{"stops.txt", toCp932(QStringLiteral("stop_id,stop_name,zone_id\nA,甲,z1\nB,乙,z1\nC,丙,z2\nD,丁,z3\n"))},
      {"fare_rules.txt", "fare_id,route_id\nF200,R1\n"}},
     {200, 200, 200, 200, 200, 200}, "stops.txt:2: the text is not UTF-8; it is read as Shift_JIS"},
    {"HeaderNarrowerThanRows", {{"fare_rules.txt", "fare_id,route_id\nF150,R1,z1,z1\nF200,R1,z1,z3\n"}},
     {}, "fare_rules.txt:2: the row has 4 fields, the header 2"},
    {"ZonesThatMatchNothing",
     {{"stops.txt", "stop_id,stop_name,zone_id\nA,甲,http://a\nB,乙,http://b\nC,丙,http://c\nD,丁,http://d\n"},
      {"fare_rules.txt", kPairs + "F150,R1,z1,z1,\nF200,R1,z1,z3,\n"}},
     {}, "stops.txt:2: zone_id \"http://a\" of stop A matches no fare rule"},
    {"MissingFareAttributes", {{"fare_attributes.txt", ""}, {"fare_rules.txt", "fare_id,route_id\nF200,R1\n"}},
     {}, "fare_attributes.txt, which gives the prices of fare_rules.txt, is missing"},
    {"NoFareFilesAtAll", {}, {}, "neither fare_rules.txt nor fare_leg_rules.txt"},
    {"DefectOfAFileNotNeededIsANote",
     {{"fare_rules.txt", "fare_id,route_id\nF200,R1\n"}, {"rider_categories.txt", "rider_category_id\nadult,1\n"}},
     {200, 200, 200, 200, 200, 200}, "rider_categories.txt:2: the row has 2 fields, the header 1"},
    {"MissingColumn", {{"trips.txt", "route_id,service_id\nR1,S\n"}}, {}, "trips.txt:1: the header has no column trip_id"},
    {"NeitherUtf8NorShiftJis", {{"fare_rules.txt", "fare_id,route_id\nF200,R1\x81 \x81 \n"}}, {}, "fare_rules.txt:2: the text is neither UTF-8 nor Shift_JIS"},
    // A UTF-8 sequence cut off where a line ends, or where the file ends: e3 is no Shift_JIS text either.
    {"Utf8CutAtALinesEnd", {{"stops.txt", "stop_id,zone_id,stop_name\nA,z1,甲\nB,z1,Bus\xE3\nC,z2,丙\nD,z3,丁\n"}},
     {}, "stops.txt:3: the text is neither UTF-8 nor Shift_JIS"},
    {"Utf8CutAtTheFilesEnd", {{"stops.txt", "stop_id,zone_id,stop_name\nA,z1,甲\nB,z1,乙\nC,z2,丙\nD,z3,Bus\xE3"}},
     {}, "stops.txt:5: the text is neither UTF-8 nor Shift_JIS"},
    {"BinaryFile", {{"fare_rules.txt", QByteArray("fare_id,route_id\nF200,R1\0\0\n", 27)}}, {}, "fare_rules.txt:2: binary data, not text"},
    // What the check notes, each at its file and line; the import goes on.
    {"RouteDefinedTwice", {{"fare_rules.txt", kFlat}, {"routes.txt", "route_id,route_long_name\nR1,本線\nR1,支線\n"}},
     {200, 200, 200, 200, 200, 200}, "routes.txt:3: route_id R1 is defined again (first at line 2)"},
    {"TripDefinedTwice", {{"fare_rules.txt", kFlat}, {"trips.txt", "route_id,service_id,trip_id\nR1,S,T1\nR1,S,T1\n"}},
     {200, 200, 200, 200, 200, 200}, "trips.txt:3: trip_id T1 is defined again (first at line 2)"},
    {"StopDefinedTwice", {{"fare_rules.txt", kFlat}, {"stops.txt", "stop_id,stop_name,zone_id\nA,甲,z1\nB,乙,z1\nC,丙,z2\nD,丁,z3\nA,甲,z1\n"}},
     {200, 200, 200, 200, 200, 200}, "stops.txt:6: stop_id A is defined again (first at line 2)"},
    {"TripOfNoRoute", {{"fare_rules.txt", kFlat}, {"trips.txt", "route_id,service_id,trip_id\nR1,S,T1\nR9,S,T9\n"}},
     {200, 200, 200, 200, 200, 200}, "trips.txt:3: route_id R9 is not in routes.txt"},
    {"CallOfNoTripAtNoStop", {{"fare_rules.txt", kFlat}, {"stop_times.txt", kTimes + "T9,X,1\n"}},
     {200, 200, 200, 200, 200, 200}, "stop_times.txt:6: trip_id T9 is not in trips.txt|stop_times.txt:6: stop_id X is not in stops.txt"},
    {"ParentOfNoStop", {{"fare_rules.txt", kFlat}, {"stops.txt", "stop_id,stop_name,zone_id,parent_station\nA,甲,z1,\nB,乙,z1,X\nC,丙,z2,\nD,丁,z3,\n"}},
     {200, 200, 200, 200, 200, 200}, "stops.txt:3: parent_station X of stop B is not in stops.txt"},
    {"ParentsInACycle",
     {{"fare_rules.txt", kFlat}, {"stops.txt", "stop_id,stop_name,zone_id,parent_station\nA,甲,z1,\nB,乙,z1,P\nC,丙,z2,\nD,丁,z3,\nP,駅,,Q\nQ,駅,,P\n"}},
     {200, 200, 200, 200, 200, 200}, "stops.txt:6: the parent stations of stop P lead back to it: P → Q → P"},
    // Fares the panel or the fare file cannot take as they are: written as told.
    {"FaresTheFileOrThePanelCannotTake",
     {{"fare_attributes.txt", "fare_id,price\nF150,1.50\nF180,13000\nF200,40000\n"},
      {"fare_rules.txt", kPairs + "F150,R1,z1,z1,\nF180,R1,z1,z2,\nF200,R1,z1,z3,\nF150,R1,z2,z3,\n"}},
     {2, 13000, -1, 13000, -1, 2},
     "route R1: 2 fares have a fraction of a yen, which a fare file cannot hold, and are rounded to whole yen: 甲→乙 1.50、丙→丁 1.50"
     "|route R1: 2 fares are above 9999 yen, more than the panel's four digits show; they are written, and the cells show ---- for them: 甲→丙 13000、乙→丙 13000"
     "|route R1: 2 fares are above 32767 yen, more than a fare file holds, and are written as -1 (no fare): 甲→丁 40000、乙→丁 40000"},
    {"SequenceNotAWholeNumber", {{"fare_rules.txt", kFlat}, {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,A,1.0\nT1,B,2\nT1,C,3\nT1,D,4\n"}},
     {200, 200, 200, 200, 200, 200}, "stop_times.txt:2: stop_sequence \"1.0\" of trip T1 is not a whole number of 0 or more"},
    {"SequenceRepeated", {{"fare_rules.txt", kFlat}, {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,3\nT1,C,3\nT1,D,4\n"}},
     {200, 200, 200, 200, 200, 200}, "stop_times.txt:4: stop_sequence 3 of trip T1 comes again (first at line 3)"},
    {"SequenceRepeatedOutOfOrder", {{"fare_rules.txt", kFlat}, {"stop_times.txt", "trip_id,stop_id,stop_sequence\nT1,D,4\nT1,A,1\nT1,B,2\nT1,C,4\n"}},
     {200, 200, 200, 200, 200, 200}, "stop_times.txt:5: stop_sequence 4 of trip T1 comes again (first at line 2)"},
};
} // namespace

// Each rule shape gives every fare of the route; each defect is named with
// its file and line.
TEST_P(SmallFeed, FareByFare)
{
    const FeedCase& c = GetParam();
    QTemporaryDir dir;
    writeFeed(dir, c.files);
    QString error;
    const auto route = importGtfsRoute({dir.path(), "R1", std::nullopt}, &error);
    const QString message = QString::fromUtf8(c.message);
    // An empty list means refusal: there is no route to read fares from, so the test ends after
    // the error.
    if (c.fares.empty()) {
        ASSERT_FALSE(route);
        EXPECT_TRUE(error.contains(message)) << error.toStdString();
        return;
    }
    ASSERT_TRUE(route) << error.toStdString();
    ASSERT_EQ(route->rows.size(), 4u);
    // The sequence numbers decide, not the order in the file: in SequenceRepeatedOutOfOrder the
    // row of D comes first in stop_times.txt, yet 甲 must lead.
    EXPECT_EQ(route->rows[0].StopName, QStringLiteral("甲"));
    std::vector<int> fares;
    // Walks the pairs in the order FeedCase::fares lists them. In ContainsTheZonesPassed, A→B
    // passes z1 alone and costs 150, A→C passes z1 and z2 and costs 200, A→D passes all three and
    // costs 300, while C→D passes z2 and z3, a set no fare names, and gives -1.
    for (int from = 0; from < 4; ++from)
        for (int to = from + 1; to < 4; ++to)
            fares.push_back(route->rows[static_cast<size_t>(to)].Data(route->rows[static_cast<size_t>(from)].TicketNumber));
    // The cheapest fare does not beat a higher priority: in FaresV2ByPriorityAndNetwork, cross
    // (250, priority 1) wins over flat (200, priority 0) from N to S. The product cheap has
    // priority 5 but belongs to network rail, while R1 is on bus.
    EXPECT_EQ(fares, c.fares);
    // Every part between bars must be found. A case without a message splits into a single empty
    // part, which any text contains, so it asks nothing of the warnings.
    for (const QString& part : message.split(u'|'))
        EXPECT_TRUE(route->warnings.join('\n').contains(part)) << route->warnings.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shapes, SmallFeed, ::testing::ValuesIn(kFeedCases), [](const auto& info) { return std::string(info.param.name); });

// Every route of the shared feed is listed once, with a number the console can key.
TEST(GtfsRoutes, ListsTheRealFeed)
{
    const GtfsFeed feed = GtfsFeed::read(TestPaths::realData("gtfs-donanbus"));
    ASSERT_TRUE(feed.usable()) << feed.lines().join('\n').toStdString();
    const auto routes = GtfsImporter(feed).routes();
    ASSERT_EQ(routes.size(), 74u);
    std::set<int> numbers;
    for (const GtfsRouteInfo& r : routes) {
        EXPECT_TRUE(r.number >= 1 && r.number <= 99999) << r.routeId.toStdString();
        numbers.insert(r.number);
        EXPECT_GE(r.trips, 1);
        EXPECT_EQ(r.agency, QStringLiteral("道南バス株式会社"));
    }
    // A set keeps each number once, so equal sizes prove that no two of the 74 routes share a
    // number.
    EXPECT_EQ(numbers.size(), routes.size());
    const auto r102400 = std::find_if(routes.begin(), routes.end(), [](const auto& r) { return r.routeId == "102400"; });
    ASSERT_NE(r102400, routes.end());
    EXPECT_EQ(r102400->mostStops, 24);
    // The pairs left without a fare are the same 45 that the import test of this route counts as
    // missing.
    EXPECT_EQ(r102400->farePairs - r102400->resolvedPairs, 45);
}

// A trip longer than a fare file holds is listed without its fares (whose
// table would take stops² memory) and named as the reason the route cannot
// be imported; a stop name longer than a fare record holds is refused too.
TEST(GtfsRoutes, WhatAFareFileCannotHoldIsNamed)
{
    QTemporaryDir dir;
    QByteArray times = "trip_id,stop_id,stop_sequence\n", stops = "stop_id,stop_name\n";
    // One stop more than the limit of 301. The stops get no zone_id column, as the flat rule needs
    // none.
    for (int i = 1; i <= 302; ++i) {
        times += "T1,S" + QByteArray::number(i) + "," + QByteArray::number(i) + "\n";
        stops += "S" + QByteArray::number(i) + ",駅" + QByteArray::number(i) + "\n";
    }
    writeFeed(dir, {{"stop_times.txt", times}, {"stops.txt", stops}, {"fare_rules.txt", "fare_id,route_id\nF200,R1\n"}});
    const GtfsFeed feed = GtfsFeed::read(dir.path());
    ASSERT_TRUE(feed.usable()) << feed.lines().join('\n').toStdString();
    const GtfsImporter importer(feed);
    const auto routes = importer.routes();
    ASSERT_EQ(routes.size(), 1u);
    EXPECT_EQ(routes[0].mostStops, 302);
    // Resolving the fares would mean 302 * 301 / 2 = 45451 pairs; for a trip over the limit none
    // is filled in.
    EXPECT_EQ(routes[0].resolvedPairs, 0);
    EXPECT_EQ(routes[0].unusable, "trip T1 has 302 stops; a fare file holds at most 301");
    QString error;
    EXPECT_FALSE(importer.importRoute("R1", std::nullopt, &error));
    // Listing and import must agree word for word, so the reason shown in the list is the one the
    // import gives.
    EXPECT_EQ(error, routes[0].unusable);

    // A folder of its own, as files written for the long trip would stay in the first one wherever
    // they are not overwritten.
    QTemporaryDir named;
    // An ASCII letter takes one byte in Shift_JIS, so the name is 70000 bytes, over the 65535 that
    // 16 bits can count.
    writeFeed(named, {{"stops.txt", "stop_id,stop_name\nA,甲\nB," + QByteArray(70000, 'x') + "\nC,丙\nD,丁\n"},
                      {"fare_rules.txt", "fare_id,route_id\nF200,R1\n"}});
    EXPECT_FALSE(importGtfsRoute({named.path(), "R1", std::nullopt}, &error));
    EXPECT_TRUE(error.contains("stop_name of stop B is 70000 bytes in Shift_JIS; a fare file holds at most 65535")) << error.toStdString();
}

// A mistyped route id is said to be unknown, with the ids nearest to it.
TEST(GtfsRoutes, AnUnknownIdNamesTheNearest)
{
    const GtfsFeed feed = GtfsFeed::read(TestPaths::realData("gtfs-donanbus"));
    const GtfsImporter importer(feed);
    EXPECT_EQ(importer.noSuchRoute("101110"), "");
    // One digit short of 101110, so that id must be among the suggestions.
    const QString typo = importer.noSuchRoute("10111");
    EXPECT_TRUE(typo.startsWith("no such route 10111")) << typo.toStdString();
    EXPECT_TRUE(typo.contains("the nearest ids: ")) << typo.toStdString();
    EXPECT_TRUE(typo.contains("101110")) << typo.toStdString();
    QString error;
    EXPECT_FALSE(importer.importRoute("10111", std::nullopt, &error));
    // The import passes on the same text, suggestions included.
    EXPECT_EQ(error, typo);
}

// A file that cannot be read says why.
TEST(GtfsFeedCheck, UnreadableFilesSayWhy)
{
    QTemporaryDir dir;
    // Both files are left out so that their names are free for a folder and a pipe.
    writeFeed(dir, {{"fare_rules.txt", kFlat}, {"stop_times.txt", ""}, {"stops.txt", ""}});
    ASSERT_TRUE(QDir(dir.path()).mkdir("stop_times.txt"));
    // Opening a pipe for reading normally waits until someone opens it for writing, so the kind of
    // file must be looked at first or the read below would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("stops.txt")).constData(), 0600), 0);
    const GtfsFeed feed = GtfsFeed::read(dir.path());
    const QString lines = feed.lines(true).join('\n');
    EXPECT_TRUE(lines.contains("stop_times.txt: cannot be read: a folder, not a file")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("stops.txt: cannot be read: not an ordinary file")) << lines.toStdString();
}

// Read for one route, a feed keeps the calls and fare rules of that route
// alone, yet checks every row and imports the same route as a whole read.
TEST(GtfsFeedCheck, AFeedReadForOneRouteKeepsThatRoute)
{
    QTemporaryDir dir;
    writeFeed(dir, {{"routes.txt", "route_id,route_long_name\nR1,本線\nR2,支線\n"},
                    {"trips.txt", "route_id,service_id,trip_id\nR1,S,T1\nR2,S,T2\n"},
                    {"stop_times.txt", kTimes + "T2,D,1\nT2,C,2\nT2,Q,3\n"},
                    {"fare_rules.txt", kPairs + "F200,R1,,,\nF300,R2,,,\nF150,,z9,z9,\n"}});
    const GtfsFeed whole = GtfsFeed::read(dir.path());
    const GtfsFeed one = GtfsFeed::read(dir.path(), {}, "R1");
    // The call at Q belongs to a trip of R2, yet it must be reported when only R1 is kept: rows
    // are checked whether or not they are stored.
    EXPECT_EQ(one.lines(), whole.lines());
    EXPECT_TRUE(one.lines().join('\n').contains("stop_times.txt:8: stop_id Q is not in stops.txt")) << one.lines().join('\n').toStdString();
    EXPECT_EQ(whole.callsOfTrip.size(), 2);
    EXPECT_EQ(one.callsOfTrip.keys(), QStringList{"T1"});
    EXPECT_EQ(whole.fareRules.size(), 3u);
    ASSERT_EQ(one.fareRules.size(), 2u); // R1's and the one of every route
    QString error;
    const auto fromOne = GtfsImporter(one).importRoute("R1", std::nullopt, &error);
    const auto fromWhole = GtfsImporter(whole).importRoute("R1", std::nullopt, &error);
    ASSERT_TRUE(fromOne && fromWhole) << error.toStdString();
    EXPECT_EQ(fromOne->stopIds, fromWhole->stopIds);
    // Row 3 is stop D and column 1 the ticket of A, so this is A→D: 200 by R1's rule, not the 300
    // of R2.
    EXPECT_EQ(fromOne->rows[3].Data(1), 200);
    EXPECT_EQ(fromOne->rows[3].Data(1), fromWhole->rows[3].Data(1));
}

// A file larger than what is read at a time, with a quoted field of many
// lines across the cut, reads as one: every row, and lines counted right.
TEST(GtfsFeedCheck, ALargeFileReadsInPieces)
{
    QTemporaryDir dir;
    QByteArray stops = "stop_id,stop_name,zone_id\nA,甲,z1\nB,乙,z1\nC,丙,z2\nD,丁,z3\n";
    int line = 6;
    // Ends within 1000 bytes of 4 MiB (4194304), the filler rows being far shorter than that, so
    // the note that follows begins before the mark and ends after it.
    while (stops.size() < (4 << 20) - 1000) {
        stops += "F" + QByteArray::number(line) + ",埋め草の停留所,\n";
        ++line;
    }
    QByteArray note = "\"";
    // 200 lines of 27 bytes, 5400 in all, are more than the gap left above. The commas and doubled
    // quotes must be read as text, not as the end of the field.
    for (int i = 0; i < 200; ++i)
        note += "一行の説明,\"\"引用\"\"\n";
    stops += "N,," + note + "\"\n";
    // The record N spans 201 lines: 200 breaks inside the quotes and the one that ends the record.
    // The counter now gives the line of the row appended next.
    line += 201;
    stops += "A,甲,z1\n"; // defined again, at a line counted across the cut
    writeFeed(dir, {{"fare_rules.txt", kFlat}, {"stops.txt", stops}});
    QString error;
    const auto route = importGtfsRoute({dir.path(), "R1", std::nullopt}, &error);
    ASSERT_TRUE(route) << error.toStdString();
    const QString expected = QStringLiteral("stops.txt:%1: stop_id A is defined again (first at line 2)").arg(line);
    EXPECT_TRUE(route->warnings.join('\n').contains(expected)) << expected.toStdString();
    const GtfsFeed feed = GtfsFeed::read(dir.path());
    const auto& rows = feed.stops.rows();
    // The counter stands at the last line of the file; less the header and the 200 breaks inside
    // the quotes, line - 201 records remain.
    ASSERT_EQ(rows.size(), static_cast<size_t>(line - 201)); // less the lines inside the quotes
    // N comes last but one, and a record carries the number of the line it starts on, not the one
    // it ends on.
    EXPECT_EQ(rows[rows.size() - 2].line, line - 201);
    EXPECT_EQ(feed.stops.field(rows[rows.size() - 2], 2).count('\n'), 200);
}
