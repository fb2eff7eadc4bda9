// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/AppInfo.h"

#include <QString>

#include <functional>

struct SettingsRecord;

// The settings file: read once at start-up, written once at quit. The file is
// the model number + ".in4", beside the executable for a portable copy that
// can write its own folder, else in the user's configuration folder.
namespace mdlIniIo {
// Reads the settings file and applies it to every window. A missing file
// changes nothing and says nothing; any other failure shows one message and
// skips the remaining steps. Once read, the file's folder is the current one,
// so that its relative names mean files beside it. An installed copy with no
// settings file first sets up the user's copy of the sample data.
void LoadIni();
// Writes every window's settings to the settings file. The old file is
// replaced only by a complete new one; a failure shows one message.
void SaveIni();

// Claims the settings file for this run, so that a second copy of the
// program on the same file cannot discard this one's changes. False, after a
// box that says so, when another running copy holds it: the caller ends then
// without reading or writing the file. A copy that crashed holds nothing.
bool ClaimIniFile();
// Gives the claim up (at the end of a run, or for tests).
void ReleaseIniFile();

// The transfer buffer between the windows and the file; lives for the run.
SettingsRecord& Record();

// A failure while reading, applying or writing the file: the classic error
// number of the file layer and a description of the cause.
struct IniError {
    int code = 0;
    QString description;
};

enum class IniAccess { Read, Write };
using IniPlace = AppInfo::SettingsPlace;
// The settings file's place as every settings file of the program is placed
// (AppInfo::chooseSettingsPlace).
IniPlace chooseIniPlace(IniAccess access, bool installedCopy, bool existsInAppFolder, bool appFolderWritable);
// The settings file's full name for reading or for writing.
QString IniFileName(IniAccess access);
// The user's configuration folder for this program, ending in "/".
QString configFolder();

// The text of the failure message; the load message names the module.
QString errorText(const IniError& error, bool loading);

// Tests: fixed folders instead of the executable's and the user's (empty
// restores them), and a message box that does not block (empty restores it).
void setFoldersForTesting(const QString& appFolder, const QString& configFolder);
void setMessageBoxForTesting(std::function<void(const QString& text)> box);
} // namespace mdlIniIo
