// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mdlIniIo.h"

#include "platform/base/AppInfo.h"
#include "platform/base/FileAccess.h"
#include "settings/FirstRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <exception>
#include <memory>

namespace mdlIniIo {
namespace {

struct Overrides {
    QString appFolder;
    QString configFolder;
    std::function<void(const QString&)> messageBox;
};

Windows* g_windows = nullptr;
std::function<void(const QString&)> g_messageBox;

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
    if (overrides().messageBox)
        overrides().messageBox(text);
    else if (g_messageBox)
        g_messageBox(text);
    else
        QTextStream(stderr) << AppInfo::appTitle() << ": "
                            << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << Qt::endl;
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

} // namespace

SettingsRecord& Record()
{
    static SettingsRecord record = SettingsRecord::defaults();
    return record;
}

void resetRecordForTesting()
{
    Record() = SettingsRecord::defaults();
}

void setWindows(Windows* windows)
{
    g_windows = windows;
}

void setMessageBox(std::function<void(const QString& text)> box)
{
    g_messageBox = std::move(box);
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
        const SettingsRecord loaded = parseSettings(bytes, &read);
        // A file cut short loads what it holds, without a word; the quit
        // would replace it, so it is kept first.
        if (!read.complete)
            keepUnloaded(name);
        // Relative names in the file (fare folder, sounds, plugin, pictures)
        // mean files beside it, wherever the program was started from.
        QDir::setCurrent(QFileInfo(name).absolutePath());

        // What the options do not hold is in force as read; the options are
        // taken field by field, as the dialog would take them, up to the first
        // list index that its list does not have.
        rec.CustomColors = loaded.CustomColors;
        rec.ConsoleState = loaded.ConsoleState;
        rec.PanelPosition = loaded.PanelPosition;
        rec.DegitCount = loaded.DegitCount;
        rec.DegitProps = loaded.DegitProps;
        if (g_windows)
            g_windows->applyCells(loaded);
        const auto groupDone = [](OptionFields::Group group) {
            if (g_windows)
                g_windows->optionsTaken(group);
        };
        if (const auto bad = OptionFields::take(rec, loaded, groupDone))
            throw IniError { 380,
                QStringLiteral("プロパティの値が不正です（%1 に %2 番の項目はありません）。")
                    .arg(bad->control)
                    .arg(bad->value) };
        if (!g_windows)
            return;
        g_windows->SetCtrlDataInfo(rec.ConsoleState);
        g_windows->SetFormInfo(rec.PanelPosition);
        g_windows->keepReachable();
        g_windows->SetProp();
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
    if (g_windows) {
        rec.DegitProps = g_windows->cellProps();
        // Where the compositor places the windows (Wayland), their positions
        // say nothing: the ones read are kept.
        const bool placed = g_windows->positionsApply();
        const ConsoleStateBlock read = rec.ConsoleState;
        rec.ConsoleState = g_windows->GetCtrlDataInfo();
        if (placed) {
            rec.PanelPosition = g_windows->GetFormInfo();
        } else {
            rec.ConsoleState.CtlLeft = read.CtlLeft;
            rec.ConsoleState.CtlTop = read.CtlTop;
        }
    }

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
