// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SampleSettings.h"

#include <QDir>

#include <functional>

namespace SampleSettings {
namespace {
// Every text of the record that names a file or folder.
void forEachPath(SettingsRecord& r, const std::function<void(QString&)>& visit)
{
    // The visitor receives references and may rewrite the record in place. A path field left out
    // of this list would be skipped by both namedPaths and placed.
    SoundSettingsBlock& s = r.SoundSettings;
    for (QString* path : { &r.DataFolders.FareDir, &r.DataFolders.TapeDir, &s.RouteSetSound, &s.ResetSound,
             &s.StepSound, &s.StepSound1, &s.StepSound2, &s.StepSound3, &s.TapeSound, &s.TapeSound1,
             &s.TapeSound2, &s.TapeSound3, &r.PreviewSettings.SeiriPlgPath, &r.PanelSettings.OffPanelFile,
             &r.PanelSettings.On1PanelFile, &r.PanelSettings.On2PanelFile })
        visit(*path);
}
} // namespace

SettingsRecord record(const QString& pluginFile, const QDate& today)
{
    // Starting from the defaults means each field not set below keeps its default value.
    SettingsRecord r = SettingsRecord::defaults(today);
    r.DataFolders = { QStringLiteral("fare"), QStringLiteral("broadcast") };

    SoundSettingsBlock& s = r.SoundSettings;
    s.RouteSetSound = QStringLiteral("sounds/route-set.wav");
    s.ResetSound = QStringLiteral("sounds/key.wav"); // every key press
    s.StepSound = QStringLiteral("sounds/step.wav");
    s.StepSound1 = QStringLiteral("sounds/step.wav");
    s.StepSound2 = QStringLiteral("sounds/melody.mid");
    s.TapeSound = QStringLiteral("sounds/announce.wav");
    s.TapeSound1 = QStringLiteral("sounds/announce.wav");
    s.TapeSound2 = QStringLiteral("sounds/melody.mid");

    r.PreviewSettings.UseSeiriPrev = 1;
    r.PreviewSettings.SeiriPlgPath = pluginFile;
    r.ConsoleState.PreviewOpen = 1;
    // The console just below the panel (646 x 246 px at the top-left corner),
    // where it fits the smallest screens: (0, 270) px.
    r.ConsoleState.CtlLeft = 0;
    // Stored at fifteen units per pixel, so 270 px becomes 4050.
    r.ConsoleState.CtlTop = 270 * 15;
    return r;
}

QStringList namedPaths(const SettingsRecord& r)
{
    QStringList paths;
    // forEachPath needs a record it may modify, so the const one is copied.
    SettingsRecord copy = r;
    forEachPath(copy, [&paths](QString& path) { paths << path; });
    // Unset names are dropped and repeats kept once: step.wav is set for two sounds but listed a
    // single time.
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths;
}

SettingsRecord placed(SettingsRecord r, const QString& sampleFolder, const QString& settingsFolder, PathStyle style)
{
    // Both folders are made absolute first, so relative arguments are resolved against the current
    // directory.
    const QDir sample(QDir(sampleFolder).absolutePath());
    const QDir settings(QDir(settingsFolder).absolutePath());
    forEachPath(r, [&](QString& path) {
        // An empty name means no file; resolving it would turn it into the sample folder itself.
        if (path.isEmpty())
            return;
        // With sample folder /data/examples and settings folder /data/conf, sounds/step.wav
        // becomes /data/examples/sounds/step.wav, or ../examples/sounds/step.wav in the relative
        // style. A name that is already absolute is not joined to the sample folder.
        const QString full = QDir::cleanPath(sample.absoluteFilePath(path));
        path = style == PathStyle::Absolute ? full : settings.relativeFilePath(full);
    });
    return r;
}

} // namespace SampleSettings
