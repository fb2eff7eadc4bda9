// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/SettingsRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The settings of a first run on the sample folder (examples/). record()
// names every file relative to the sample folder itself; placed() makes the
// names fit a settings file kept elsewhere. The ticket preview is on, with
// its pane open.
namespace SampleSettings {
inline const QString kDefaultPlugin = QStringLiteral("plugins/barcode.4SP");

SettingsRecord record(const QString& pluginFile = kDefaultPlugin, const QDate& today = QDate::currentDate());

// The files and folders the record names, as written in it.
QStringList namedPaths(const SettingsRecord& record);

// How placed() writes a name: relative to the settings file's folder (a
// portable copy that moves with its data), or as a full path.
enum class PathStyle { Relative, Absolute };
// The record with each name relative to sampleFolder rewritten so that it
// names the same file from settingsFolder, the folder that holds the settings
// file (the program resolves relative names against it).
SettingsRecord placed(SettingsRecord record, const QString& sampleFolder, const QString& settingsFolder,
    PathStyle style);
} // namespace SampleSettings
