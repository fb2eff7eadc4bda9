// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// fd40ctl without a bus: what its command line asks and how it writes the state.
#include "CommandLine.h"
#include "StateText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using Command = CtlRequest::Command;

// Cuts a command line at blanks, and SkipEmptyParts drops empty pieces, so the text "" gives an
// empty list: the tool called with no arguments at all. An argument that itself holds a blank
// can't be written this way.
QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// The table checks only that each line is taken and which command it names. The values behind the
// options are read back separately after the loop.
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
        // ASSERT rather than EXPECT, because the next line dereferences the optional request. On
        // failure the parser's own error text is printed.
        ASSERT_TRUE(parsed.request) << c.args << ": " << qPrintable(parsed.error);
        EXPECT_EQ(parsed.request->command, c.command) << c.args;
    }
    // The same line passed in the table above, so the request is known to be there. It is copied
    // by value, as the parse result is a temporary that ends with this statement.
    const CtlRequest play = *parseCommandLine(words("play feed --route R1 --direction 1 --trip T --speed 2.5 --number 77")).request;
    EXPECT_EQ(play.feed, QStringLiteral("feed"));
    EXPECT_EQ(play.routeId, QStringLiteral("R1"));
    EXPECT_EQ(play.direction, 1);
    EXPECT_EQ(play.tripId, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(play.speed, 2.5);
    EXPECT_EQ(play.number, 77);
    const CtlRequest route = *parseCommandLine(words("route 00123 7")).request;
    // The route stays text, so its leading zeros must survive; a detour through a number would
    // give 123.
    EXPECT_EQ(route.route, QStringLiteral("00123"));
    EXPECT_EQ(route.section, QStringLiteral("7"));
    // The table proved only that this is the erase command; here the on/off word is read too.
    EXPECT_TRUE(parseCommandLine(words("erase on")).request->on);
}

// Each row names one source and where it lies. The loop rebuilds that place from whichever request
// fields belong to the source and compares it as one string.
TEST(Fd40ctl, FollowTakesOneSourceOfPositions)
{
    struct Case {
        const char* args;
        CtlRequest::Source source;
        const char* where; // gpsd: host:port; track: file; gtfs-rt: url
    };
    using S = CtlRequest::Source;
    // The value of --gpsd may be left out. Without one the place is localhost:2947, a host alone
    // gets port 2947, and brackets around an IPv6 host are dropped: [::1]:2948 becomes host ::1
    // and port 2948, joined below as ::1:2948.
    for (const Case& c : { Case { "follow feed --route R1 --gpsd", S::Gpsd, "localhost:2947" },
             Case { "follow feed --route R1 --gpsd bus.local", S::Gpsd, "bus.local:2947" },
             Case { "follow feed --gpsd 127.0.0.1:3000 --route R1", S::Gpsd, "127.0.0.1:3000" },
             Case { "follow feed --route R1 --gpsd=[::1]:2948", S::Gpsd, "::1:2948" },
             Case { "follow --gpsd feed --route R1", S::Gpsd, "localhost:2947" }, // the feed, not a host
             Case { "follow feed --route R1 --track ride.gpx --speed 10", S::Track, "ride.gpx" },
             Case { "follow feed --route R1 --gtfs-rt https://example.org/vp.pb --vehicle 7 --interval 30",
                 S::GtfsRt, "https://example.org/vp.pb" } }) {
        const ParsedCommandLine parsed = parseCommandLine(words(c.args));
        ASSERT_TRUE(parsed.request) << c.args << ": " << qPrintable(parsed.error);
        const CtlRequest& r = *parsed.request;
        EXPECT_EQ(r.command, Command::Follow);
        EXPECT_EQ(r.feed, QStringLiteral("feed")) << c.args;
        EXPECT_EQ(r.source, c.source) << c.args;
        // A row fills a single source, so the other fields say nothing about it; the choice
        // follows the expected source, not the parsed one.
        const QString where = c.source == S::Gpsd ? r.gpsdHost + u':' + r.gpsdPort
            : c.source == S::Track                 ? r.track
                                                   : r.url;
        EXPECT_EQ(where, QString::fromLatin1(c.where)) << c.args;
    }
    // Plain http is taken as well as https, and the options that go with this source are read back
    // here because the table compares only its address.
    const CtlRequest rt = *parseCommandLine(words("follow feed --route R1 --gtfs-rt http://x/vp --vehicle 7 --interval 30 --verbose")).request;
    EXPECT_EQ(rt.vehicle, QStringLiteral("7"));
    EXPECT_EQ(rt.intervalS, 30);
    EXPECT_TRUE(rt.verbose);
}

// Help wins over any mistake on the line: "route x --nonsense --help" holds an unknown option and
// a bad route, yet it parses as Help with the topic "route".
TEST(Fd40ctl, EveryCommandHasItsOwnHelp)
{
    for (const char* name : { "route", "next", "back", "erase", "late-night", "backlight", "announce", "state", "watch",
             "play", "follow" }) {
        for (const char* flag : { "--help", "-h" }) {
            // Whatever else is on the line, wrong or not.
            const QString line = QStringLiteral("%1 x --nonsense %2").arg(QString::fromLatin1(name), QString::fromLatin1(flag));
            const ParsedCommandLine parsed = parseCommandLine(line.split(u' '));
            ASSERT_TRUE(parsed.request) << qPrintable(line);
            EXPECT_EQ(parsed.request->command, Command::Help);
            EXPECT_EQ(parsed.request->helpTopic, QString::fromLatin1(name));
        }
        // A topic's text must name its own command and differ from the general text, so falling
        // back to the general usage for one of these names fails the test.
        const QString usage = usageText(QString::fromLatin1(name));
        EXPECT_TRUE(usage.startsWith(QStringLiteral("Usage: fd40ctl "))) << name;
        EXPECT_TRUE(usage.contains(QStringLiteral("fd40ctl ") + QString::fromLatin1(name))) << name;
        EXPECT_TRUE(usage.contains(QStringLiteral("Exit status"))) << name;
        EXPECT_NE(usage, usageText()) << name;
    }
    EXPECT_TRUE(usageText().contains(QStringLiteral("follow FEED")));
}

