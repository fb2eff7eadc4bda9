// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFixture.h"
#include "support/WindowProbes.h"

#include "controls/M_Degit.h"
#include "settings/FirstRun.h"
#include "settings/SampleSettings.h"
#include "support/ImmediateScheduler.h"
#include "support/TestPaths.h"
#include "windows/ConsoleFareIo.h"
#include "windows/Keypad.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace {

QString examples()
{
    return TestPaths::sourceDir() + QStringLiteral("/examples");
}

// The program started from a folder that holds none of its data.
class SampleRun : public IniIo {
protected:
    void SetUp() override
    {
        IniIo::SetUp();
        ASSERT_TRUE(QDir::setCurrent(QDir::rootPath()));
    }

    // Starts on the settings in place and sets route 1011 from section 1 with
    // the console's keys: chime, preview and fares as a new user sees them.
    void expectRoute1011Works()
    {
        start();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_TRUE(probe(*options).chkUseSeiriPrev->isChecked());
        EXPECT_GT(probe(*options).List1->count(), 0) << "the ticket plugin was accepted";
        EXPECT_EQ(console->width(), frmCtl::kOpenWidth) << "preview pane open";
        EXPECT_FALSE(console->frameGeometry().intersects(panel->frameGeometry()));

        QStringList played;
        ConsoleFareIo& io = console->fareIo();
        ImmediateScheduler lampTestAtOnce;
        io.setMessageBox([this](const QString& text) { messages << text; });
        io.setSoundPlayer([&played](const QString& path, const QString&, int, int) { played << path; });
        for (int key : { KeypadEntry::kKeyRoute, 1, 0, 1, 1, KeypadEntry::kKeySection, 1 })
            console->CommandButton1_Click(key);
        console->Command1_Click(1);

        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        const auto playedSound = [&played](const char* leaf) {
            return std::any_of(played.begin(), played.end(), [leaf](const QString& path) {
                return QFileInfo::exists(path) && path.endsWith(QLatin1String(leaf));
            });
        };
        EXPECT_TRUE(playedSound("sounds/route-set.wav")) << played.join(u' ').toStdString();
        // A few stops on, the fares of the earlier ticket numbers have grown.
        for (int step = 0; step < 5; ++step)
            console->Command2_Click(1);
        EXPECT_TRUE(playedSound("sounds/step.wav")) << played.join(u' ').toStdString();
        int fares = 0;
        for (int n = 1; n <= 40; ++n)
            fares += probe(*panel).Degit[size_t(n)]->Value().toInt() > 0 ? 1 : 0;
        EXPECT_GT(fares, 0);
    }
};

// A portable copy: the first-run file beside the executable names the sample
// folder relative to itself, as run.sh writes it.
TEST_F(SampleRun, RelativeNamesMeanFilesBesideTheSettingsFile)
{
    const QStringList paths = SampleSettings::namedPaths(SampleSettings::record());
    EXPECT_GE(paths.size(), 7);
    for (const QString& path : paths) {
        EXPECT_TRUE(QFileInfo(path).isRelative()) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(QDir(examples()).filePath(path))) << path.toStdString();
    }
    writeAll(besideExe(),
        serializeSettings(SampleSettings::placed(
            SampleSettings::record(), examples(), appDir.path(), SampleSettings::PathStyle::Relative)));
    expectRoute1011Works();
}

// An installed copy's first start: the sample copied where the user can edit
// it, settings in the configuration folder naming the copy.
class InstalledFirstRun : public SampleRun {
protected:
    QString dataFolder() const { return dataDir.filePath(QStringLiteral("FD40")); }
    QString settingsFile() const { return configDir.filePath(QStringLiteral("FD40/FD40.in4")); }
    FirstRun::Outcome setUpFirstRun() { return FirstRun::setUp(examples(), dataFolder(), settingsFile()); }
    QTemporaryDir dataDir;
};

TEST_F(InstalledFirstRun, CopiesTheSampleAndNamesTheCopy)
{
    const FirstRun::Outcome outcome = setUpFirstRun();
    EXPECT_TRUE(outcome.settingsWritten);
    EXPECT_TRUE(outcome.problems.isEmpty()) << outcome.problems.join(u'\n').toStdString();

    int copied = 0;
    QDirIterator files(examples(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = QDir(dataFolder()).filePath(QDir(examples()).relativeFilePath(from));
        EXPECT_EQ(readAll(to), readAll(from)) << to.toStdString();
        ++copied;
    }
    EXPECT_GE(copied, 10);
    const QStringList named = SampleSettings::namedPaths(parseSettings(readAll(settingsFile())));
    for (const QString& path : named) {
        EXPECT_TRUE(path.startsWith(dataFolder() + u'/')) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    expectRoute1011Works();
}

// What the user already has is never replaced: settings (even a dangling
// link), and the data files they edited.
TEST_F(InstalledFirstRun, LeavesTheUsersOwnFilesAlone)
{
    ASSERT_TRUE(QDir().mkpath(configDir.filePath(QStringLiteral("FD40"))));
    writeAll(settingsFile(), "mine");
    EXPECT_FALSE(setUpFirstRun().settingsWritten);
    EXPECT_EQ(readAll(settingsFile()), QByteArray("mine"));
    EXPECT_FALSE(QFileInfo::exists(dataFolder())) << "nothing copied for settings the user has";

    ASSERT_TRUE(QFile::remove(settingsFile()));
    ASSERT_TRUE(QFile::link(configDir.filePath(QStringLiteral("gone.in4")), settingsFile()));
    EXPECT_FALSE(setUpFirstRun().settingsWritten);
    EXPECT_TRUE(QFileInfo(settingsFile()).isSymLink());

    ASSERT_TRUE(QFile::remove(settingsFile()));
    ASSERT_TRUE(QDir().mkpath(dataFolder() + QStringLiteral("/fare")));
    const QString edited = dataFolder() + QStringLiteral("/fare/1011.hy3");
    writeAll(edited, "edited fares");
    EXPECT_TRUE(setUpFirstRun().settingsWritten);
    EXPECT_EQ(readAll(edited), QByteArray("edited fares"));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/fare/1024.hy3")));
}

// A copy that cannot be made leaves no settings naming files that are not
// there: the next start tries again.
TEST_F(InstalledFirstRun, WritesNoSettingsWhenTheCopyFails)
{
    writeAll(dataFolder(), "a file where the data folder should be");
    const FirstRun::Outcome outcome = setUpFirstRun();
    EXPECT_FALSE(outcome.settingsWritten);
    EXPECT_FALSE(outcome.problems.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
}

} // namespace
