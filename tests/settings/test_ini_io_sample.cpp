// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFixture.h"

#include "controls/M_Degit.h"
#include "settings/SampleSettings.h"
#include "support/TestPaths.h"
#include "windows/ConsoleFareIo.h"
#include "windows/Keypad.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The prepared first-run file on the sample folder, started there as run.sh
// starts the program.
class SampleFirstRun : public IniIo {
protected:
    void SetUp() override
    {
        IniIo::SetUp();
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(TestPaths::sourceDir() + QStringLiteral("/examples")));
        writeAll(besideExe(), serializeSettings(SampleSettings::record()));
    }
    void TearDown() override
    {
        IniIo::TearDown();
        QDir::setCurrent(previous);
    }
    QString previous;
};

TEST_F(SampleFirstRun, NamesOnlyWhatTheSampleFolderHolds)
{
    const QStringList paths = SampleSettings::namedPaths(SampleSettings::record());
    EXPECT_GE(paths.size(), 7);
    for (const QString& path : paths) {
        EXPECT_TRUE(QFileInfo(path).isRelative()) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
}

TEST_F(SampleFirstRun, ARouteCanBeSetAtOnceWithItsChimeAndPreview)
{
    start();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(options->chkUseSeiriPrev->isChecked());
    EXPECT_GT(options->List1->count(), 0) << "the ticket plugin was accepted";
    EXPECT_EQ(console->width(), frmCtl::kOpenWidth) << "preview pane open";
    EXPECT_FALSE(console->frameGeometry().intersects(panel->frameGeometry()));

    QStringList played;
    ConsoleFareIo& io = console->fareIo();
    io.setPause([](int) {});
    io.setMessageBox([this](const QString& text) { messages << text; });
    io.setSoundPlayer([&played](const QString& path, const QString&, int, int) { played << path; });
    for (int key : { KeypadEntry::kKeyRoute, 1, 0, 1, 1, KeypadEntry::kKeySection, 1 })
        console->CommandButton1_Click(key);
    console->Command1_Click(1);

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(played.contains(QStringLiteral("sounds/route-set.wav"))) << played.join(u' ').toStdString();
    // A few stops on, the fares of the earlier ticket numbers have grown.
    for (int step = 0; step < 5; ++step)
        console->Command2_Click(1);
    EXPECT_TRUE(played.contains(QStringLiteral("sounds/step.wav"))) << played.join(u' ').toStdString();
    int fares = 0;
    for (int n = 1; n <= 40; ++n)
        fares += panel->Degit[size_t(n)]->Value().toInt() > 0 ? 1 : 0;
    EXPECT_GT(fares, 0);
}

} // namespace