// A refusal has two halves, no request and a non-empty error. Many rows sit just past a limit that
// an accepted line keeps: six route digits against five, section 1000 against 300, direction 2
// against 1. Others join an option to the wrong source, such as --speed with --gpsd or --vehicle
// with --track.
TEST(Fd40ctl, WrongCommandLinesSayWhy)
{
    for (const char* args : { "", "route", "route 123456", "route 1a", "route 1 2 3", "route 1 1000", "next now",
             "erase", "erase yes", "backlight ON4", "announce", "state --xml", "watch --json x", "play",
             "play feed", "play --route R1", "play feed --route", "play feed --route R1 --speed 0",
             "play feed --route R1 --speed x", "play feed --route R1 --direction 2",
             "play feed --route R1 --number 123456", "play feed other --route R1", "play feed --route R1 --fast",
             "frobnicate", "follow feed --route R1", "follow feed --route R1 --gpsd --track t.gpx",
             "follow feed --route R1 --gpsd host:0", "follow feed --route R1 --gpsd=host:port",
             "follow feed --route R1 --gpsd [::1", "follow feed --route R1 --track", "follow feed --route R1 --gtfs-rt ftp://x",
             "follow feed --route R1 --gtfs-rt", "follow feed --route R1 --gpsd --speed 2",
             "follow feed --route R1 --track t.gpx --vehicle 7", "follow feed --route R1 --gtfs-rt http://x --interval 0",
             "follow --route R1 --gpsd", "play feed --route R1 --verbose" }) {
        const ParsedCommandLine parsed = parseCommandLine(words(args));
        EXPECT_FALSE(parsed.request) << args;
        EXPECT_FALSE(parsed.error.isEmpty()) << args;
    }
}

// A state as a map with capitalised keys, the form that the three StateText writers take. Forty
// cells of four characters each, all blank but the second.
QVariantMap sampleState()
{
    QStringList cells;
    // k counts cells from 1 while the list counts from 0, so " 230" for k = 2 lands at index 1,
    // which is where the JSON check looks for it.
    for (int k = 1; k <= 40; ++k)
        cells << (k == 2 ? QStringLiteral(" 230") : QStringLiteral("    "));
    return { { QStringLiteral("Route"), QStringLiteral("00123") }, { QStringLiteral("Section"), 2 },
        { QStringLiteral("Stop"), 3 }, { QStringLiteral("StopCount"), 5 },
        { QStringLiteral("StopName"), QStringLiteral("中央町") }, { QStringLiteral("Cells"), cells },
        { QStringLiteral("LateNight"), true }, { QStringLiteral("Erased"), false },
        { QStringLiteral("Backlight"), QStringLiteral("on1") }, { QStringLiteral("SpeechAvailable"), false },
        { QStringLiteral("AnnouncementIndex"), 0 }, { QStringLiteral("AnnouncementCount"), 0 } };
}

// One sample goes through all three forms: JSON for programs, a single line, and a block of
// several lines.
TEST(Fd40ctl, StateWrittenForPeopleAndPrograms)
{
    const QVariantMap state = sampleState();
    // Text that doesn't parse gives a null document and so an empty object; the value checks below
    // then fail instead of crashing. The keys come out with a small first letter: StopName becomes
    // stopName.
    const QJsonObject json = QJsonDocument::fromJson(StateText::json(state)).object();
    EXPECT_EQ(json.value(QStringLiteral("route")).toString(), QStringLiteral("00123"));
    EXPECT_EQ(json.value(QStringLiteral("stop")).toInt(), 3);
    EXPECT_EQ(json.value(QStringLiteral("stopName")).toString(), QStringLiteral("中央町"));
    EXPECT_TRUE(json.value(QStringLiteral("lateNight")).toBool());
    // The size is asserted before a cell is taken by index.
    ASSERT_EQ(json.value(QStringLiteral("cells")).toArray().size(), 40);
    EXPECT_EQ(json.value(QStringLiteral("cells")).toArray().at(1).toString(), QStringLiteral(" 230"));
    // No line break inside, so that one state can be read as one line.
    EXPECT_FALSE(StateText::json(state).contains('\n'));

    const QString line = StateText::line(state);
    EXPECT_FALSE(line.contains(u'\n'));
    // Stop 3 of StopCount 5, then the name.
    EXPECT_TRUE(line.contains(QStringLiteral("3/5 中央町")));
    // Cells 1 to 3, each in its own brackets with its blanks kept.
    EXPECT_TRUE(line.contains(QStringLiteral("[    ][ 230][    ]")));

    const QStringList block = StateText::block(state).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(block.size(), 11); // seven fields and four rows of ten cells
    // The fields fill block[0] to block[6], so block[7] is the first row of cells: one blank, 230,
    // and eight blanks make its ten. Comparing only the end leaves room for a label in front.
    EXPECT_TRUE(block[7].endsWith(QStringLiteral("[    ][ 230]") + QStringLiteral("[    ]").repeated(8)));
}

} // namespace
