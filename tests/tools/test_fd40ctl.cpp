// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// fd40ctl without a bus: what its command line asks, how it writes the state,
// and when a played trip is to show which stop.
#include "CommandLine.h"
#include "StateText.h"
#include "TripPlan.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using Command = CtlRequest::Command;

// Tests the parts of the tool that need no bus: reading the command line, writing a state as text,
// and laying a trip on a route's stops. The command-line tests pass their text through words,
// which splits it at blanks and drops empty pieces, so "" stands for a call without arguments. The
// state test formats one sample map in three ways. The trip test feeds a small made-up route and
// lists of calls to planTrip, then checks the step from due times to playing times.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

TEST(Fd40ctl, CommandLinesTheToolTakes)
{
    struct Case {
        const char* args;
        Command command;
    };
    for (const Case& c : { Case { "--help", Command::Help }, Case { "-v", Command::Version },
             Case { "route 1011", Command::Route }, Case { "route 00123 300", Command::Route },
             Case { "next", Command::Next }, Case { "back", Command::Back }, Case { "erase on", Command::Erase },
             Case { "late-night off", Command::LateNight }, Case { "backlight on2", Command::Backlight },
             Case { "announce stop", Command::Announce }, Case { "state --json", Command::State },
             Case { "watch", Command::Watch },
             Case { "play feed --route R1 --direction 1 --trip T --speed 2.5 --number 77", Command::Play } }) {
        const ParsedCommandLine parsed = parseCommandLine(words(c.args));
        // ASSERT rather than EXPECT, because the next line reads through the optional and must not
        // run when it is empty.
        ASSERT_TRUE(parsed.request) << c.args << ": " << qPrintable(parsed.error);
        EXPECT_EQ(parsed.request->command, c.command) << c.args;
    }
    // Read without a check because the loop above has already parsed this same line.
    const CtlRequest play = *parseCommandLine(words("play feed --route R1 --direction 1 --trip T --speed 2.5 --number 77")).request;
    EXPECT_EQ(play.feed, QStringLiteral("feed"));
    EXPECT_EQ(play.routeId, QStringLiteral("R1"));
    EXPECT_EQ(play.direction, 1);
    EXPECT_EQ(play.tripId, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(play.speed, 2.5);
    EXPECT_EQ(play.number, 77);
    const CtlRequest route = *parseCommandLine(words("route 00123 7")).request;
    // The route number is kept as text, so its leading zeros survive. As a number it would come
    // back as 123.
    EXPECT_EQ(route.route, QStringLiteral("00123"));
    EXPECT_EQ(route.section, QStringLiteral("7"));
    EXPECT_TRUE(parseCommandLine(words("erase on")).request->on);
}

TEST(Fd40ctl, WrongCommandLinesSayWhy)
{
    // Many of these lie just past what is accepted: five digits for a route pass and six do not,
    // direction 1 passes and 2 does not. Others leave out a needed part, such as the feed or
    // --route, or add a word too many.
    for (const char* args : { "", "route", "route 123456", "route 1a", "route 1 2 3", "route 1 1000", "next now",
             "erase", "erase yes", "backlight ON4", "announce", "state --xml", "watch --json x", "play",
             "play feed", "play --route R1", "play feed --route", "play feed --route R1 --speed 0",
             "play feed --route R1 --speed x", "play feed --route R1 --direction 2",
             "play feed --route R1 --number 123456", "play feed other --route R1", "play feed --route R1 --fast",
             "frobnicate" }) {
        const ParsedCommandLine parsed = parseCommandLine(words(args));
        EXPECT_FALSE(parsed.request) << args;
        EXPECT_FALSE(parsed.error.isEmpty()) << args;
    }
}

QVariantMap sampleState()
{
    QStringList cells;
    // Only cell 2 has a value. The others hold four blanks, so a shifted or trimmed cell shows up
    // in the checks.
    for (int k = 1; k <= 40; ++k)
        cells << (k == 2 ? QStringLiteral(" 230") : QStringLiteral("    "));
    return { { QStringLiteral("Route"), QStringLiteral("00123") }, { QStringLiteral("Section"), 2 },
        { QStringLiteral("Stop"), 3 }, { QStringLiteral("StopCount"), 5 },
        { QStringLiteral("StopName"), QStringLiteral("中央町") }, { QStringLiteral("Cells"), cells },
        { QStringLiteral("LateNight"), true }, { QStringLiteral("Erased"), false },
        { QStringLiteral("Backlight"), QStringLiteral("on1") }, { QStringLiteral("SpeechAvailable"), false },
        { QStringLiteral("AnnouncementIndex"), 0 }, { QStringLiteral("AnnouncementCount"), 0 } };
}

TEST(Fd40ctl, StateWrittenForPeopleAndPrograms)
{
    const QVariantMap state = sampleState();
    // The JSON is parsed back, so the test does not depend on the order of keys or on spacing. The
    // keys start with a small letter, so Route in the map is read as route here.
    const QJsonObject json = QJsonDocument::fromJson(StateText::json(state)).object();
    EXPECT_EQ(json.value(QStringLiteral("route")).toString(), QStringLiteral("00123"));
    EXPECT_EQ(json.value(QStringLiteral("stop")).toInt(), 3);
    EXPECT_EQ(json.value(QStringLiteral("stopName")).toString(), QStringLiteral("中央町"));
    EXPECT_TRUE(json.value(QStringLiteral("lateNight")).toBool());
    ASSERT_EQ(json.value(QStringLiteral("cells")).toArray().size(), 40);
    // Cells count from 1 and the array from 0, so cell 2 is at index 1. Its leading blank must be
    // kept.
    EXPECT_EQ(json.value(QStringLiteral("cells")).toArray().at(1).toString(), QStringLiteral(" 230"));
    EXPECT_FALSE(StateText::json(state).contains('\n'));

    const QString line = StateText::line(state);
    EXPECT_FALSE(line.contains(u'\n'));
    // 3/5 is Stop over StopCount, followed by the stop name.
    EXPECT_TRUE(line.contains(QStringLiteral("3/5 中央町")));
    EXPECT_TRUE(line.contains(QStringLiteral("[    ][ 230][    ]")));

    const QStringList block = StateText::block(state).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(block.size(), 11); // seven fields and four rows of ten cells
    // Indexes 0 to 6 are the fields, so 7 is the first row of cells: two written out and eight
    // repeated make ten. Only the end is compared, which leaves room for a label in front.
    EXPECT_TRUE(block[7].endsWith(QStringLiteral("[    ][ 230]") + QStringLiteral("[    ]").repeated(8)));
}

// A route of stops S1..S5 as the import writes it.
GtfsRoute fiveStops()
{
    GtfsRoute route;
    route.tripId = QStringLiteral("T1");
    for (int i = 1; i <= 5; ++i) {
        // stopIds and rows run side by side: the same index in both means the same stop.
        route.stopIds.push_back(QStringLiteral("S%1").arg(i));
        FareRow row;
        row.StopName = QStringLiteral("停留所%1").arg(i);
        route.rows.push_back(row);
    }
    return route;
}

TEST(Fd40ctl, ATripIsLaidOnTheFareFilesRows)
{
    // A short working from S2 that passes S4 without calling; S3 has no time.
    const std::vector<TripCall> calls { { 1, "S2", -1, 600 }, { 2, "S3", -1, -1 }, { 3, "S5", 720, 720 } };
    QString error;
    const auto plan = planTrip(fiveStops(), calls, &error);
    ASSERT_TRUE(plan) << qPrintable(error);
    ASSERT_EQ(plan->stops.size(), 3U);
    // Rows count from 1, so S2 is row 2. S4 is not among the calls, and the plan goes from row 3
    // straight to row 5.
    EXPECT_EQ(plan->stops[0].row, 2);
    EXPECT_EQ(plan->stops[0].due, 600);
    EXPECT_EQ(plan->stops[1].row, 3);
    EXPECT_EQ(plan->stops[1].due, 600); // shown when the bus leaves S2
    EXPECT_EQ(plan->stops[2].row, 5);
    // A stop is shown from the moment the bus leaves the one before. S3 has no time of its own, so
    // it is set halfway between 600 and 720, at 660, and S5 is due then.
    EXPECT_EQ(plan->stops[2].due, 660);
    EXPECT_EQ(plan->stops[2].name, QStringLiteral("停留所5"));
    EXPECT_EQ(plan->end, 720);
    EXPECT_EQ(plan->rowCount, 5);

    // Out of order, or at a stop the fare file lacks: not this route's trip.
    for (const std::vector<TripCall>& wrong : { std::vector<TripCall> { { 1, "S3", 0, 0 }, { 2, "S2", 60, 60 } },
             std::vector<TripCall> { { 1, "S1", 0, 0 }, { 2, "X", 60, 60 } },
             std::vector<TripCall> { { 1, "S1", 0, 0 } } }) {
        // The third list is in order and its stop is known, but a single call does not make a
        // trip.
        EXPECT_FALSE(planTrip(fiveStops(), wrong, &error));
        EXPECT_FALSE(error.isEmpty());
    }

    // The gap in seconds becomes milliseconds divided by the speed: 660 - 600 = 60 s gives 60000
    // at speed 1 and 1000 at speed 60.
    EXPECT_EQ(playOffsetMs(600, 660, 1), 60000);
    EXPECT_EQ(playOffsetMs(600, 660, 60), 1000);
    // A due time before the start would give a negative wait (540 - 600 = -60 s), so the result is
    // held at 0.
    EXPECT_EQ(playOffsetMs(600, 540, 2), 0);
}

} // namespace
