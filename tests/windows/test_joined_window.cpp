// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The panel and the console in the one window that holds both where the system
// places every window itself: whole, side by side, and working as they do in
// windows of their own.
#include "ConsoleFixture.h"
#include "support/WindowProbes.h"

#include "platform/base/AppInfo.h"
#include "windows/ConsoleKeys.h"
#include "windows/JoinedWindow.h"
#include "windows/PanelGeometry.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Puts the real panel and console into one JoinedWindow and checks that they lie side by side
// without overlap and behave as they do apart. join() gives both their positions, builds the
// window from them and waits until it is on screen; tests then click, move or type and compare
// exact geometry. The Tab test runs the console alone first and uses that round as its measure.
// The last test closes the window and answers the question it asks.
class Joined : public ConsoleFixture {
protected:
    void TearDown() override
    {
        // The two must go first: inside the joined window they are its children, and a Qt parent
        // deletes the children it still has, although the fixture owns these.
        ConsoleFixture::TearDown(); // deletes the two children
        joined.reset();
    }

    // As a first start on a 1280 x 800 screen places them.
    void join()
    {
        panel->move(0, 0);
        // The positions must be set before the window is built, since it arranges the two by them.
        // This one is the bottom right corner, with the panel at the top left.
        console->move(1280 - console->width(), 800 - console->height());
        joined = std::make_unique<JoinedWindow>(*panel, *console);
        joined->show();
        // A failed ASSERT here leaves only join(), not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(joined.get()));
    }

    void expectWholeSideBySide() const
    {
        EXPECT_EQ(panel->size(), PanelGeometry::kWindowSize) << "the panel's own size";
        EXPECT_FALSE(panel->geometry().intersects(console->geometry()));
        EXPECT_TRUE(joined->rect().contains(panel->geometry()));
        EXPECT_TRUE(joined->rect().contains(console->geometry()));
        EXPECT_EQ(joined->size(), joined->minimumSize()) << "a fixed size";
        EXPECT_EQ(joined->size(), joined->maximumSize());
    }

    // The widgets Tab visits from the keypad's 7, one round.
    static QList<QWidget*> tabRound(frmCtl& console)
    {
        QList<QWidget*> seen;
        probe(console).CommandButton1[7]->setFocus(Qt::OtherFocusReason);
        seen << QApplication::focusWidget();
        // The limit ends the walk if Tab never returns to the start; the first widget is not added
        // a second time.
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == seen.front())
                break;
            seen << QApplication::focusWidget();
        }
        return seen;
    }

    std::unique_ptr<JoinedWindow> joined;
};

TEST_F(Joined, HoldsBothWholeAsTheirPositionsArrangeThem)
{
    join();
    EXPECT_TRUE(joined->isWindow());
    EXPECT_FALSE(panel->isWindow());
    EXPECT_FALSE(console->isWindow());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(joined->windowTitle(), panel->windowTitle());
    // The console under the panel, at its right, as in the screen's corners.
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    // The panel is 246 high and a gap of 8 follows, so the console starts at 254 and ends at 254 +
    // 173 = 427, the window's height. Its right edge meets the panel's at 646.
    EXPECT_EQ(console->geometry(), QRect(646 - console->width(), 254, console->width(), 173));
    EXPECT_EQ(joined->size(), QSize(646, 427));
    expectWholeSideBySide();
}

TEST_F(Joined, ThePreviewPaneWidensTheConsoleWithinTheWindow)
{
    join();
    QTest::mouseClick(probe(*console).Check4, Qt::LeftButton);
    // Lets pending events run before the geometry is read.
    QApplication::processEvents();
    // The console grows to the left: 646 - 600 = 46. Closed again it is 359 wide and starts at 646
    // - 359 = 287.
    EXPECT_EQ(console->geometry(), QRect(46, 254, 600, 173)) << "still at the panel's right edge";
    EXPECT_EQ(joined->size(), QSize(646, 427));
    expectWholeSideBySide();
    QTest::mouseClick(probe(*console).Check4, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(console->geometry(), QRect(287, 254, 359, 173)) << "the pane closed";
}

TEST_F(Joined, APositionTheProgramGivesArrangesThemAnew)
{
    join();
    frmCtl::CtrlData data = console->GetCtrlDataInfo();
    // Positions are in twips, 15 to a pixel, so this is 100 pixels from the left and, below, 300
    // above the top.
    data.CtlLeft = 100 * 15; // above the panel, which a first start put at 0,0
    data.CtlTop = -300 * 15;
    console->SetCtrlDataInfo(data);
    QApplication::processEvents();
    EXPECT_EQ(console->pos(), QPoint(100, 0));
    // The order is turned round: the console takes the top 173 rows, the gap 8, and the panel
    // starts at 181. The height stays 181 + 246 = 427.
    EXPECT_EQ(panel->pos(), QPoint(0, 181));
    EXPECT_EQ(joined->size(), QSize(646, 427));
    expectWholeSideBySide();
}

TEST_F(Joined, TabAndKeysWorkAsInTheConsoleOfItsOwn)
{
    panel->show();
    console->show();
    console->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(console.get()));
    const QList<QWidget*> alone = tabRound(*console);
    // Guards the comparison below, which two very short rounds could also pass.
    ASSERT_GT(alone.size(), 10);

    join();
    joined->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(joined.get()));
    // The same widget objects move into the joined window, so the two lists can be compared by
    // pointer.
    EXPECT_EQ(tabRound(*console), alone) << "the same round, nothing of the panel on it";
    probe(*console).Command4->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(probe(*console).Command4, Qt::Key_Tab);
    EXPECT_EQ(console->keys().tabbedControl(), probe(*console).Command8) << "the ring goes with Tab";

    // Digits typed into the console and into the panel key in the route.
    QSignalSpy one(probe(*console).CommandButton1[1], &QAbstractButton::clicked);
    QSignalSpy two(probe(*console).CommandButton1[2], &QAbstractButton::clicked);
    // The key goes to a check box and then to the panel, neither of them a keypad button, and
    // still has to click the matching button exactly once.
    QTest::keyClick(probe(*console).Check4, Qt::Key_1);
    QTest::keyClick(panel.get(), Qt::Key_2);
    EXPECT_EQ(one.count(), 1);
    EXPECT_EQ(two.count(), 1);
}

TEST_F(Joined, ClosingItAsksAsTheConsoleDoes)
{
    join();
    // No comes first, as it leaves the window open for the second round; after Yes there would be
    // nothing left to close.
    for (const auto answer : { QMessageBox::No, QMessageBox::Yes }) {
        // Queued before close(), which does not return until the message box has been answered.
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text(), QStringLiteral("ミルカを終了しますか？"));
            box->button(answer)->click();
        });
        EXPECT_EQ(joined->close(), answer == QMessageBox::Yes);
        // The program's end is asked for once in all: still 0 after No, 1 after Yes.
        EXPECT_EQ(ended, answer == QMessageBox::Yes ? 1 : 0);
    }
    // Clears the model's .in4 file out of the application folder, so that none stays behind for
    // later tests; remove() merely returns false if there is none.
    QFile::remove(AppInfo::appFolder() + AppInfo::modelNumber() + QStringLiteral(".in4"));
}

} // namespace
