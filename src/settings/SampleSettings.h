// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "settings/SettingsRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The settings of a first run on the sample folder (examples/): every path is
// relative to that folder, so the program must start with it as the current
// folder. The ticket preview is on, with its pane open.
namespace SampleSettings {
inline const QString kDefaultPlugin = QStringLiteral("plugins/barcode.4SP");

SettingsRecord record(const QString& pluginFile = kDefaultPlugin, const QDate& today = QDate::currentDate());

// The files and folders the record names, as written in it.
QStringList namedPaths(const SettingsRecord& record);
} // namespace SampleSettings
