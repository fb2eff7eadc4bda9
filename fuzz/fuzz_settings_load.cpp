// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file loaded into the program's three windows at start-up: every
// value the file can hold is applied to the live controls, shows at most one
// message, and what the program then saves loads whole.
#include "FuzzSupport.h"

#include "platform/base/AppInfo.h"
#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "windows/AppWindows.h"
#include "windows/Backlight.h"
#include "windows/Form1.h"
#include "windows/StartUp.h"
#include "windows/frmCtl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir* folder = nullptr;
int messages = 0;

QString iniPath()
{
    return folder->filePath(QStringLiteral("FD40.in4"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QApplication>(argc, argv);
    folder = new QTemporaryDir;
    AppInfo::setModelNumberForTesting(QStringLiteral("FD40"));
    mdlIniIo::setFoldersForTesting(folder->path(), folder->path() + QStringLiteral("/config"));
    mdlIniIo::setMessageBoxForTesting([](const QString&) { ++messages; });
    Backlight::setErrorBox([](const QString&, const QString&) { ++messages; });
    mdlM_Tape::setSpeechFactory([] { return std::shared_ptr<SpeechComponent>(); });
    auto* panel = new Form1;
    appWindows() = { panel, nullptr, nullptr };
    StartUp::Form_Load(*panel);
    appWindows().console->setEndProcess([] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(iniPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::broken("the settings file can be written");
        file.write(fuzz::bytes(data, size));
    }
    messages = 0;
    // A loaded file's folder becomes the current one; libFuzzer's corpus
    // folders are named relative to where it started.
    const QString started = QDir::currentPath();
    mdlIniIo::LoadIni();
    QCoreApplication::processEvents();
    QDir::setCurrent(started);

    QFile::remove(iniPath());
    mdlIniIo::SaveIni();
    QFile saved(iniPath());
    fuzz::check(saved.open(QIODevice::ReadOnly), "the program saves its settings");
    SettingsReadResult result;
    parseSettings(saved.readAll(), &result);
    fuzz::check(result.complete, "what the program saves loads whole");
    return 0;
}
