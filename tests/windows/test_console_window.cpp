// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console window itself: layout, input modes, sliders, preview pane,
// settings and version buttons, the quit question.
#include "ConsoleFixture.h"
#include "support/WindowProbes.h"

#include "platform/base/AppInfo.h"
#include "platform/dialogs/Dlg110.h"
#include "windows/ConsoleLayout.h"
#include "windows/PreviewPane.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Digits sit as on a calculator, with 7 at the top left and 0 at the bottom left. Columns are 32
// px apart, but the rows start at 38, 65, 93 and 121, steps of 27, 28 and 28, and the 0 key is a
// pixel taller than the others checked. One fixed row step would not give these rectangles.
TEST(ConsoleLayout, KeysAndListsSitWhereTheOperatorExpectsThem)
{
    EXPECT_EQ(ConsoleLayout::keyRect(7), QRect(22, 38, 30, 26));
    EXPECT_EQ(ConsoleLayout::keyRect(6), QRect(86, 65, 30, 26));
    EXPECT_EQ(ConsoleLayout::keyRect(2), QRect(54, 93, 30, 26));
    EXPECT_EQ(ConsoleLayout::keyRect(0), QRect(22, 121, 30, 27));
    EXPECT_EQ(ConsoleLayout::keyRect(11), QRect(86, 121, 30, 26));
    // Each route list leaves 13 px of itself uncovered by the next one.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ConsoleLayout::routeListRect(k + 1).left() - ConsoleLayout::routeListRect(k).left(), 13);
    // A list is 31 px wide and the next starts 13 px on, so it lies over the remaining 18.
    EXPECT_EQ(ConsoleLayout::routeListRect(0), QRect(6, 61, 31, 21));
    EXPECT_EQ(ConsoleLayout::sectionListRect(2), QRect(114, 61, 15, 21));

    const QRegion key = ConsoleLayout::keyRegion();
    // In the key's own coordinates: x from 2 to 27 and y from 2 to 24. The two opposite corner
    // pixels checked here are cut off, and their neighbours (3, 2) and (27, 23) still belong to
    // the key.
    EXPECT_EQ(key.boundingRect(), QRect(2, 2, 26, 23));
    EXPECT_FALSE(key.contains(QPoint(2, 2)));
    EXPECT_FALSE(key.contains(QPoint(27, 24)));
    EXPECT_TRUE(key.contains(QPoint(3, 2)));
    EXPECT_TRUE(key.contains(QPoint(27, 23)));
}

