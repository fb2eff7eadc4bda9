// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// An installed copy's first start: the sample data it ships is read-only, so
// the user gets a copy of it to edit, and settings that name that copy.
namespace FirstRun {
struct Outcome {
    bool settingsWritten = false;
    QStringList problems; // one sentence a file that could not be copied or written
};

// Copies every file of sampleFolder (but its settings files, *.in4) into
// dataFolder, leaving the files already there as they are (they are the
// user's), then writes settingsFile naming the copy by full paths. Does
// nothing when settingsFile exists, even as a dangling link; writes no
// settings when a file could not be copied, so that the next start tries again.
Outcome setUp(const QString& sampleFolder, const QString& dataFolder, const QString& settingsFile,
    const QDate& today = QDate::currentDate());
} // namespace FirstRun
