// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/M_Degit.h"
#include "platform/base/AppInfo.h"
#include "settings/mdlIniIo.h"
#include "support/WindowProbes.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/PanelGeometry.h"
#include "windows/StartUp.h"
#include "windows/frmCtl.h"
#include "windows/options/OptionButtons.h"
#include "windows/options/frmOption.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// A first start without a settings file, the way main runs it.
class FirstStart : public ::testing::Test {
protected:
    // The model number and the window pointers must be in place before the load step runs: the
    // window title checked below carries the FD40 set here, and appWindows() is global, so
    // whatever an earlier test left in it has to go first.
    void SetUp() override
    {
        AppInfo::setModelNumberForTesting(QStringLiteral("FD40"));
        // Each cell then gets a number of its own, 10 to 400, so that a cell found blank
        // afterwards was emptied by the load step and not merely never filled.
        appWindows() = {};
        for (int n = 1; n <= 40; ++n)
            probe(panel).Degit[n]->setValue(n * 10);
        appWindows().panel = &panel;
        StartUp::Form_Load(panel);
    }
    // Both windows live on the heap and are deleted here; the options dialog may never have been
    // built, and deleting null does nothing. The panel is a member, so it outlives them.
    void TearDown() override
    {
        delete appWindows().console;
        delete appWindows().options;
        appWindows() = {};
    }
    Form1 panel;
};

TEST_F(FirstStart, CellsAreBlankAndLabelsAsDesigned)
{
    for (int n = 1; n <= 40; ++n) {
        // Cell 7 held 70 before the load; the value wanted now is an empty string, not zero.
        EXPECT_EQ(probe(panel).Degit[n]->Value(), QVariant(QString())) << n;
        EXPECT_EQ(probe(panel).lblSeiriNum[n]->font().family(), Form1::kNumeralFace);
        EXPECT_EQ(panel.labelForeColor(n), 0x008000u);
    }
    EXPECT_EQ(probe(panel).lblSeiriNum[1]->text(), QStringLiteral("１"));
    EXPECT_EQ(probe(panel).lblSeiriNum[40]->text(), QStringLiteral("４０"));
}

TEST_F(FirstStart, BuiltInDefaultsGoIntoTheHiddenOptionsDialog)
{
    // Built once the windows show; it shows the built-in defaults in force.
    EXPECT_EQ(appWindows().options, nullptr);
    // The first call builds the dialog and registers it in appWindows(), where TearDown finds it.
    frmOption* options = &optionsWindow();
    options->SetOptionInfo(mdlIniIo::Record());
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(probe(*options).Check1->isChecked());
    EXPECT_FALSE(probe(*options).Option1[3]->isEnabled());
    EXPECT_EQ(probe(*options).Command5[0]->BackColor(), 0x008000u);
    EXPECT_EQ(probe(*options).Command5[1]->BackColor(), 0x00C000u);
    EXPECT_EQ(probe(*options).Command5[2]->BackColor(), 0x00C000u);
    // All three backlight holders carry the built-in picture, which is shown.
    ASSERT_FALSE(panel.builtInPicture(0).isNull());
    EXPECT_EQ(panel.builtInPicture(0).size(), PanelGeometry::kPictureSize);
    EXPECT_EQ(panel.builtInPicture(1), panel.builtInPicture(0));
    EXPECT_EQ(panel.builtInPicture(2), panel.builtInPicture(0));
    EXPECT_EQ(panel.Picture(), panel.builtInPicture(0));
}

TEST_F(FirstStart, WindowsGoToOppositeCornersAndThePanelIsRounded)
{
    frmCtl* console = appWindows().console;
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->isVisible());
    EXPECT_FALSE(panel.isVisible()); // shown by the caller after the load step
    EXPECT_EQ(panel.pos(), QPoint(0, 0));
    const QRect screen = panel.screen()->geometry();
    // Compared with its frame, against the whole screen: on 1280 x 1024 at 0,0 both corners are
    // 1279,1023, as QRect counts the last pixel inside.
    EXPECT_EQ(console->frameGeometry().bottomRight(), screen.bottomRight());
    EXPECT_EQ(panel.mask(), PanelGeometry::roundRegion(646, 246));
    // The console's load step named the panel.
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("ミルカ - 型番:FD40"));
}

} // namespace
