// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The static lives inside the function, so it is built on first use, whatever the order in which
// other globals start up. The reference lets setModelNumberForTesting() write the value that
// modelNumber() reads; no lock guards it.
QString& modelOverride()
{
    static QString model;
    return model;
}
} // namespace

namespace AppInfo {
QString modelNumber()
{
    if (!modelOverride().isEmpty())
        return modelOverride();
    // Qt gives an empty path while no QCoreApplication exists, hence the fixed fallback.
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return QStringLiteral("FD40");
    // Only the last suffix is cut: "FD40.1.exe" gives "FD40.1".
    return QFileInfo(path).completeBaseName();
}

QString appFolder()
{
    return completeFolder(QCoreApplication::applicationDirPath());
}

QString installedDataFolder(const QString& binFolder)
{
#ifdef FD40_DATA_FROM_BIN
    if (binFolder.isEmpty())
        return {};
    // cleanPath() folds ".." as text, without asking the disk: /opt/x/bin with ../share/fd40 gives
    // /opt/x/share/fd40/.
    return completeFolder(QDir::cleanPath(QDir(binFolder).absolutePath() + u'/' + QStringLiteral(FD40_DATA_FROM_BIN)));
#else
    Q_UNUSED(binFolder);
    return {};
#endif
}

namespace {
QString sampleFolderOf(const QString& binFolder)
{
    // Empty must stay empty: a bare "examples/" would be looked up in the working directory.
    const QString data = installedDataFolder(binFolder);
    return data.isEmpty() ? QString() : data + QStringLiteral("examples/");
}
} // namespace

bool isInstallFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Cleaning drops a trailing "/", so "/usr/bin/" equals "/usr/bin" below. Symbolic links are
    // not resolved.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
#ifdef FD40_INSTALL_BINDIR
    if (clean == QDir::cleanPath(QStringLiteral(FD40_INSTALL_BINDIR)))
        return true;
#endif
    if (clean == QStringLiteral("/usr/bin") || clean == QStringLiteral("/usr/local/bin"))
        return true;
    // cmake --install --prefix and a package made for another prefix put the
    // programs elsewhere: the sample data installed beside them tells.
    const QString samples = sampleFolderOf(clean);
    return !samples.isEmpty() && QFileInfo(samples).isDir();
}

bool isInstalledCopy()
{
    return isInstallFolder(QCoreApplication::applicationDirPath());
}

QString configFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.config/") + modelNumber();
    return completeFolder(folder);
}

QString dataFolder()
{
    // Unlike AppConfigLocation, the generic location has no application part, so the model number
    // is appended on both paths.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share");
    return completeFolder(folder + u'/' + modelNumber());
}

QString installedSampleFolder()
{
    return sampleFolderOf(QCoreApplication::applicationDirPath());
}

SettingsPlace chooseSettingsPlace(bool forWriting, bool installedCopy, bool existsInAppFolder, bool appFolderWritable)
{
    // Even as root, a program folder is no place for one user's settings.
    if (installedCopy)
        return SettingsPlace::ConfigFolder;
    // This comes before the writable test: a save goes to the file that later reads will find,
    // even if the folder refuses it, rather than to a second copy they would ignore.
    if (existsInAppFolder)
        return SettingsPlace::AppFolder;
    // Reached only when no file is there yet: a first save creates it, while a read goes on to the
    // configuration folder.
    if (forWriting && appFolderWritable)
        return SettingsPlace::AppFolder;
    return SettingsPlace::ConfigFolder;
}

QString settingsFilePath(const QString& leaf, bool forWriting, bool installedCopy, const QString& appFolder,
    const QString& configFolder)
{
    const QString beside = completeFolder(appFolder) + leaf;
    const QFileInfo folder(QDir(appFolder).absolutePath());
    const SettingsPlace place = chooseSettingsPlace(
        forWriting, installedCopy, QFileInfo::exists(beside), folder.isDir() && folder.isWritable());
    return place == SettingsPlace::AppFolder ? beside : completeFolder(configFolder) + leaf;
}

QString appTitle()
{
    return QStringLiteral("ミルカ");
}

QString version()
{
#ifdef FD40_VERSION
    return QStringLiteral(FD40_VERSION);
#else
    return QStringLiteral("0.0.0");
#endif
}

void setModelNumberForTesting(const QString& model)
{
    // An empty model lifts the override again.
    modelOverride() = model;
}
} // namespace AppInfo

QString completeFolder(const QString& folder)
{
    // Adding "/" to an empty text would turn "no folder" into the root folder. Completing twice
    // changes nothing, so callers may pass folders already completed.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    // A folder written the Windows way is complete too; the separator this
    // platform knows makes the path usable.
    if (folder.endsWith(u'\\'))
        return folder.chopped(1) + u'/';
    return folder + u'/';
}
