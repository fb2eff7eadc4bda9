// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SampleSettings.h"

namespace SampleSettings {

SettingsRecord record(const QString& pluginFile, const QDate& today)
{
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
    r.ConsoleState.CtlTop = 270 * 15;
    return r;
}

QStringList namedPaths(const SettingsRecord& r)
{
    const SoundSettingsBlock& s = r.SoundSettings;
    QStringList paths { r.DataFolders.FareDir, r.DataFolders.TapeDir, s.RouteSetSound, s.ResetSound,
        s.StepSound, s.StepSound1, s.StepSound2, s.StepSound3, s.TapeSound, s.TapeSound1, s.TapeSound2,
        s.TapeSound3, r.PreviewSettings.SeiriPlgPath, r.PanelSettings.OffPanelFile,
        r.PanelSettings.On1PanelFile, r.PanelSettings.On2PanelFile };
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths;
}

} // namespace SampleSettings
