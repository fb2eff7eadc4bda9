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
        ASSERT_TRUE(parsed.request) << c.args << ": " << qPrintable(parsed.error);
        EXPECT_EQ(parsed.request->command, c.command) << c.args;
    }
    const CtlRequest play = *parseCommandLine(words("play feed --route R1 --direction 1 --trip T --speed 2.5 --number 77")).request;
    EXPECT_EQ(play.feed, QStringLiteral("feed"));
    EXPECT_EQ(play.routeId, QStringLiteral("R1"));
    EXPECT_EQ(play.direction, 1);
    EXPECT_EQ(play.tripId, QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(play.speed, 2.5);
    EXPECT_EQ(play.number, 77);
    const CtlRequest route = *parseCommandLine(words("route 00123 7")).request;
    EXPECT_EQ(route.route, QStringLiteral("00123"));
    EXPECT_EQ(route.section, QStringLiteral("7"));
    EXPECT_TRUE(parseCommandLine(words("erase on")).request->on);
}

TEST(Fd40ctl, WrongCommandLinesSayWhy)
{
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
    const QJsonObject json = QJsonDocument::fromJson(StateText::json(state)).object();
    EXPECT_EQ(json.value(QStringLiteral("route")).toString(), QStringLiteral("00123"));
    EXPECT_EQ(json.value(QStringLiteral("stop")).toInt(), 3);
    EXPECT_EQ(json.value(QStringLiteral("stopName")).toString(), QStringLiteral("中央町"));
    EXPECT_TRUE(json.value(QStringLiteral("lateNight")).toBool());
    ASSERT_EQ(json.value(QStringLiteral("cells")).toArray().size(), 40);
    EXPECT_EQ(json.value(QStringLiteral("cells")).toArray().at(1).toString(), QStringLiteral(" 230"));
    EXPECT_FALSE(StateText::json(state).contains('\n'));

    const QString line = StateText::line(state);
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_TRUE(line.contains(QStringLiteral("3/5 中央町")));
    EXPECT_TRUE(line.contains(QStringLiteral("[    ][ 230][    ]")));

    const QStringList block = StateText::block(state).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(block.size(), 11); // seven fields and four rows of ten cells
    EXPECT_TRUE(block[7].endsWith(QStringLiteral("[    ][ 230]") + QStringLiteral("[    ]").repeated(8)));
}

} // namespace
