// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FirstRun.h"

#include "platform/base/FileAccess.h"
#include "settings/SampleSettings.h"
#include "settings/SettingsRecord.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace FirstRun {
namespace {
// The sample's largest file is a few hundred KB; anything far larger is not ours.
constexpr qint64 kMaxSampleFile = 64 * 1024 * 1024;

// exists() follows links, so it is false for a link whose target is gone. The isSymLink() test
// makes such a link count as present, and setUp then neither copies over it nor writes settings
// through it.
bool present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Returns an empty string on success, otherwise one sentence naming the path that failed, ready
// for Outcome::problems.
QString copyFile(const QString& from, const QString& to)
{
    // mkpath also succeeds when the folder is already there, so files of the same subfolder can
    // each ask for it.
    if (!QDir().mkpath(QFileInfo(to).absolutePath()))
        return QStringLiteral("フォルダーを作れません（%1）。").arg(QFileInfo(to).absolutePath());
    const FileAccess::ReadResult read = FileAccess::readRegularFile(from, kMaxSampleFile);
    if (!read.ok())
        return QStringLiteral("%1: %2").arg(from, FileAccess::describe(read));
    const FileAccess::WriteResult written = FileAccess::writeFileAtomically(to, read.bytes);
    if (!written.ok())
        return QStringLiteral("%1: %2").arg(to, FileAccess::describe(written));
    return {};
}
} // namespace

Outcome setUp(const QString& sampleFolder, const QString& dataFolder, const QString& settingsFile, const QDate& today)
{
    Outcome outcome;
    if (present(settingsFile) || sampleFolder.isEmpty() || !QFileInfo(sampleFolder).isDir())
        return outcome;

    const QDir sample(sampleFolder);
    // Hidden files are listed only because QDir::Hidden is given. Subfolders are walked too, but
    // linked folders are not entered, as FollowSymlinks is not set.
    QDirIterator files(sample.absolutePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString relative = sample.relativeFilePath(from);
        // Skips settings files at the top level only: "a.in4" is left out, "sub/a.in4" is copied.
        // The test is case-sensitive.
        if (!relative.contains(u'/') && relative.endsWith(QLatin1String(".in4")))
            continue;
        const QString to = QDir(dataFolder).filePath(relative);
        // Besides keeping the user's edits, this lets a later start pick up where a failed one
        // stopped: what was already copied is skipped.
        if (present(to))
            continue;
        // A failed file does not end the loop, so the user sees the problems of the whole run
        // together.
        if (const QString problem = copyFile(from, to); !problem.isEmpty())
            outcome.problems << problem;
    }
    // The settings file is what marks the set-up as done, so it is written last and only after a
    // copy without problems. Written earlier, it would make the next start return at once with
    // files still lacking.
    if (!outcome.problems.isEmpty())
        return outcome;

    const SettingsRecord record = SampleSettings::placed(SampleSettings::record(SampleSettings::kDefaultPlugin, today),
        dataFolder, QFileInfo(settingsFile).absolutePath(), SampleSettings::PathStyle::Absolute);
    if (!QDir().mkpath(QFileInfo(settingsFile).absolutePath())) {
        outcome.problems << QStringLiteral("フォルダーを作れません（%1）。").arg(QFileInfo(settingsFile).absolutePath());
        return outcome;
    }
    const FileAccess::WriteResult written = FileAccess::writeFileAtomically(settingsFile, serializeSettings(record));
    if (!written.ok())
        outcome.problems << QStringLiteral("%1: %2").arg(settingsFile, FileAccess::describe(written));
    outcome.settingsWritten = written.ok();
    return outcome;
}
} // namespace FirstRun
