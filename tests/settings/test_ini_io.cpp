// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFixture.h"
#include "support/WindowProbes.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "platform/base/FileAccess.h"
#include "platform/tickets/TicketPlugin.h"
#include "platform/tickets/TicketPluginFormat.h"
#include "support/HostileFiles.h"
#include "support/TestPaths.h"
#include "windows/ConsoleFareIo.h"
#include "windows/PreviewPane.h"
#include "windows/options/OptionButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <iostream>
#include <memory>

using mdlIniIo::IniAccess;
using mdlIniIo::IniPlace;

namespace {

// A user's changes on every page of the options dialog, on the console, on the
// cells and in the window positions.
void changeEverything(Form1& panel, frmCtl& console, frmOption& o)
{
    probe(o).Text2[0]->setText(QStringLiteral("D:\\運賃データ\\"));
    probe(o).Text2[1]->setText(QStringLiteral("放送"));
    probe(o).Check1->setChecked(false);
    probe(o).Command5[0]->setBackColor(0x112233);
    probe(o).Command5[2]->setBackColor(0x445566);
    probe(o).Combo2->setCurrentIndex(11);
    probe(o).Check2->setChecked(true);
    probe(o).Option3[1]->setChecked(true);
    probe(o).Option3[6]->setChecked(true);
    probe(o).Option3[5]->setChecked(true);
    probe(o).txtSelectPanel[0]->setText(QStringLiteral("パネル/無い.bmp"));
    probe(o).txtSelectPanel[2]->setText(QStringLiteral("on2.jpg"));
    probe(o).Command8[1]->setBackColor(0x010203);
    probe(o).Check3[0]->setChecked(true);
    probe(o).Combo4[0]->setCurrentIndex(39);
    probe(o).Check3[4]->setChecked(true);
    probe(o).Check3[3]->setChecked(true);
    probe(o).Combo4[4]->setCurrentIndex(149);
    probe(o).Combo4[3]->setCurrentIndex(7);
    probe(o).Command9[1]->setBackColor(0x00FF00);
    probe(o).Combo3->setCurrentIndex(4);
    probe(o).Check4->setChecked(true);
    for (int k : { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10 })
        probe(o).txtSelectSound[size_t(k)]->setText(QStringLiteral("音%1.wav").arg(k));
    probe(o).Option2[1]->setChecked(true);
    probe(o).Option6[0]->setChecked(true);
    probe(o).Combo1->setCurrentIndex(149);
    probe(o).Option2[3]->setChecked(true);
    probe(o).Option7[1]->setChecked(true);
    probe(o).chkUseSeiriPrev->setChecked(true);
    probe(o).txtSeiriPlgDir->setText(
        TestPaths::sourceDir() + QStringLiteral("/examples/plugins/barcode.4SP"));
    probe(o).Option4[2]->setChecked(true);
    probe(o).Label10->setText(QStringLiteral("2024/02/29"));
    o.Command4_Click(); // OK
    mdlIniIo::Record().CustomColors[16] = 0xABCDEF;

    probe(console).HScroll1[0]->setValue(500);
    probe(console).HScroll1[1]->setValue(1200);
    console.Frame1_DblClick(1);
    probe(console).Check2->setChecked(true);
    probe(console).Check4->setChecked(true);
    console.move(123, 45);
    panel.move(40, 300); // wholly on the 800 x 600 screen: kept as it is

    for (int n = 1; n <= 40; ++n) {
        M_Degit* cell = probe(panel).Degit[size_t(n)];
        cell->setShift(qint16(n % 4));
        cell->setZeroMode(qint16(n % 3));
        cell->setFillZero(qint16(n % 5));
        cell->setValue(1234);
    }
}

TEST_F(IniIo, EverythingChangedComesBackInFreshWindows)
{
    start();
    changeEverything(*panel, *console, *options);
    mdlIniIo::SaveIni();
    const QByteArray saved = readAll(besideExe());
    ASSERT_FALSE(saved.isEmpty());

    const QByteArray again = loadAndSave();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(again, saved);

    // What the user sees after the restart, beyond the bytes.
    EXPECT_EQ(probe(*options).Text2[0]->text(), QStringLiteral("D:\\運賃データ\\"));
    EXPECT_FALSE(probe(*options).Frame3->isEnabled()) << "Check1's rule ran";
    EXPECT_FALSE(probe(*options).Frame6[0]->isHidden()) << "individual panels shown";
    EXPECT_TRUE(probe(*options).Combo4[4]->isEnabled());
    EXPECT_FALSE(probe(*options).Frame10->isHidden()) << "preview page enabled";
    EXPECT_GT(probe(*options).List1->count(), 0) << "the plugin was examined";
    // Its notes are laid out when the dialog opens.
    options->show();
    EXPECT_EQ(probe(*options).txtPlginComment->toPlainText(),
        loadTicketPlugin(probe(*options).txtSeiriPlgDir->text())->notes);
    options->hide();
    EXPECT_EQ(probe(*options).M_Degit1->BaseForeColor(), 0x010203u);
    EXPECT_EQ(mdlIniIo::Record().CustomColors[16], 0xABCDEFu);
    EXPECT_EQ(console->pos(), QPoint(123, 45));
    EXPECT_EQ(panel->pos(), QPoint(40, 300));
    EXPECT_EQ(console->model().frameMode(), 1);
    EXPECT_EQ(frontFrame(*console), 0) << "the lists in front";
    EXPECT_EQ(console->width(), frmCtl::kOpenWidth) << "preview pane open";
    EXPECT_EQ(probe(*panel).ChimeiCtl->Speed(), 500);
    EXPECT_EQ(probe(*panel).ChimeiCtl->ScrollStartWait(), 1200);
    EXPECT_EQ(probe(*panel).ChimeiCtl->ForeColor(), 0x00FF00);
    for (int n = 1; n <= 40; ++n) {
        const M_Degit* cell = probe(*panel).Degit[size_t(n)];
        EXPECT_EQ(cell->Shift(), n % 4) << n;
        EXPECT_EQ(cell->ZeroMode(), n % 3) << n;
        EXPECT_EQ(cell->FillZero(), n % 5) << n;
        EXPECT_EQ(cell->Value(), QVariant(QStringLiteral(" "))) << "blank " << n;
        EXPECT_EQ(cell->BaseForeColor(), 0x010203u) << n;
    }
}

// What the two windows show of the settings: cells, labels, stop names,
// picture, the console's preview and company list, and where both stand.
struct Shown {
    QStringList values;
    QImage picture;
    QImage preview;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os)
{
    *os << s.values.join(u'\n').toStdString() << "\npicture " << s.picture.cacheKey() << ", preview "
        << s.preview.width() << "x" << s.preview.height();
}

Shown shown(const Form1& panel, const frmCtl& console)
{
    Shown s;
    for (int n = 1; n <= 40; ++n) {
        const M_Degit* cell = probe(panel).Degit[size_t(n)];
        s.values << QStringLiteral("cell %1: %2 %3 %4")
                        .arg(n)
                        .arg(cell->BackColor())
                        .arg(cell->BaseForeColor())
                        .arg(cell->DegitForeColor());
        const QLabel* label = probe(panel).lblSeiriNum[size_t(n)];
        s.values << QStringLiteral("label %1: %2 %3 %4")
                        .arg(n)
                        .arg(label->isHidden())
                        .arg(label->text())
                        .arg(panel.labelForeColor(n));
    }
    const ChimeiCtl_A& names = *probe(panel).ChimeiCtl;
    s.values << QStringLiteral("names: %1 %2 %3 %4")
                    .arg(names.BackColor())
                    .arg(names.ForeColor())
                    .arg(names.FontMode())
                    .arg(names.FontBold());
    QStringList companies;
    for (int i = 0; i < probe(console).Combo1->count(); ++i)
        companies << probe(console).Combo1->itemText(i);
    s.values << QStringLiteral("companies: ") + companies.join(u'|');
    s.values << QStringLiteral("panel at %1,%2, console at %3,%4 width %5")
                    .arg(panel.x())
                    .arg(panel.y())
                    .arg(console.x())
                    .arg(console.y())
                    .arg(console.width());
    s.picture = panel.Picture();
    s.preview = probe(console).picSeirikenPrev->image();
    return s;
}

// The windows show the settings the same whether the options dialog is
// built before the load, after it or not at all; building it and pressing OK
// at once changes nothing they show, and the save is the same.
TEST_F(IniIo, TheDialogChangesNothingShown)
{
    start();
    changeEverything(*panel, *console, *options);
    mdlIniIo::SaveIni();
    const QByteArray saved = readAll(besideExe());

    // The dialog there before the load.
    stop();
    mdlIniIo::resetRecordForTesting();
    panel = new Form1;
    options = new frmOption;
    appWindows() = { panel, nullptr, options };
    StartUp::Form_Load(*panel);
    console = appWindows().console;
    const Shown expected = shown(*panel, *console);
    probe(*console).Option4[2]->setChecked(true);
    console->Option4_Click(2);
    EXPECT_NE(shown(*panel, *console), expected) << "the labels take ON2's colour";

    start(false);
    ASSERT_EQ(appWindows().options, nullptr);
    EXPECT_EQ(shown(*panel, *console), expected);
    options = &optionsWindow();
    EXPECT_EQ(shown(*panel, *console), expected);
    options->SetOptionInfo(mdlIniIo::Record());
    options->Command4_Click(); // OK at once applies what the load showed
    EXPECT_EQ(shown(*panel, *console), expected);
    EXPECT_FALSE(probe(*options).Frame3->isEnabled()) << "Check1's rule ran";
    EXPECT_GT(probe(*options).List1->count(), 0) << "the plugin was examined";
    mdlIniIo::SaveIni();
    EXPECT_EQ(readAll(besideExe()), saved);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// Reading a setting or saving never builds the dialog, and gets the file's
// values.
TEST_F(IniIo, ReadingOrSavingWithoutTheDialogGetsTheFilesValues)
{
    start();
    changeEverything(*panel, *console, *options);
    mdlIniIo::SaveIni();
    const QByteArray saved = readAll(besideExe());

    start(false);
    ConsoleFareIo& io = console->fareIo();
    EXPECT_EQ(io.fareFolder(), QStringLiteral("D:\\運賃データ\\"));
    EXPECT_EQ(io.stepSoundColumnIndex(), 149);
    console->Option4_Click(2);
    mdlIniIo::SaveIni();
    EXPECT_EQ(appWindows().options, nullptr);
    EXPECT_EQ(readAll(besideExe()), saved);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(IniIo, AFirstStartSaysNothingAndChangesNothing)
{
    start();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(mdlIniIo::Record(), SettingsRecord::defaults());
    mdlIniIo::Record().PanelSettings.NumberingStyle = 99; // would be refused if applied
    const SettingsRecord before = mdlIniIo::Record();
    mdlIniIo::LoadIni();
    EXPECT_EQ(mdlIniIo::Record(), before);
    mdlIniIo::Record() = SettingsRecord::defaults();
    EXPECT_EQ(probe(*options).Combo3->currentIndex(), -1);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
    EXPECT_EQ(console->frameGeometry().bottomRight(), console->screen()->geometry().bottomRight());

    // The first quit writes the designed values: every text empty but the date.
    mdlIniIo::SaveIni();
    EXPECT_EQ(readAll(besideExe()).size(), 488);
    EXPECT_FALSE(QFile::exists(mdlIniIo::configFolder() + QStringLiteral("FD40.in4")));
}

class CellCount : public IniIo, public ::testing::WithParamInterface<qint16> { };

TEST_P(CellCount, IsIgnoredOnLoading)
{
    start();
    changeEverything(*panel, *console, *options);
    mdlIniIo::SaveIni();
    const QByteArray saved = readAll(besideExe());
    QByteArray changed = saved;
    qToLittleEndian<qint16>(GetParam(), changed.data() + changed.size() - 242);
    writeAll(besideExe(), changed);
    EXPECT_EQ(loadAndSave(), saved);
    EXPECT_TRUE(messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Counts, CellCount, ::testing::Values(qint16(0), qint16(7), qint16(-1), qint16(41)));

struct Damage {
    const char* name;
    void (*apply)(SettingsRecord&);
    int code;
};

void PrintTo(const Damage& d, std::ostream* os)
{
    *os << d.name;
}

class DamagedFile : public IniIo, public ::testing::WithParamInterface<Damage> { };

// A list index the list does not have stops the load where it is met: the
// cells are already blank, the console and the panel stay where start-up put
// them.
TEST_P(DamagedFile, ShowsTheLoadMessageAndSkipsTheRest)
{
    SettingsRecord rec = SettingsRecord::defaults();
    rec.ConsoleState.CtlLeft = 1500;
    rec.PanelPosition.PanelLeft = 3000;
    GetParam().apply(rec);
    writeAll(besideExe(), serializeSettings(rec));
    panel = new Form1;
    for (int n = 1; n <= 40; ++n)
        probe(*panel).Degit[size_t(n)]->setValue(88);
    appWindows() = { panel, nullptr, nullptr };
    StartUp::Form_Load(*panel);
    console = appWindows().console;
    options = appWindows().options;

    ASSERT_EQ(messages.size(), 1);
    const QString prefix = QStringLiteral("エラー Code:%1\r\n内容:").arg(GetParam().code);
    EXPECT_TRUE(messages[0].startsWith(prefix)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()")));
    EXPECT_EQ(messages[0].count(QStringLiteral("\r\n")), 2);
    EXPECT_EQ(probe(*panel).Degit[7]->Value(), QVariant(QStringLiteral(" ")));
    EXPECT_NE(console->pos().x(), 100);
    EXPECT_EQ(panel->pos(), QPoint(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile,
    ::testing::Values(
        Damage { "numberingStyle12", [](SettingsRecord& r) { r.PanelSettings.NumberingStyle = 12; }, 380 },
        Damage { "dataColumn150", [](SettingsRecord& r) { r.DegitSettings.InfoDataColumn = 150; }, 380 },
        Damage { "fontModeMinus2", [](SettingsRecord& r) { r.ChimeiSettings.ChimeiFontMode = -2; }, 380 },
        Damage { "stepColumnNegative", [](SettingsRecord& r) { r.SoundSettings.StepColumn = -300; }, 380 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniIo, TheMessageNamesTheListAndTheIndex)
{
    SettingsRecord rec = SettingsRecord::defaults();
    rec.PanelSettings.NumberingStyle = 12;
    writeAll(besideExe(), serializeSettings(rec));
    start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
        QStringLiteral(
            "エラー Code:380\r\n内容:プロパティの値が不正です（Combo2 に 12 番の項目はありません）。"
            "読めなかった設定ファイルを %1.bad として残しました。\r\n"
            "モジュール:mdlIniIo.LoadIni()").arg(besideExe()));
}

TEST_F(IniIo, AFolderInPlaceOfTheFileIsReportedAndNothingApplied)
{
    ASSERT_TRUE(QDir(appDir.path()).mkdir(QStringLiteral("FD40.in4")));
    start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:75\r\n内容:")))
        << messages[0].toStdString();
    EXPECT_TRUE(probe(*options).Check1->isChecked());
}

TEST_F(IniIo, AShortFileAppliesWhatItHolds)
{
    SettingsRecord rec = SettingsRecord::defaults();
    rec.DataFolders.FareDir = QStringLiteral("fare");
    rec.ConsoleState.CtlLeft = 1500;
    writeAll(besideExe(), serializeSettings(rec).left(40));
    start();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(probe(*options).Text2[0]->text(), QStringLiteral("fare"));
    // Everything past the end reads as zero: the console goes to (0, 0).
    EXPECT_EQ(console->pos(), QPoint(0, 0));
    EXPECT_EQ(probe(*panel).Degit[40]->Value(), QVariant(QStringLiteral(" ")));
}

TEST_F(IniIo, AWriteProtectedFileKeepsItsBytesAndTheQuitStillEnds)
{
    start();
    mdlIniIo::SaveIni();
    const QByteArray before = readAll(besideExe());
    ASSERT_TRUE(QFile::setPermissions(besideExe(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    probe(*options).Text2[0]->setText(QStringLiteral("changed"));
    options->Command4_Click();

    EXPECT_TRUE(quitAnsweringYes());
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
        QStringLiteral("エラー Code:75\r\n内容:設定ファイルが書き込み禁止になっています（%1）。")
            .arg(besideExe()));
    EXPECT_EQ(readAll(besideExe()), before);
    QFile::setPermissions(besideExe(), QFile::ReadOwner | QFile::WriteOwner);
}

// Texts longer than a text box holds by default come back out whole.
TEST_F(IniIo, TheLongestTextsSaveBackByteIdentical)
{
    SettingsRecord rec = SettingsRecord::defaults();
    rec.DataFolders.FareDir = QString(0xFFFF, u'f');
    rec.SoundSettings.RouteSetSound = QString(40000, u'a') + QStringLiteral("運");
    writeAll(besideExe(), serializeSettings(rec));
    const QByteArray original = readAll(besideExe());
    EXPECT_EQ(loadAndSave(), original);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// The quit on a disk full to its last block: the old file stays byte for
// byte, the box names the full disk (61), and the quit still ends.
TEST_F(IniIo, AFullDiskAtQuitKeepsTheOldFileAndSaysSo)
{
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    mdlIniIo::setFoldersForTesting(fs.path({}), configDir.path() + QStringLiteral("/FD40"));
    start();
    mdlIniIo::SaveIni();
    const QString file = fs.path(QStringLiteral("FD40.in4"));
    const QByteArray before = readAll(file);
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(fs.fill());
    probe(*options).Text2[0]->setText(QString(2000, u'運'));
    options->Command4_Click();

    EXPECT_TRUE(quitAnsweringYes());
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:61\r\n内容:"))) << messages[0].toStdString();
    EXPECT_EQ(readAll(file), before);
}

struct SaveFault {
    const char* step;
    int err;
    int code;
};

class IniIoSaveFault : public IniIo, public ::testing::WithParamInterface<SaveFault> { };

// A save that fails at any step keeps the old file and names the cause.
TEST_P(IniIoSaveFault, KeepsTheOldFileAndSaysSo)
{
    start();
    mdlIniIo::SaveIni();
    const QByteArray before = readAll(besideExe());
    probe(*options).Text2[0]->setText(QStringLiteral("changed"));
    options->Command4_Click();
    const std::string step = GetParam().step;
    FileAccess::setWriteFaultForTesting([&](const char* s) { return step == s ? GetParam().err : 0; });
    mdlIniIo::SaveIni();
    FileAccess::setWriteFaultForTesting({});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:%1\r\n内容:").arg(GetParam().code)))
        << messages[0].toStdString();
    EXPECT_EQ(readAll(besideExe()), before);
}

INSTANTIATE_TEST_SUITE_P(Steps, IniIoSaveFault,
    ::testing::Values(SaveFault { "open", EACCES, 75 }, SaveFault { "write", ENOSPC, 61 },
        SaveFault { "sync", EIO, 57 }, SaveFault { "close", EDQUOT, 61 }, SaveFault { "rename", EIO, 57 }),
    [](const auto& info) { return std::string(info.param.step); });

class IniIoHostile : public IniIo, public ::testing::WithParamInterface<HostileFiles::Case> { };

// In place of the settings file at start-up: a box at once, nothing applied.
TEST_P(IniIoHostile, IsReportedWithoutBlocking)
{
    std::string why;
    if (!HostileFiles::make(GetParam().kind, besideExe(), &why))
        GTEST_SKIP() << why;
    start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:"))) << messages[0].toStdString();
    EXPECT_TRUE(probe(*options).Check1->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniIoHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file that is a link to a device node or a FIFO (the way a
// user's home may hold one): the quit says so with its code and leaves the
// node where it was, instead of replacing it with settings.
TEST_F(IniIo, ALinkToANodeIsNeverReplacedAtQuit)
{
    struct Case {
        const char* name;
        bool (*make)(const QString& path, std::string* why);
    } cases[] = {
        { "device", HostileFiles::makeDeviceNode },
        { "fifo", [](const QString& path, std::string* why) {
             return HostileFiles::make(HostileFiles::Kind::Fifo, path, why);
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString node = appDir.filePath(QString::fromLatin1(c.name));
        std::string why;
        if (!c.make(node, &why)) {
            std::cout << "skipped (" << c.name << "): " << why << '\n';
            continue;
        }
        ASSERT_TRUE(QFile::link(node, besideExe()));
        messages.clear();
        start();
        ASSERT_EQ(messages.size(), 1) << "the load says it cannot read it";
        EXPECT_TRUE(quitAnsweringYes());
        ASSERT_EQ(messages.size(), 2);
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("エラー Code:68\r\n内容:"))) << messages[1].toStdString();
        EXPECT_TRUE(QFileInfo(besideExe()).isSymLink());
        EXPECT_FALSE(QFileInfo(node).isFile()) << "the node is still a node";
        EXPECT_TRUE(QFileInfo::exists(node));
        QFile::remove(besideExe());
        QFile::remove(node);
    }
}

namespace {
// Runs fn in a child process that then stays until the returned function is
// called (when hold) or ends at once, without any clean-up, as a crash would.
std::function<void()> inChild(const std::function<void()>& fn, bool hold)
{
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        fn();
        char c = 0;
        if (::write(ready[1], &c, 1) == 1 && hold)
            (void)::read(release[0], &c, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char c = 0;
    (void)::read(ready[0], &c, 1);
    ::close(ready[0]);
    if (!hold) {
        ::waitpid(child, nullptr, 0);
        ::close(release[1]);
        return [] { };
    }
    return [child, fd = release[1]] {
        ::close(fd);
        ::waitpid(child, nullptr, 0);
    };
}
} // namespace

// A second copy on the same settings file (also reached through a link)
// says so and keeps its hands off the file; a copy that crashed, leaving its
// lock behind, stops nobody.
TEST_F(IniIo, OneCopyPerSettingsFile)
{
    writeAll(besideExe(), serializeSettings(SettingsRecord::defaults()));
    const QByteArray before = readAll(besideExe());
    const QString lockName = besideExe() + QStringLiteral(".lock");

    // Crashed: the lock file stays, its process is gone.
    auto lockInChild = [&] {
        QLockFile* held = new QLockFile(lockName); // never freed: held until the child ends
        held->setStaleLockTime(0);
        if (!held->tryLock(0))
            ::_exit(1);
    };
    inChild(lockInChild, false);
    ASSERT_TRUE(QFileInfo::exists(lockName)) << "the crash leaves its lock file";
    EXPECT_TRUE(mdlIniIo::ClaimIniFile());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    mdlIniIo::ReleaseIniFile();
    EXPECT_FALSE(QFileInfo::exists(lockName));

    // Running: another copy holds the lock for as long as it runs.
    const std::function<void()> endOther = inChild(lockInChild, true);
    ASSERT_TRUE(endOther);
    EXPECT_FALSE(mdlIniIo::ClaimIniFile());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0],
        QStringLiteral("ほかのFD40がこの設定ファイルを使っています（%1）。\r\n先に起動したFD40を終了してから起動してください。")
            .arg(QFileInfo(besideExe()).canonicalFilePath()));
    // Through a link to the same file, from another folder.
    QTemporaryDir other;
    ASSERT_TRUE(QFile::link(besideExe(), other.filePath(QStringLiteral("FD40.in4"))));
    mdlIniIo::setFoldersForTesting(other.path(), configDir.path() + QStringLiteral("/FD40"));
    EXPECT_FALSE(mdlIniIo::ClaimIniFile());
    EXPECT_EQ(messages.size(), 2);
    mdlIniIo::setFoldersForTesting(appDir.path(), configDir.path() + QStringLiteral("/FD40"));
    endOther();
    EXPECT_EQ(readAll(besideExe()), before);

    // Once it has ended, the file is free again, and the quit gives it up
    // leaving no lock file behind.
    messages.clear();
    EXPECT_TRUE(mdlIniIo::ClaimIniFile());
    EXPECT_TRUE(messages.isEmpty());
    start();
    EXPECT_TRUE(quitAnsweringYes());
    EXPECT_FALSE(QFileInfo::exists(lockName));
}

struct Unloadable {
    const char* name;
    QByteArray (*damage)(QByteArray full); // of a whole file
    int code; // of the load box; 0 for none
};

void PrintTo(const Unloadable& u, std::ostream* os)
{
    *os << u.name;
}

class UnloadableFile : public IniIo, public ::testing::WithParamInterface<Unloadable> { };

// A file that did not load whole is kept as FD40.in4.bad before the quit
// replaces it, and the load box says so; the next such file replaces the
// copy. A clean file leaves no copy.
TEST_P(UnloadableFile, IsKeptBeforeTheQuitReplacesIt)
{
    SettingsRecord rec = SettingsRecord::defaults();
    rec.DataFolders.FareDir = QStringLiteral("D:\\運賃データ\\");
    const QByteArray damaged = GetParam().damage(serializeSettings(rec));
    writeAll(besideExe(), damaged);
    const QString bad = besideExe() + QStringLiteral(".bad");
    writeAll(bad, "an older copy");
    start();
    if (GetParam().code == 0) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:%1\r\n").arg(GetParam().code)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("%1 として残しました。\r\nモジュール:").arg(bad)))
            << messages[0].toStdString();
    }
    EXPECT_TRUE(quitAnsweringYes());
    EXPECT_EQ(readAll(bad), damaged);
    EXPECT_NE(readAll(besideExe()), damaged);
    SettingsReadResult saved;
    parseSettings(readAll(besideExe()), &saved);
    EXPECT_TRUE(saved.complete) << "a whole file in its place";
}

INSTANTIATE_TEST_SUITE_P(Files, UnloadableFile,
    ::testing::Values(
        Unloadable { "tooLarge", [](QByteArray b) { return b + QByteArray(SettingsRecord::kMaxFileSize, 'x'); }, 7 },
        // The first text's count one too large: every later field shifts and
        // the last runs past the end, which loads silently.
        Unloadable { "lengthByteWrong", [](QByteArray b) { b[0] = char(b[0] + 1); return b; }, 0 },
        Unloadable { "cutShort", [](QByteArray b) { return b.left(40); }, 0 },
        Unloadable { "badIndex", [](QByteArray b) {
            SettingsRecord r = parseSettings(b);
            r.PanelSettings.NumberingStyle = 12;
            return serializeSettings(r);
        }, 380 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniIo, ACleanFileLeavesNoCopy)
{
    writeAll(besideExe(), serializeSettings(SettingsRecord::defaults()));
    start();
    EXPECT_TRUE(quitAnsweringYes());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(besideExe() + QStringLiteral(".bad")));
}

struct PlaceCase {
    IniAccess access;
    bool installed, exists, writable;
    IniPlace place;
};

class FilePlace : public ::testing::TestWithParam<PlaceCase> { };

TEST_P(FilePlace, PortableBesideTheExecutableElseConfigFolder)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(mdlIniIo::chooseIniPlace(c.access, c.installed, c.exists, c.writable), c.place);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePlace,
    ::testing::Values(PlaceCase { IniAccess::Read, false, true, true, IniPlace::AppFolder },
        PlaceCase { IniAccess::Read, false, true, false, IniPlace::AppFolder },
        PlaceCase { IniAccess::Read, false, false, true, IniPlace::ConfigFolder },
        PlaceCase { IniAccess::Write, false, true, false, IniPlace::AppFolder },
        PlaceCase { IniAccess::Write, false, false, true, IniPlace::AppFolder },
        PlaceCase { IniAccess::Write, false, false, false, IniPlace::ConfigFolder },
        // An installed copy run by root can write its folder and may even find
        // a file left there by an older version: still the configuration folder.
        PlaceCase { IniAccess::Read, true, true, true, IniPlace::ConfigFolder },
        PlaceCase { IniAccess::Write, true, true, true, IniPlace::ConfigFolder },
        PlaceCase { IniAccess::Write, true, false, true, IniPlace::ConfigFolder }));

struct InstallFolderCase {
    const char* folder;
    bool installed;
};

class InstallFolder : public ::testing::TestWithParam<InstallFolderCase> { };

TEST_P(InstallFolder, OnlyTheSystemsProgramFoldersCount)
{
    EXPECT_EQ(AppInfo::isInstallFolder(QString::fromUtf8(GetParam().folder)), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallFolder,
    ::testing::Values(InstallFolderCase { "/usr/bin", true }, InstallFolderCase { "/usr/bin/", true },
        InstallFolderCase { "/usr/local/bin", true }, InstallFolderCase { "/usr/share/../bin", true },
        InstallFolderCase { "/usr/bin/fd40", false }, InstallFolderCase { "/usr", false },
        InstallFolderCase { "/home/user/FD40", false }, InstallFolderCase { "", false }));

// Run as root, an installed copy could write its own folder; its file still
// goes to the configuration folder. Nothing is written to the program folder.
TEST_F(IniIo, AnInstalledCopyUsesTheConfigFolderEvenWhereItCouldWrite)
{
    mdlIniIo::setFoldersForTesting(QStringLiteral("/usr/local/bin"), configDir.filePath(QStringLiteral("FD40")));
    const QString config = configDir.filePath(QStringLiteral("FD40/FD40.in4"));
    EXPECT_EQ(mdlIniIo::IniFileName(IniAccess::Write), config);
    EXPECT_EQ(mdlIniIo::IniFileName(IniAccess::Read), config);
}

// An installed copy whose folder is not there to write: the file goes to the
// configuration folder, which is made on the way, and is read back from it.
TEST_F(IniIo, AnInstalledCopyKeepsItsFileInTheConfigFolder)
{
    mdlIniIo::setFoldersForTesting(
        appDir.filePath(QStringLiteral("usr/bin")), configDir.filePath(QStringLiteral("FD40")));
    start();
    probe(*options).Text2[0]->setText(QStringLiteral("/usr/share/fd40/fare"));
    options->Command4_Click();
    mdlIniIo::SaveIni();
    const QString config = configDir.filePath(QStringLiteral("FD40/FD40.in4"));
    EXPECT_EQ(mdlIniIo::IniFileName(IniAccess::Read), config);
    EXPECT_TRUE(QFile::exists(config));
    start();
    EXPECT_EQ(probe(*options).Text2[0]->text(), QStringLiteral("/usr/share/fd40/fare"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(IniIo, AnUnusableNameIsSilentOnLoadingAndReportedOnSaving)
{
    AppInfo::setModelNumberForTesting(QStringLiteral("a/b"));
    start();
    EXPECT_TRUE(messages.isEmpty());
    mdlIniIo::SaveIni();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("エラー Code:52\r\n内容:")));
    EXPECT_FALSE(messages[0].contains(QStringLiteral("モジュール")));
    AppInfo::setModelNumberForTesting(QStringLiteral("FD40"));
}

} // namespace
