// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/AppInfo.h"
#include "settings/OptionFields.h"
#include "settings/SettingsRecord.h"

#include <QString>

#include <array>
#include <functional>

// The settings file's module (the file is binary, not an INI file), read once at
// start-up into the settings record and written once at quit from it. The
// file is the model number + ".in4", beside the executable for a portable
// copy that can write its own folder, else in the user's configuration folder.
namespace mdlIniIo {

// The settings in force for the whole run: the one record that the load
// fills, every window reads at the moment of use, the options dialog's OK
// replaces (blocks 1 to 6) and the save writes. Without a settings file it
// holds the built-in defaults of the day the program started.
SettingsRecord& Record();

// What the load and the save do to the windows and take from them; the
// windows implement it, so that the settings sit below them.
class Windows {
public:
    virtual ~Windows() = default;
    // The load's steps on the windows, in this order. First the 40 fare cells'
    // own settings, the cell and clock colours and the stop-name colours, the
    // cells left blank.
    virtual void applyCells(const SettingsRecord& record) = 0;
    // A group of the options has been taken into Record(): after the panel's
    // the backlight in force takes its pictures and label colour, after the
    // preview's the console takes the ticket plugin.
    virtual void optionsTaken(OptionFields::Group group) = 0;
    virtual void SetCtrlDataInfo(const ConsoleStateBlock& block) = 0; // the console's block
    virtual void SetFormInfo(const PanelPositionBlock& block) = 0; // the panel's position
    // A window no screen shows any more goes to its first-start corner.
    virtual void keepReachable() = 0;
    // The options that concern the panel's look, applied to the panel.
    virtual void SetProp() = 0;

    // The save's view of the windows: the cells' settings, the console's block
    // and the panel's position as they are now.
    virtual std::array<DegitProp, SettingsRecord::kDegitCount> cellProps() = 0;
    virtual ConsoleStateBlock GetCtrlDataInfo() = 0;
    virtual PanelPositionBlock GetFormInfo() = 0;
    // False where the system places the windows (Wayland): their positions
    // say nothing and the ones read are kept.
    virtual bool positionsApply() = 0;
};
// The windows the load and the save work on; null: none (the file alone).
void setWindows(Windows* windows);

// Reads the settings file into Record() and applies it to the windows. A
// missing file changes nothing and says nothing; any other failure shows one
// message and skips the remaining steps. Once read, the file's folder is the
// current one, so that its relative names mean files beside it. An installed
// copy with no settings file first sets up the user's copy of the sample data.
void LoadIni();
// Writes Record(), with the windows' own parts as they are now, to the
// settings file. The old file is replaced only by a complete new one; a
// failure shows one message.
void SaveIni();

// The message boxes of the load, the save and the claim: one text, an OK
// button, the application title. Until the windows set one, standard error.
void setMessageBox(std::function<void(const QString& text)> box);

// Claims the settings file for this run, so that a second copy of the
// program on the same file cannot discard this one's changes. False, after a
// box that says so, when another running copy holds it: the caller ends then
// without reading or writing the file. A copy that crashed holds nothing.
bool ClaimIniFile();
// Gives the claim up (at the end of a run, or for tests).
void ReleaseIniFile();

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
// restores them), a message box that does not block (empty restores the one
// set with setMessageBox), and Record() back to the defaults of today.
void setFoldersForTesting(const QString& appFolder, const QString& configFolder);
void setMessageBoxForTesting(std::function<void(const QString& text)> box);
void resetRecordForTesting();
} // namespace mdlIniIo
