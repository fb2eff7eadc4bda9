// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mdlIniIo.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "platform/base/AppInfo.h"
#include "platform/base/FileAccess.h"
#include "platform/dialogs/MsgBox.h"
#include "settings/FirstRun.h"
#include "settings/SettingsRecord.h"
#include "settings/frmOption.h"
#include "windows/AppWindows.h"
#include "windows/Backlight.h"
#include "windows/Form1.h"
#include "windows/WindowPlacement.h"
#include "windows/frmCtl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <exception>
#include <memory>

namespace mdlIniIo {
namespace {

struct Overrides {
    QString appFolder;
    QString configFolder;
    std::function<void(const QString&)> messageBox;
};

Overrides& overrides()
{
    static Overrides o;
    return o;
}

QString appFolder()
{
    return overrides().appFolder.isEmpty() ? AppInfo::appFolder() : completeFolder(overrides().appFolder);
}

QString fileLeaf()
{
    return AppInfo::modelNumber() + QStringLiteral(".in4");
}

// A name the file layer cannot take: no model number, or one that would
// reach into another folder.
bool usableName(const QString& model)
{
    return !model.isEmpty() && !model.contains(u'/') && !model.contains(u'\\') && !model.contains(QChar(0));
}

void showMessage(const QString& text)
{
    if (overrides().messageBox) {
        overrides().messageBox(text);
        return;
    }
    AppWindows& w = appWindows();
    QWidget* owner = w.console ? static_cast<QWidget*>(w.console) : static_cast<QWidget*>(w.panel);
    MsgBox(owner, QMessageBox::NoIcon, AppInfo::appTitle(), text, QMessageBox::Ok, QMessageBox::NoButton,
        QStringLiteral("IniErrorBox"));
}

QByteArray readFile(const QString& name, bool& missing)
{
    missing = false;
    // Nothing larger than the format can describe is read, and a FIFO or
    // device under this name is refused before it can block the start.
    const FileAccess::ReadResult read = FileAccess::readRegularFile(name, SettingsRecord::kMaxFileSize);
    switch (read.error) {
    case FileAccess::ReadError::None:
        return read.bytes;
    case FileAccess::ReadError::NotFound:
    case FileAccess::ReadError::FolderMissing:
        // A dangling link counts as missing too: there is nothing to read.
        missing = true;
        return {};
    case FileAccess::ReadError::IsFolder:
        throw IniError { 75, QStringLiteral("設定ファイルの場所にフォルダーがあります（%1）。").arg(name) };
    case FileAccess::ReadError::Permission:
        throw IniError { 75, QStringLiteral("設定ファイルを読む権限がありません（%1）。").arg(name) };
    default:
        break;
    }
    throw IniError { FileAccess::classicCode(read.error),
        QStringLiteral("設定ファイルを読み込めません（%1: %2）").arg(name, FileAccess::describe(read)) };
}

// The read-only attribute as the user set it: honoured even by an account
// that the system would let write anyway.
bool writeProtected(const QFileInfo& info)
{
    const QFile::Permissions p = info.permissions();
    return !(p & QFileDevice::WriteOwner) || !(p & QFileDevice::WriteUser);
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    const QFileInfo info(name);
    if (!QDir().mkpath(info.absolutePath()))
        throw IniError { 76,
            QStringLiteral("設定ファイルのフォルダーを作れません（%1）。").arg(info.absolutePath()) };
    if (info.isDir())
        throw IniError { 75, QStringLiteral("設定ファイルの場所にフォルダーがあります（%1）。").arg(name) };
    if (info.exists() && writeProtected(info))
        throw IniError { 75, QStringLiteral("設定ファイルが書き込み禁止になっています（%1）。").arg(name) };

    // The new file is written beside the old one and renamed over it only
    // when complete, so a failed save (a full disk: 61) keeps the old file whole.
    const FileAccess::WriteResult written = FileAccess::writeFileAtomically(name, bytes);
    if (!written.ok())
        throw IniError { FileAccess::classicCode(written.error),
            QStringLiteral("設定ファイルを保存できません（%1: %2）").arg(name, FileAccess::describe(written)) };
}

frmCtl::CtrlData toCtrlData(const ConsoleStateBlock& b)
{
    frmCtl::CtrlData d;
    d.FrameMode = b.FrameMode;
    d.ScrollSpeed = b.ScrollSpeed;
    d.ScrollWait = b.ScrollWait;
    d.LateNight = b.LateNight;
    d.PreviewOpen = b.PreviewOpen;
    d.CtlLeft = b.CtlLeft;
    d.CtlTop = b.CtlTop;
    return d;
}

ConsoleStateBlock fromCtrlData(const frmCtl::CtrlData& d)
{
    return { d.FrameMode, d.ScrollSpeed, d.ScrollWait, d.LateNight, d.PreviewOpen, d.CtlLeft, d.CtlTop };
}

void setCellColours(M_Degit* cell, const DegitSettingsBlock& colours)
{
    if (!cell)
        return;
    cell->setBackColor(colours.DegitBackColor);
    cell->setBaseForeColor(colours.DegitUnlitColor);
    cell->setDegitForeColor(colours.DegitLitColor);
}

void applyToPanel(Form1& panel, const SettingsRecord& rec)
{
    for (int n = 1; n <= SettingsRecord::kDegitCount; ++n) {
        M_Degit* cell = panel.Degit[size_t(n)];
        if (!cell)
            continue;
        const DegitProp& p = rec.DegitProps[size_t(n - 1)];
        // The cell brings values outside its range back into it.
        cell->setZeroMode(p.ZeroMode);
        cell->setShift(p.Shift);
        cell->setFillZero(p.FillZero);
        setCellColours(cell, rec.DegitSettings);
        cell->setValue(QStringLiteral(" "));
    }
    for (M_Degit* clock : panel.TimeDegit)
        setCellColours(clock, rec.DegitSettings);
    if (ChimeiCtl_A* names = panel.ChimeiCtl) {
        names->setBackColor(qint32(rec.ChimeiSettings.ChimeiBackColor));
        names->setForeColor(qint32(rec.ChimeiSettings.ChimeiForeColor));
    }
}

} // namespace

SettingsRecord& Record()
{
    static SettingsRecord record;
    return record;
}

IniPlace chooseIniPlace(IniAccess access, bool installedCopy, bool existsInAppFolder, bool appFolderWritable)
{
    return AppInfo::chooseSettingsPlace(access == IniAccess::Write, installedCopy, existsInAppFolder, appFolderWritable);
}

QString configFolder()
{
    if (!overrides().configFolder.isEmpty())
        return completeFolder(overrides().configFolder);
    return AppInfo::configFolder();
}

QString IniFileName(IniAccess access)
{
    const QString app = appFolder();
    return AppInfo::settingsFilePath(
        fileLeaf(), access == IniAccess::Write, AppInfo::isInstallFolder(app), app, configFolder());
}

QString errorText(const IniError& error, bool loading)
{
    QString text = QStringLiteral("エラー Code:") + QString::number(error.code) + QStringLiteral("\r\n内容:")
        + error.description;
    if (loading)
        text += QStringLiteral("\r\nモジュール:mdlIniIo.LoadIni()");
    return text;
}

namespace {
std::unique_ptr<FileAccess::FileLock>& iniLock()
{
    static std::unique_ptr<FileAccess::FileLock> lock;
    return lock;
}

// Keeps a settings file that did not load whole as NAME.bad (one copy,
// replaced the next time), before the quit replaces it: the kept name, or ""
// when there is no ordinary file to keep or it could not be kept.
QString keepUnloaded(const QString& name)
{
    if (!FileAccess::isRegularFile(name))
        return {};
    const QString kept = name + QStringLiteral(".bad");
    return FileAccess::keepCopy(name, kept).ok() ? kept : QString();
}

IniError withKeptNote(IniError error, const QString& name)
{
    if (const QString kept = keepUnloaded(name); !kept.isEmpty()) {
        if (!error.description.endsWith(u'。'))
            error.description += u'。';
        error.description += QStringLiteral("読めなかった設定ファイルを %1 として残しました。").arg(kept);
    }
    return error;
}
} // namespace

bool ClaimIniFile()
{
    if (!usableName(AppInfo::modelNumber()))
        return true;
    // The file the save would replace, links followed: two copies reaching
    // it by different names still meet at one lock beside it.
    QString file = IniFileName(IniAccess::Write);
    if (const QString real = QFileInfo(file).canonicalFilePath(); !real.isEmpty())
        file = real;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Held for the whole run, however long; a copy that has ended, however
    // it ended, holds nothing.
    FileAccess::FileLock::Outcome outcome {};
    iniLock() = FileAccess::FileLock::take(file + QStringLiteral(".lock"), outcome);
    // A folder the lock cannot be made in is no other copy: the save
    // reports that folder in its own box.
    if (outcome != FileAccess::FileLock::Outcome::HeldElsewhere)
        return true;
    showMessage(QStringLiteral("ほかの%1がこの設定ファイルを使っています（%2）。\r\n"
                               "先に起動した%1を終了してから起動してください。")
                    .arg(AppInfo::modelNumber(), file));
    return false;
}

void ReleaseIniFile()
{
    iniLock().reset();
}

void LoadIni()
{
    SettingsRecord& rec = Record();
    rec.DegitProps = {};
    if (!usableName(AppInfo::modelNumber()))
        return;
    const QString name = IniFileName(IniAccess::Read);
    if (AppInfo::isInstallFolder(appFolder())) {
        const FirstRun::Outcome firstRun
            = FirstRun::setUp(AppInfo::installedSampleFolder(), AppInfo::dataFolder(), name);
        if (!firstRun.problems.isEmpty())
            showMessage(QStringLiteral("サンプルデータを用意できませんでした。\r\n")
                + firstRun.problems.join(QStringLiteral("\r\n")));
    }
    try {
        bool missing = false;
        const QByteArray bytes = readFile(name, missing);
        if (missing)
            return;
        SettingsReadResult read;
        rec = parseSettings(bytes, &read);
        // A file cut short loads what it holds, without a word; the quit
        // would replace it, so it is kept first.
        if (!read.complete)
            keepUnloaded(name);
        // Relative names in the file (fare folder, sounds, plugin, pictures)
        // mean files beside it, wherever the program was started from.
        QDir::setCurrent(QFileInfo(name).absolutePath());

        AppWindows& w = appWindows();
        if (w.panel)
            applyToPanel(*w.panel, rec);
        // A dialog the start-up left for later takes the record when it is
        // built; until then the record is what the windows read, and what the
        // dialog would do to them is done from it here.
        const bool dialogLater = !w.options && w.prepareOptions && frmOption::canHold(rec);
        const auto applyBacklight = [&w, &rec] {
            if (w.console)
                Backlight::applyOptions(rec.PanelSettings, qint16(w.console->backlightState()));
        };
        if (dialogLater) {
            w.prepareOptions = [first = std::move(w.prepareOptions)](frmOption& dialog) {
                first(dialog);
                dialog.takeLoadedSettings();
            };
            applyBacklight();
            frmOption::fitConsoleToPlugin(rec.PreviewSettings.SeiriPlgPath);
        } else {
            optionsWindow().SetOptionInfo();
        }
        consoleWindow().SetCtrlDataInfo(toCtrlData(rec.ConsoleState));
        if (w.panel)
            w.panel->SetFormInfo(rec.PanelPosition.PanelLeft, rec.PanelPosition.PanelTop);
        // A window no screen shows any more goes to its first-start corner;
        // the record keeps what was read until the next save.
        WindowPlacement::keepReachable(consoleWindow(), WindowPlacement::Corner::BottomRight);
        if (w.panel)
            WindowPlacement::keepReachable(*w.panel, WindowPlacement::Corner::TopLeft);
        if (dialogLater) {
            frmOption::applyPanelLook(rec.PanelSettings, rec.DegitSettings, rec.ChimeiSettings);
            applyBacklight();
        } else {
            optionsWindow().SetProp();
        }
    } catch (const IniError& error) {
        showMessage(errorText(withKeptNote(error, name), true));
    } catch (const std::exception& error) {
        showMessage(errorText(withKeptNote({ 51, QString::fromLocal8Bit(error.what()) }, name), true));
    }
}

void SaveIni()
{
    SettingsRecord& rec = Record();
    rec.DegitProps = {};
    AppWindows& w = appWindows();
    if (w.panel)
        for (int n = 1; n <= SettingsRecord::kDegitCount; ++n)
            if (const M_Degit* cell = w.panel->Degit[size_t(n)])
                rec.DegitProps[size_t(n - 1)] = { cell->Shift(), cell->ZeroMode(), cell->FillZero() };
    optionsWindow().GetOptionInfo();
    // Where the compositor places the windows (Wayland), their positions say
    // nothing: the ones read are kept.
    const bool placed = WindowPlacement::positionsApply();
    if (w.console) {
        const auto read = rec.ConsoleState;
        rec.ConsoleState = fromCtrlData(w.console->GetCtrlDataInfo());
        if (!placed) {
            rec.ConsoleState.CtlLeft = read.CtlLeft;
            rec.ConsoleState.CtlTop = read.CtlTop;
        }
    }
    if (w.panel && placed)
        w.panel->GetFormInfo(rec.PanelPosition.PanelLeft, rec.PanelPosition.PanelTop);

    try {
        if (!usableName(AppInfo::modelNumber()))
            throw IniError { 52, QStringLiteral("設定ファイルの名前が不正です（%1）。").arg(fileLeaf()) };
        writeFile(IniFileName(IniAccess::Write), serializeSettings(rec));
    } catch (const IniError& error) {
        showMessage(errorText(error, false));
    }
}

void setFoldersForTesting(const QString& app, const QString& config)
{
    overrides().appFolder = app;
    overrides().configFolder = config;
}

void setMessageBoxForTesting(std::function<void(const QString& text)> box)
{
    overrides().messageBox = std::move(box);
}

} // namespace mdlIniIo
