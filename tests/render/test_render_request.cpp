// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The render's command line: what is taken, in any order and as --option=value,
// and what is refused before anything is read.
#include "render/RenderRequest.h"

#include <gtest/gtest.h>

namespace {

// Splits at spaces alone, with no quoting as in a shell, so no argument in these tests can hold a
// space. Runs of spaces give no empty arguments, and "" gives an empty list: a command line with
// nothing on it. The program's name is not part of the list.
QStringList words(const char* line)
{
    return QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
}

TEST(RenderRequest, TakesEveryOptionInAnyOrder)
{
    // The feed stands between options, and --output=trip.webm joins its value with "=" while the
    // others take theirs from the next word.
    const ParsedRender parsed = parseRenderArguments(
        words("--output=trip.webm --fps 25 feed --route 132610 --direction 1 --trip T1 --number 74 "
              "--speed 12.5 --layout panel+console --scale 2"));
    // Stops the test here on a refusal, since the request is dereferenced next.
    ASSERT_TRUE(parsed.request) << qPrintable(parsed.error);
    const RenderRequest& r = *parsed.request;
    EXPECT_EQ(r.trip.feed, "feed");
    EXPECT_EQ(r.trip.routeId, "132610");
    EXPECT_EQ(r.trip.direction, 1);
    EXPECT_EQ(r.trip.tripId, "T1");
    EXPECT_EQ(r.trip.number, 74);
    // 12.5 is exact in binary, so plain equality is enough.
    EXPECT_EQ(r.speed, 12.5);
    EXPECT_EQ(r.layout, RenderRequest::Layout::PanelAndConsole);
    EXPECT_EQ(r.fps, 25);
    EXPECT_EQ(r.scale, 2);
    EXPECT_EQ(r.output, "trip.webm");

    // Only the feed, --route and --output are given, so the values checked below are the defaults.
    const ParsedRender plain = parseRenderArguments(words("feed --route 1 --output a.mp4"));
    ASSERT_TRUE(plain.request);
    EXPECT_EQ(plain.request->speed, 1.0);
    EXPECT_EQ(plain.request->fps, 30);
    EXPECT_EQ(plain.request->scale, 1);
    EXPECT_EQ(plain.request->layout, RenderRequest::Layout::Panel);
    EXPECT_FALSE(plain.request->trip.direction);
}

struct Refused {
    const char* args;
    // A part of the error message, not the whole. It must not be empty, as every message contains
    // the empty text.
    const char* says;
};

class RenderRequestRefuses : public ::testing::TestWithParam<Refused> { };

TEST_P(RenderRequestRefuses, WithWhatIsWrong)
{
    const ParsedRender parsed = parseRenderArguments(words(GetParam().args));
    EXPECT_FALSE(parsed.request);
    EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(GetParam().says))) << qPrintable(parsed.error);
}

// From --speed 0 on, each line is complete but for one bad value or option, so the refusal can
// come from nothing else. "feed --route" lacks --output too, yet its message must name --route,
// the option left without a value.
INSTANTIATE_TEST_SUITE_P(CommandLines, RenderRequestRefuses,
    ::testing::Values(Refused { "", "folder of a GTFS feed" },
        Refused { "--route 1 --output a.mp4", "folder of a GTFS feed" },
        Refused { "feed --output a.mp4", "--route" }, Refused { "feed --route 1", "--output" },
        Refused { "feed --route", "--route" },
        Refused { "feed other --route 1 --output a.mp4", "one feed only" },
        Refused { "feed --route 1 --output a.mp4 --speed 0", "--speed" },
        Refused { "feed --route 1 --output a.mp4 --speed fast", "--speed" },
        Refused { "feed --route 1 --output a.mp4 --speed 100001", "--speed" },
        Refused { "feed --route 1 --output a.mp4 --fps 0", "--fps" },
        Refused { "feed --route 1 --output a.mp4 --fps 29.97", "--fps" },
        Refused { "feed --route 1 --output a.mp4 --direction 2", "--direction" },
        Refused { "feed --route 1 --output a.mp4 --number 123456", "--number" },
        Refused { "feed --route 1 --output a.mp4 --number 0", "--number" },
        Refused { "feed --route 1 --output a.mp4 --layout side", "--layout" },
        Refused { "feed --route 1 --output a.mp4 --scale 3", "--scale" },
        Refused { "feed --route 1 --output a.mp4 --verbose", "unknown option --verbose" }));

} // namespace