TEST_F(ConsoleFixture, DesignedWindowAndTheLoadStep)
{
    EXPECT_EQ(console->windowTitle(), QStringLiteral("集中操作盤"));
    EXPECT_EQ(console->size(), QSize(353, 173));
    EXPECT_TRUE(console->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(console->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(console->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(probe(*console).Option4[0]->isChecked());
    EXPECT_FALSE(probe(*console).picSeirikenPrev->image().isNull());
    EXPECT_EQ(probe(*console).picSeirikenPrev->size(), QSize(220, 93));

    console->show();
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("ミルカ - 型番:") + AppInfo::modelNumber());
    EXPECT_EQ(probe(*console).CommandButton1[5]->mask(), ConsoleLayout::keyRegion());
    EXPECT_FALSE(probe(*console).grpM_Tape->isEnabled());
    EXPECT_EQ(probe(*console).grpM_Tape->title(), QStringLiteral("音合使用不可"));
}

TEST_F(ConsoleFixture, DoubleClickOnAFrameBackgroundSwitchesTheInputMode)
{
    console->show();
    // The frame behind is covered whole and hidden, so that it costs nothing.
    const auto inFront = [&](int i) {
        // Qt draws siblings in the order of the children list, the last on top, and raise() moves
        // a widget to its end, so the greater index is in front.
        const QObjectList& order = console->children();
        QFrame* front = probe(*console).Frame1[static_cast<size_t>(i)];
        QFrame* behind = probe(*console).Frame1[static_cast<size_t>(1 - i)];
        return order.indexOf(front) > order.indexOf(behind) && front->isVisible() && behind->isHidden();
    };
    // Frame index and mode run opposite ways: mode 0 shows Frame1[1], the keypad, and mode 1 shows
    // Frame1[0], the lists.
    ASSERT_TRUE(inFront(1));

    QTest::mouseDClick(probe(*console).Frame1[1], Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_EQ(console->model().frameMode(), 1);
    EXPECT_TRUE(inFront(0)) << "the lists are shown";

    // The title label is no background of the frame.
    QTest::mouseDClick(
        probe(*console).Frame1[0], Qt::LeftButton, {}, probe(*console).Label5->geometry().center());
    // The event went straight to the frame at the label's position, so the frame itself has to
    // tell that point from its background.
    EXPECT_TRUE(inFront(0));
    QTest::mouseDClick(probe(*console).Frame1[0], Qt::LeftButton, {}, QPoint(5, 150));
    EXPECT_EQ(console->model().frameMode(), 0);
    EXPECT_TRUE(inFront(1)) << "the keypad is shown again";
}

TEST_F(ConsoleFixture, EitherSliderPassesBothValuesButUpdatesOnlyItsReadout)
{
    ChimeiCtl_A* chimei = probe(*panel).ChimeiCtl;
    // A value the console's slider does not have. Moving the speed slider passes the wait slider's
    // 0 along with its own 50, which replaces the 1234.
    chimei->setScrollStartWait(1234);
    probe(*console).HScroll1[0]->setValue(50);
    EXPECT_EQ(chimei->Speed(), 50);
    EXPECT_EQ(chimei->ScrollStartWait(), 0);
    EXPECT_EQ(probe(*console).Label1[0]->text(), QStringLiteral("50"));
    EXPECT_EQ(probe(*console).Label1[1]->text(), QStringLiteral("0"));

    probe(*console).HScroll1[1]->setValue(700);
    EXPECT_EQ(chimei->Speed(), 50);
    EXPECT_EQ(chimei->ScrollStartWait(), 700);
    EXPECT_EQ(probe(*console).Label1[0]->text(), QStringLiteral("50"));
    EXPECT_EQ(probe(*console).Label1[1]->text(), QStringLiteral("700"));
}

TEST_F(ConsoleFixture, SlidersHoldTheLargerValueAtTheLeftEnd)
{
    console->show();
    QScrollBar* speed = probe(*console).HScroll1[0];
    // The bar starts at its minimum of 1, with the thumb at the right end; the value grows towards
    // the left.
    EXPECT_EQ(speed->minimum(), 1);
    EXPECT_EQ(speed->maximum(), 2000);
    // The arrow button at the left end raises the value, the right one lowers it.
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(2, speed->height() / 2));
    EXPECT_EQ(speed->value(), 2);
    QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(speed->width() - 3, speed->height() / 2));
    EXPECT_EQ(speed->value(), 1);
    // Wheel down moves the thumb to the right, as on any horizontal bar.
    speed->setValue(1000);
    // An angle of -120 is one notch downwards and takes off 1; the two left keys then add 1 each,
    // from 999 to 1001.
    QWheelEvent down(QPointF(20, 5), speed->mapToGlobal(QPointF(20, 5)), {}, QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(speed, &down);
    EXPECT_EQ(speed->value(), 999);
    QTest::keyClick(speed, Qt::Key_Left);
    QTest::keyClick(speed, Qt::Key_Left);
    EXPECT_EQ(speed->value(), 1001);
}

TEST_F(ConsoleFixture, PreviewToggleWidensAndNarrowsTheWindow)
{
    probe(*console).Check4->click();
    EXPECT_EQ(console->width(), 600);
    EXPECT_EQ(probe(*console).Check4->text(), QStringLiteral("<<"));
    EXPECT_EQ(probe(*console).Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    probe(*console).Check4->click();
    // Closing leaves 359, not the 353 of a window never opened, so the two widths cannot stand for
    // each other.
    EXPECT_EQ(console->width(), 359);
    EXPECT_EQ(console->height(), 173);
    EXPECT_EQ(probe(*console).Check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(probe(*console).Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
}

TEST_F(ConsoleFixture, RightClickOffersCopyWhichPutsTheTicketOnTheClipboard)
{
    probe(*console).Check4->click();
    console->show();
    SeirikenPreview* preview = probe(*console).picSeirikenPrev;
    {
        // Marks the ticket so that a blank copy cannot pass. The block ends the painter before the
        // image is read or copied.
        QPainter painter(&preview->image());
        painter.fillRect(10, 10, 30, 20, Qt::red);
    }
    QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(probe(*console).MnuHide->isVisible());
    // A press alone opens the menu, and the call returns with it still up, so the checks can look
    // at it.
    QTest::mousePress(preview, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(probe(*console).MnuHide->isVisible());
    ASSERT_EQ(probe(*console).MnuHide->actions().size(), 1);
    EXPECT_EQ(probe(*console).MnuHide->actions().front()->text(), QStringLiteral("コピー(&C)"));
    probe(*console).MnuHide->hide();

    probe(*console).MnuHideCopy->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // The clipboard may give another pixel format, so both are brought to RGB32 and compared by
    // colour.
    EXPECT_EQ(
        copied.convertToFormat(QImage::Format_RGB32), preview->image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ConsoleFixture, SettingsButtonDisablesBothWindowsWhileTheOptionsAreOpen)
{
    // Each starts at the value that would fail, so a timer that never fired cannot pass.
    bool panelEnabled = true, consoleEnabled = true, shown = false;
    // Queued first because the click does not return until the options close: the timer fires
    // inside the dialog's own event loop, looks at the windows and closes it.
    QTimer::singleShot(0, [&] {
        shown = options->isVisible();
        panelEnabled = panel->isEnabled();
        consoleEnabled = console->isEnabled();
        options->done(QDialog::Accepted);
    });
    console->Command4_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(panelEnabled);
    EXPECT_FALSE(consoleEnabled);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(console->isEnabled());
}

// The runner below has no captures, so it leaves what it sees here. The flag starts as true, so a
// runner that was not called fails the test.
QString g_versionShown;
bool g_panelEnabledDuringVersion = true;

TEST_F(ConsoleFixture, VersionBoxShowsModelVersionAndCredits)
{
    const QStringList lines = frmCtl::versionText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << "five lines, the last also ended";
    EXPECT_EQ(lines[0], QStringLiteral("型番：") + AppInfo::modelNumber());
    EXPECT_EQ(lines[1], QStringLiteral("バージョン：") + AppInfo::version());
    EXPECT_TRUE(lines[2].isEmpty());
    EXPECT_FALSE(lines[3].isEmpty());
    EXPECT_FALSE(lines[4].isEmpty());
    EXPECT_TRUE(lines[5].isEmpty());

    // Runs in place of the dialog's wait, so the click returns without anyone closing the box.
    setDlg110RunnerForTesting([](QDialog& dialog) {
        g_versionShown = dialog.findChild<QLabel*>(QStringLiteral("text"))->text();
        g_panelEnabledDuringVersion = appWindows().panel->isEnabled();
    });
    console->Command8_Click();
    setDlg110RunnerForTesting(nullptr);
    EXPECT_TRUE(g_versionShown.startsWith(QStringLiteral("型番：")));
    EXPECT_FALSE(g_panelEnabledDuringVersion);
    EXPECT_TRUE(panel->isEnabled());
}

TEST_F(ConsoleFixture, ConsoleStateRoundTripsThroughTheSettingsRecord)
{
    frmCtl::CtrlData data;
    // Positions are kept at 15 units to the pixel: 150 px is 2250 and 90 px is 1350.
    data.CtlLeft = 150 * 15;
    data.CtlTop = 90 * 15;
    data.ScrollSpeed = 40;
    data.ScrollWait = 1500;
    data.FrameMode = 1;
    data.PreviewOpen = 1;
    data.LateNight = 1;
    // The record acts at once: an open preview gives the width 600, and the wait reaches the
    // panel's ChimeiCtl.
    console->SetCtrlDataInfo(data);
    EXPECT_EQ(console->width(), 600);
    EXPECT_EQ(probe(*panel).ChimeiCtl->ScrollStartWait(), 1500);
    const frmCtl::CtrlData back = console->GetCtrlDataInfo();
    EXPECT_EQ(back.CtlLeft, data.CtlLeft);
    EXPECT_EQ(back.CtlTop, data.CtlTop);
    EXPECT_EQ(back.ScrollSpeed, 40);
    EXPECT_EQ(back.ScrollWait, 1500);
    EXPECT_EQ(back.FrameMode, 1);
    EXPECT_EQ(back.PreviewOpen, 1);
    EXPECT_EQ(back.LateNight, 1);
}

// Answers the quit question once it is up, after checking how it asks.
void answerQuitQuestion(QMessageBox::StandardButton answer)
{
    // Has to be queued before close(), which waits in the question: the timer fires in the
    // question's own event loop. The answer is captured by value because this function has
    // returned by then.
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QStringLiteral("ミルカを終了しますか？"));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("ミルカの終了確認"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        box->button(answer)->click();
    });
}

TEST_F(ConsoleFixture, QuitAnsweredNoKeepsEverythingRunning)
{
    const QString settings = AppInfo::appFolder() + AppInfo::modelNumber() + QStringLiteral(".in4");
    // A file from an earlier run would make the last check fail without a save.
    QFile::remove(settings);
    console->show();
    answerQuitQuestion(QMessageBox::No);
    // close() gives false when the window turned the close event down.
    EXPECT_FALSE(console->close());
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(QFile::exists(settings)) << "nothing saved";
}

TEST_F(ConsoleFixture, QuitAnsweredYesEndsTheProcess)
{
    console->show();
    answerQuitQuestion(QMessageBox::Yes);
    EXPECT_TRUE(console->close());
    // The fixture counts the end of the process, while the test itself goes on.
    EXPECT_EQ(ended, 1);
    // Leaves no settings file behind for a later test to meet.
    QFile::remove(AppInfo::appFolder() + AppInfo::modelNumber() + QStringLiteral(".in4"));
}

} // namespace
