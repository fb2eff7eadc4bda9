// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Restored window positions that no screen shows any more. The program runs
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
    bool stays;
};

void PrintTo(const Place& p, std::ostream* os)
{
    *os << p.name;
}

class Restored : public ::testing::TestWithParam<Place> { };

TEST_P(Restored, StaysWhenPartlyOnAScreenElseGoesToTheCorner)
{
    const Place& p = GetParam();
    const QPoint to = WindowPlacement::restoredPosition(QRect(p.at, kConsole), p.screens, kFallback);
    EXPECT_EQ(to, p.stays ? p.at : kFallback);
}

INSTANTIATE_TEST_SUITE_P(Console, Restored,
    ::testing::Values(Place { "inside", { kLeft }, { 100, 100 }, true },
        Place { "farLeft", { kLeft }, { -2000, 300 }, false },
        Place { "farAbove", { kLeft }, { 300, -2000 }, false },
        Place { "farRight", { kLeft }, { 5000, 300 }, false },
        Place { "farBelow", { kLeft }, { 300, 5000 }, false },
        Place { "onePixelOnFromTheLeft", { kLeft }, { -358, 300 }, true },
        Place { "onePixelOnFromAbove", { kLeft }, { 300, -172 }, true },
        Place { "onePixelOnFromTheRight", { kLeft }, { 1279, 300 }, true },
        Place { "onePixelOnFromBelow", { kLeft }, { 300, 1023 }, true },
        Place { "touchingTheLeftEdge", { kLeft }, { -359, 300 }, false },
        Place { "touchingTheTopEdge", { kLeft }, { 300, -173 }, false },
        Place { "touchingTheRightEdge", { kLeft }, { 1280, 300 }, false },
        Place { "touchingTheBottomEdge", { kLeft }, { 300, 1024 }, false },
        Place { "diagonallyOffTheCorner", { kLeft }, { 1280, 1024 }, false },
        Place { "onTheSecondScreen", { kLeft, kRight }, { 2500, 800 }, true },
        Place { "belowTheLowerScreenOnlyTheHigherShowsIt", { kLeft, kRight }, { 1100, 1050 }, true },
        Place { "belowTheLowerScreenAlone", { kLeft, kRight }, { 800, 1050 }, false },
        Place { "beyondBothScreens", { kLeft, kRight }, { 3200, 300 }, false },
        Place { "noScreenAtAll", {}, { 5000, 300 }, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Corners, AreTheFirstStartPlaces)
{
    EXPECT_EQ(WindowPlacement::panelCorner(kRight), QPoint(1280, 0));
    EXPECT_EQ(WindowPlacement::consoleCorner(kLeft, kConsole), kFallback);
}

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

TEST_P(StartUpPlaces, AWindowNoScreenShowsComesUpInItsCorner)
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
        Stored { "partlyOnBoth", 18000, -1500, -9000, 15000, QPoint(1200, -100), QPoint(-600, 1000) },
        Stored { "farLeftAbove", -30000, -4500, -60000, -1500, std::nullopt, std::nullopt },
        Stored { "farRightBelow", 150000, 200000, 99990, 45000, std::nullopt, std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
