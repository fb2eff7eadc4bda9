// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: its bytes both ways, and the whole load and save through
// the real windows, which run once at start-up and once at quit. Goal: both
// together well under 100 ms, so that neither start nor quit waits on them.
#include "platform/base/AppInfo.h"
#include "settings/SampleSettings.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/StartUp.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
SettingsRecord busyRecord()
{
    SettingsRecord r = SampleSettings::record();
    r.DataFolders.FareDir = QStringLiteral("D:\\運賃データ\\室蘭港資料館線\\");
    r.PanelSettings.OffPanelFile = QStringLiteral("D:\\パネル画像\\バックライトOFF.bmp");
    return r;
}
} // namespace

static void BM_SerializeSettings(benchmark::State& s)
{
    const SettingsRecord r = busyRecord();
    for (auto _ : s)
        benchmark::DoNotOptimize(serializeSettings(r));
}
BENCHMARK(BM_SerializeSettings);

static void BM_ParseSettings(benchmark::State& s)
{
    const QByteArray bytes = serializeSettings(busyRecord());
    for (auto _ : s)
        benchmark::DoNotOptimize(parseSettings(bytes));
}
BENCHMARK(BM_ParseSettings);

// LoadIni and SaveIni on the started windows; the sample's plugin is looked
// for in the current folder and missing, as a renamed plugin would be.
static void BM_LoadAndSaveIni(benchmark::State& s)
{
    QTemporaryDir dir;
    AppInfo::setModelNumberForTesting(QStringLiteral("FD40"));
    mdlIniIo::setFoldersForTesting(dir.path(), dir.filePath(QStringLiteral("config")));
    mdlIniIo::setMessageBoxForTesting([](const QString&) {});
    mdlM_Tape::setSpeechFactory([] { return std::shared_ptr<SpeechComponent>(); });
    auto* panel = new Form1;
    appWindows() = { panel, nullptr, nullptr };
    StartUp::Form_Load(*panel);
    QFile file(dir.filePath(QStringLiteral("FD40.in4")));
    file.open(QIODevice::WriteOnly);
    file.write(serializeSettings(busyRecord()));
    file.close();
    // A loaded file's folder becomes the current one, and this one goes.
    const QString started = QDir::currentPath();
    for (auto _ : s) {
        mdlIniIo::LoadIni();
        mdlIniIo::SaveIni();
    }
    QDir::setCurrent(started);
    delete appWindows().console;
    delete appWindows().options;
    delete panel;
    appWindows() = {};
    mdlIniIo::setFoldersForTesting({}, {});
}
BENCHMARK(BM_LoadAndSaveIni)->Unit(benchmark::kMillisecond);
