// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// Facts about the running program, in one place.
namespace AppInfo {
// The executable's base name, the device's model number ("FD40"): it names the
// settings file, the sound slots and the panel's caption.
QString modelNumber();
// The executable's folder, ending in "/".
QString appFolder();
// Whether folder is where an installation puts programs: /usr/bin,
// /usr/local/bin, the bin folder of the prefix this build was configured for,
// or any folder whose installation data (installedDataFolder) holds the
// sample data, as an install into another prefix leaves it. A copy run from
// there is an installed copy; any other is a portable copy.
bool isInstallFolder(const QString& folder);
// Whether the running executable is an installed copy.
bool isInstalledCopy();
// The user's configuration folder for this program ($XDG_CONFIG_HOME/FD40 or
// ~/.config/FD40), ending in "/".
QString configFolder();
// Where an installed copy keeps the user's own copy of the sample data
// ($XDG_DATA_HOME/FD40 or ~/.local/share/FD40), ending in "/".
QString dataFolder();
// The data an installation ships beside the programs in binFolder (share/fd40
// of the same prefix, read-only), ending in "/"; whether it is there or not.
QString installedDataFolder(const QString& binFolder);
// The sample data that the running executable's installation ships; ending in "/".
QString installedSampleFolder();
// Where a copy keeps a settings file. An installed copy always uses the
// configuration folder. A portable copy reads beside the executable when the
// file is there, else from the configuration folder, and writes beside the
// executable when the file is there or that folder is writable, so it keeps
// its file with it.
enum class SettingsPlace { AppFolder, ConfigFolder };
SettingsPlace chooseSettingsPlace(bool forWriting, bool installedCopy, bool existsInAppFolder, bool appFolderWritable);
// The full name of the settings file leaf by that choice, for reading or for
// writing, with the two folders given.
QString settingsFilePath(const QString& leaf, bool forWriting, bool installedCopy, const QString& appFolder,
    const QString& configFolder);
// Title of every message box that has none of its own.
QString appTitle();
// The version of this build, for example "0.1.0".
QString version();

// Tests run under their own executable names; they may fix the model number.
void setModelNumberForTesting(const QString& model);
} // namespace AppInfo

// A folder text completed with "/" unless it is empty or already ends in "/";
// a trailing "\" counts as complete and becomes "/".
QString completeFolder(const QString& folder);
