// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which windowing platform the program asks for, by session and choice.
#include "platform/base/DisplaySession.h"

#include <gtest/gtest.h>

namespace {

using DisplaySession::Environment;

// Gives choose() made-up environments and compares the platform it asks for and its two Wayland
// flags, so no real session is needed. An empty expected platform means that nothing is asked for.
// The search for the option on the command line is tested apart, as choose() is only told whether
// the option was given.
struct Case {
    const char* name;
    Environment env;
    bool optionGiven;
    QByteArray platform;
    bool throughXWayland;
    bool nativeWayland;
};

// Found by gtest through the argument's namespace: a failure shows the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class Choose : public ::testing::TestWithParam<Case> { };

TEST_P(Choose, TakesXWaylandInAWaylandSessionUnlessTheUserChose)
{
    const Case& c = GetParam();
    const DisplaySession::Choice got = DisplaySession::choose(c.env, c.optionGiven);
    EXPECT_EQ(got.platform, c.platform);
    EXPECT_EQ(got.throughXWayland, c.throughXWayland);
    EXPECT_EQ(got.nativeWayland, c.nativeWayland);
}

// Either sign of Wayland is enough, the session type in upper or lower case; the X display then
// decides between xcb and wayland.
INSTANTIATE_TEST_SUITE_P(Sessions, Choose,
    ::testing::Values(Case { "x11Session", { "", "", "x11", ":0" }, false, "", false, false },
        Case { "noSessionAtAll", { "", "", "", "" }, false, "", false, false },
        Case { "waylandWithXWayland", { "", "wayland-0", "wayland", ":0" }, false, "xcb", true, false },
        Case { "waylandDisplayAloneCounts", { "", "wayland-0", "", ":1" }, false, "xcb", true, false },
        Case { "sessionTypeAloneCounts", { "", "", "Wayland", ":0" }, false, "xcb", true, false },
        Case { "waylandWithoutXWayland", { "", "wayland-0", "wayland", "" }, false, "wayland", false, true },
        Case { "variableChosen", { "wayland", "wayland-0", "wayland", ":0" }, false, "", false, false },
        Case { "offscreenChosen", { "offscreen", "", "", "" }, false, "", false, false },
        Case { "optionChosen", { "", "wayland-0", "wayland", ":0" }, true, "", false, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformOnCommandLine, FindsEveryFormOfTheOption)
{
    // The search passes over the first argument, so each list needs a program name in front.
    const auto given = [](QStringList args) {
        args.prepend(QStringLiteral("FD40"));
        return DisplaySession::platformOnCommandLine(args);
    };
    EXPECT_TRUE(given({ "-platform", "xcb" }));
    EXPECT_TRUE(given({ "-style", "Fusion", "--platform", "wayland" }));
    EXPECT_TRUE(given({ "-platform=offscreen" }));
    // Begins with the same letters, so a bare prefix match would be wrong.
    EXPECT_FALSE(given({ "-platformtheme", "gtk3" }));
    EXPECT_FALSE(given({ "-style", "Fusion" }));
    EXPECT_FALSE(DisplaySession::platformOnCommandLine({ QStringLiteral("-platform") }))
        << "the program's own name is no option";
}

} // namespace
