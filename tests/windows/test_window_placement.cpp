// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Restored window positions that no screen shows whole any more. The program runs
// with two screens side by side (tests/CMakeLists.txt): 1280 x 1024 at 0,0 and
// 1920 x 1080 at 1280,0.
#include "settings/IniFixture.h"
#include "windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>
#include <vector>

namespace {

const QRect kLeft { 0, 0, 1280, 1024 };
const QRect kRight { 1280, 0, 1920, 1080 };
const QSize kConsole { 359, 173 };
const QPoint kFallback { 921, 851 };

struct Place {
    const char* name;
    std::vector<QRect> screens;
    QPoint at;
    std::optional<QPoint> to; // none: the fallback corner
};

void PrintTo(const Place& p, std::ostream* os)
{
    *os << p.name;
}

class Restored : public ::testing::TestWithParam<Place> { };

TEST_P(Restored, ComesWholeOntoAScreenOrBackToTheCorner)
{
    const Place& p = GetParam();
    const QPoint to = WindowPlacement::restoredPosition(QRect(p.at, kConsole), p.screens, kFallback);
    EXPECT_EQ(to, p.to.value_or(kFallback));
}

// The console is 359 x 173 px: a quarter of it is 15527 px², such as 90 of
// its columns.
INSTANTIATE_TEST_SUITE_P(Console, Restored,
    ::testing::Values(Place { "inside", { kLeft }, { 100, 100 }, QPoint(100, 100) },
        Place { "wholeInTheCorner", { kLeft }, { 921, 851 }, QPoint(921, 851) },
        Place { "farLeft", { kLeft }, { -2000, 300 }, std::nullopt },
        Place { "farAbove", { kLeft }, { 300, -2000 }, std::nullopt },
        Place { "farRight", { kLeft }, { 5000, 300 }, std::nullopt },
        Place { "farBelow", { kLeft }, { 300, 5000 }, std::nullopt },
        Place { "onePixelOnFromTheLeft", { kLeft }, { -358, 300 }, std::nullopt },
        Place { "onePixelOnFromAbove", { kLeft }, { 300, -172 }, std::nullopt },
        Place { "onePixelOnFromTheRight", { kLeft }, { 1279, 300 }, std::nullopt },
        Place { "onePixelOnFromBelow", { kLeft }, { 300, 1023 }, std::nullopt },
        Place { "tenColumnsOnAtTheRight", { kLeft }, { 1270, 300 }, std::nullopt },
        Place { "justUnderAQuarterOn", { kLeft }, { 1280 - 89, 300 }, std::nullopt },
        Place { "aQuarterOnComesWhole", { kLeft }, { 1280 - 90, 300 }, QPoint(921, 300) },
        Place { "halfOffTheLeft", { kLeft }, { -180, 300 }, QPoint(0, 300) },
        Place { "lowerHalfOffTheBottom", { kLeft }, { 300, 940 }, QPoint(300, 851) },
        Place { "titleBarAboveTheScreen", { kLeft }, { 300, -40 }, QPoint(300, 0) },
        Place { "touchingTheLeftEdge", { kLeft }, { -359, 300 }, std::nullopt },
        Place { "touchingTheTopEdge", { kLeft }, { 300, -173 }, std::nullopt },
        Place { "touchingTheRightEdge", { kLeft }, { 1280, 300 }, std::nullopt },
        Place { "touchingTheBottomEdge", { kLeft }, { 300, 1024 }, std::nullopt },
        Place { "diagonallyOffTheCorner", { kLeft }, { 1280, 1024 }, std::nullopt },
        Place { "onTheSecondScreen", { kLeft, kRight }, { 2500, 800 }, QPoint(2500, 800) },
        Place { "acrossBothGoesToTheOneShowingMore", { kLeft, kRight }, { 1200, 300 }, QPoint(1280, 300) },
        Place { "belowTheLowerScreenOnlyTheHigherShowsIt", { kLeft, kRight }, { 1100, 1050 }, std::nullopt },
        Place { "belowTheLowerScreenAlone", { kLeft, kRight }, { 800, 1050 }, std::nullopt },
        Place { "beyondBothScreens", { kLeft, kRight }, { 3200, 300 }, std::nullopt },
        Place { "noScreenAtAll", {}, { 5000, 300 }, QPoint(5000, 300) }),
    [](const auto& info) { return std::string(info.param.name); });

// At scale 2 a 1366 x 768 screen is 683 x 384 px to the program.
TEST(ScaleTwo, TheConsoleFitsA1366x768Screen)
{
    const QRect screen(0, 0, 683, 384);
    const QRect available(0, 0, 683, 384 - 24); // a panel along the bottom
    const std::vector<QRect> areas { available };
    // Outer sizes with a 30 px title bar: pane closed and open.
    for (const QSize console : { QSize(359, 203), QSize(600, 203) }) {
        const QPoint corner = WindowPlacement::consoleCorner(screen, console);
        EXPECT_TRUE(screen.contains(QRect(corner, console))) << console.width();
        // The sample settings put it under the panel at y = 270, saved at scale 1.
        const QPoint to
            = WindowPlacement::restoredPosition(QRect(0, 270, console.width(), 203), areas, corner);
        EXPECT_TRUE(available.contains(QRect(to, console))) << to.x() << "," << to.y();
        EXPECT_EQ(to, QPoint(0, 360 - 203));
    }
}

// The panel (646 x 246) and the console (353 x 173, 375 x 203 with a frame)
// on one screen's available area.
struct Arrangement {
    const char* name;
    QRect area;
    QPoint panelAt;
    QPoint consoleAt;
    WindowPlacement::Arranged want;
};

void PrintTo(const Arrangement& a, std::ostream* os)
{
    *os << a.name;
}

class Arranging : public ::testing::TestWithParam<Arrangement> { };

TEST_P(Arranging, NeverCoversTheConsoleNorLeavesTheScreen)
{
    const Arrangement& a = GetParam();
    const QSize panel(646, 246), console(375, 203);
    const WindowPlacement::Arranged got
        = WindowPlacement::arrange(a.area, QRect(a.panelAt, panel), QRect(a.consoleAt, console));
    EXPECT_EQ(got.panel, a.want.panel);
    EXPECT_EQ(got.console, a.want.console);
    EXPECT_EQ(got.consoleOnTop, a.want.consoleOnTop);
    EXPECT_EQ(got.fits, a.want.fits);
    if (got.fits) {
        EXPECT_TRUE(a.area.contains(QRect(got.panel, panel)));
        EXPECT_TRUE(a.area.contains(QRect(got.console, console)));
        EXPECT_TRUE(got.consoleOnTop || !QRect(got.panel, panel).intersects(QRect(got.console, console)));
    }
}

INSTANTIATE_TEST_SUITE_P(OneScreen, Arranging,
    ::testing::Values(
        // A first start on a large screen: corners apart, nothing moves.
        Arrangement { "apartOnALargeScreen", { 0, 0, 1920, 1080 }, { 0, 0 }, { 1545, 877 },
            { { 0, 0 }, { 1545, 877 }, false, true } },
        // 1024 x 600: the corners just miss each other.
        Arrangement { "cornersApartOnANetbook", { 0, 0, 1024, 600 }, { 0, 0 }, { 649, 397 },
            { { 0, 0 }, { 649, 397 }, false, true } },
        // A panel restored over the console moves above it.
        Arrangement { "overlapMovesThePanelAbove", { 0, 0, 800, 480 }, { 0, 40 }, { 425, 277 },
            { { 0, 31 }, { 425, 277 }, false, true } },
        // At scale 2 on 1366 x 768 (683 x 384) there is no room beside it.
        Arrangement { "scaleTwoConsoleOnTop", { 0, 0, 683, 384 }, { 0, 0 }, { 308, 181 },
            { { 0, 0 }, { 308, 181 }, true, true } },
        // Partly off the screen, each comes whole onto it first.
        Arrangement { "partlyOffComesWhole", { 0, 0, 1920, 1080 }, { -100, -20 }, { 1700, 1000 },
            { { 0, 0 }, { 1545, 877 }, false, true } },
        // At scale 2 on 800 x 600 (400 x 300) the panel cannot be whole.
        Arrangement { "panelWiderThanTheScreen", { 0, 0, 400, 300 }, { 0, 0 }, { 25, 97 },
            { { 0, 0 }, { 25, 97 }, true, false } },
        // A second screen's area, offset from the origin.
        Arrangement { "onAnOffsetArea", { 1280, 24, 1024, 744 }, { 1280, 24 }, { 1929, 565 },
            { { 1280, 24 }, { 1929, 565 }, false, true } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacedElsewhere, IsMoreThanAFrameAway)
{
    EXPECT_FALSE(WindowPlacement::placedElsewhere({ 0, 0 }, { 0, 0 }));
    EXPECT_FALSE(WindowPlacement::placedElsewhere({ 100, 100 }, { 90, 70 })); // a title bar
    EXPECT_TRUE(WindowPlacement::placedElsewhere({ 0, 0 }, { 617, 130 }));
    EXPECT_TRUE(WindowPlacement::placedElsewhere({ 1013, 595 }, { 76, 118 }));
}

TEST(Corners, AreTheFirstStartPlaces)
{
    EXPECT_EQ(WindowPlacement::panelCorner(kRight), QPoint(1280, 0));
    EXPECT_EQ(WindowPlacement::consoleCorner(kLeft, kConsole), kFallback);
}

// One window for both where the system places windows itself: the panel is
// 646 x 246 px, the console 359 x 173 (600 with the preview pane open), 8 px
// between them.
struct Join {
    const char* name;
    QPoint panelAt, consoleAt; // as placed by the settings or a first start
    int consoleWidth;
    QSize room;
    WindowPlacement::Joined to;
};

void PrintTo(const Join& j, std::ostream* os)
{
    *os << j.name;
}

class Joining : public ::testing::TestWithParam<Join> { };

TEST_P(Joining, KeepsTheirOrderAndOffsetWithoutOverlap)
{
    const Join& j = GetParam();
    const QRect panel(j.panelAt, QSize(646, 246));
    const QRect console(j.consoleAt, QSize(j.consoleWidth, 173));
    const WindowPlacement::Joined got = WindowPlacement::joined(panel, console, 8, j.room);
    EXPECT_EQ(got.panel, j.to.panel);
    EXPECT_EQ(got.console, j.to.console);
    EXPECT_EQ(got.size, j.to.size);
    EXPECT_DOUBLE_EQ(got.scale, j.to.scale);
    const QRect inPanel(got.panel, panel.size());
    const QRect inConsole(got.console, console.size());
    EXPECT_FALSE(inPanel.intersects(inConsole));
    EXPECT_EQ(inPanel.united(inConsole), QRect(QPoint(), got.size)) << "nothing beyond the two";
}

const QSize kRoom { 1280, 800 - 32 };

INSTANTIATE_TEST_SUITE_P(PanelAndConsole, Joining,
    ::testing::Values(
        // A 1280 x 800 first start: the console under the panel, at its right;
        // on 1920 x 1080 the corners lie farther apart across: beside it.
        Join { "firstStart", { 0, 0 }, { 921, 627 }, 359, kRoom, { { 0, 0 }, { 287, 254 }, { 646, 427 } } },
        Join { "firstStartWide", { 0, 0 }, { 1561, 907 }, 359, { 1920, 1080 - 32 },
            { { 0, 0 }, { 654, 73 }, { 1013, 246 } } },
        // At scale 2 a 1280 x 800 screen is 640 x 400 px: neither way fits,
        // one above the other needs the window scaled down least.
        Join { "firstStartAtScaleTwo", { 0, 0 }, { 281, 227 }, 359, { 640, 400 },
            { { 0, 0 }, { 281, 254 }, { 646, 427 }, 400.0 / 427 } },
        Join { "firstStartPaneOpen", { 0, 0 }, { 680, 627 }, 600, kRoom,
            { { 0, 0 }, { 46, 254 }, { 646, 427 } } },
        Join { "consoleRightOfThePanel", { 0, 0 }, { 700, 50 }, 359, kRoom,
            { { 0, 0 }, { 654, 50 }, { 1013, 246 } } },
        Join { "consoleAboveThePanel", { 0, 300 }, { 100, 0 }, 359, kRoom,
            { { 0, 181 }, { 100, 0 }, { 646, 427 } } },
        Join { "consoleLeftHangingBelow", { 400, 0 }, { 0, 200 }, 359, kRoom,
            { { 367, 0 }, { 0, 73 }, { 1013, 246 } } },
        Join { "consoleHangingLeftUnder", { 200, 0 }, { 0, 400 }, 359, kRoom,
            { { 0, 0 }, { 0, 254 }, { 646, 427 } } },
        // Where a compositor would put the panel over the keypad.
        Join { "consoleUnderThePanel", { 0, 0 }, { 100, 50 }, 359, kRoom,
            { { 0, 0 }, { 100, 254 }, { 646, 427 } } },
        Join { "sameCorner", { 0, 0 }, { 0, 0 }, 359, kRoom, { { 0, 0 }, { 0, 254 }, { 646, 427 } } },
        Join { "besideTooWideGoesUnder", { 0, 0 }, { 700, 0 }, 600, { 1024, 768 },
            { { 0, 0 }, { 46, 254 }, { 646, 427 } } },
        Join { "underTooHighGoesBeside", { 0, 0 }, { 921, 627 }, 359, { 1280, 400 },
            { { 0, 0 }, { 654, 73 }, { 1013, 246 } } },
        // At scale 2 a 1366 x 768 screen fits neither: as placed, scaled down.
        Join { "fitsNeither", { 0, 0 }, { 324, 211 }, 359, { 683, 360 },
            { { 0, 0 }, { 287, 254 }, { 646, 427 }, 360.0 / 427 } }),
    [](const auto& info) { return std::string(info.param.name); });

// The real start-up on the two screens, with a settings file.
struct Stored {
    const char* name;
    qint32 ctlLeft, ctlTop, panelLeft, panelTop; // twips
    std::optional<QPoint> console, panel; // px where they come up; none: the first-start corner
};

void PrintTo(const Stored& s, std::ostream* os)
{
    *os << s.name;
}

class StartUpPlaces : public IniIo, public ::testing::WithParamInterface<Stored> { };

TEST_P(StartUpPlaces, AWindowComesUpWholeOnAScreenOrInItsCorner)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with the two screens of tests/CMakeLists.txt";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kLeft);
    const Stored& s = GetParam();
    SettingsRecord rec = SettingsRecord::defaults();
    rec.ConsoleState.CtlLeft = s.ctlLeft;
    rec.ConsoleState.CtlTop = s.ctlTop;
    rec.PanelPosition = { s.panelLeft, s.panelTop };
    writeAll(besideExe(), serializeSettings(rec));
    start();
    ASSERT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

    const QPoint corner = WindowPlacement::consoleCorner(kLeft, console->frameGeometry().size());
    EXPECT_EQ(console->pos(), s.console.value_or(corner));
    EXPECT_EQ(panel->pos(), s.panel.value_or(QPoint(0, 0)));
    EXPECT_EQ(mdlIniIo::Record().ConsoleState, rec.ConsoleState) << "as read, until the save";
    EXPECT_EQ(mdlIniIo::Record().PanelPosition, rec.PanelPosition);

    mdlIniIo::SaveIni();
    EXPECT_EQ(mdlIniIo::Record().ConsoleState.CtlLeft, console->pos().x() * 15) << "where it came up";
    EXPECT_EQ(mdlIniIo::Record().PanelPosition.PanelTop, panel->pos().y() * 15);
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, StartUpPlaces,
    ::testing::Values(Stored { "consoleAt5000", 75000, 4500, 150, 150, std::nullopt, QPoint(10, 10) },
        Stored { "secondScreenRounded", 28807, 22, 28793, 8, QPoint(1920, 1), QPoint(1920, 1) },
        Stored { "partlyOnBoth", 18000, -1500, -9000, 15000, QPoint(1280, 0), std::nullopt },
        Stored {
            "halfTheConsoleAndAQuarterOfThePanel", -2700, 1500, -7200, 1500, QPoint(0, 100), QPoint(0, 100) },
        Stored { "farLeftAbove", -30000, -4500, -60000, -1500, std::nullopt, std::nullopt },
        Stored { "farRightBelow", 150000, 200000, 99990, 45000, std::nullopt, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
