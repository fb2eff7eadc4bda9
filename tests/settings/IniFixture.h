// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's windows started as main starts them, with the settings file
// in folders of the test's own and every box caught instead of shown.
#include "platform/base/AppInfo.h"
#include "settings/SettingsRecord.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "support/WindowProbes.h"
#include "windows/AppWindows.h"
#include "windows/Backlight.h"
#include "windows/Form1.h"
#include "windows/StartUp.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The index of the input frame in front: the later sibling is drawn on top.
inline int frontFrame(const frmCtl& console)
{
    const QObjectList& siblings = probe(console).Frame1[0]->parentWidget()->children();
    return siblings.indexOf(probe(console).Frame1[0]) > siblings.indexOf(probe(console).Frame1[1]) ? 0 : 1;
}

class IniIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlIniIo::resetRecordForTesting();
        ASSERT_TRUE(appDir.isValid() && configDir.isValid());
        // Loading a settings file makes its folder the current one.
        previousFolder = QDir::currentPath();
        AppInfo::setModelNumberForTesting(QStringLiteral("FD40"));
        mdlIniIo::setFoldersForTesting(appDir.path(), configDir.path() + QStringLiteral("/FD40"));
        mdlIniIo::setMessageBoxForTesting([this](const QString& text) { messages << text; });
        Backlight::setErrorBox([this](const QString&, const QString& text) { messages << text; });
        mdlM_Tape::resetForTesting();
        mdlM_Tape::setSpeechFactory([] { return std::shared_ptr<SpeechComponent>(); });
    }

    void TearDown() override
    {
        stop();
        mdlIniIo::setFoldersForTesting({}, {});
        mdlIniIo::setMessageBoxForTesting({});
        Backlight::setErrorBox({});
        mdlM_Tape::setSpeechFactory({});
        mdlM_Tape::resetForTesting();
        QDir::setCurrent(previousFolder);
    }

    // The start-up sequence of a new run, which ends by loading the settings
    // file, and the options dialog built as it is once the windows show,
    // showing the settings in force as it does when it opens; buildOptions
    // false leaves it unbuilt (options null) as the windows first show.
    void start(bool buildOptions = true)
    {
        stop();
        mdlIniIo::resetRecordForTesting();
        panel = new Form1;
        appWindows() = { panel, nullptr, nullptr };
        StartUp::Form_Load(*panel);
        console = appWindows().console;
        options = buildOptions ? &optionsWindow() : nullptr;
        if (options)
            options->SetOptionInfo(mdlIniIo::Record());
        console->setEndProcess([this] { ++ended; });
    }

    void stop()
    {
        delete console;
        if (appWindows().options != options)
            delete appWindows().options; // built after start()
        delete options;
        delete panel;
        console = nullptr;
        options = nullptr;
        panel = nullptr;
        appWindows() = {};
    }

    QString besideExe() const { return appDir.filePath(QStringLiteral("FD40.in4")); }

    // The console's quit, answered "yes" when it asks: its result.
    bool quitAnsweringYes()
    {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Yes)->click();
        });
        return console->QueryUnload();
    }

    // Loads the file into fresh windows and saves at once: what the file
    // means to the program, as bytes.
    QByteArray loadAndSave()
    {
        start();
        mdlIniIo::SaveIni();
        return readAll(besideExe());
    }

    QString previousFolder;
    QTemporaryDir appDir;
    QTemporaryDir configDir;
    Form1* panel = nullptr;
    frmCtl* console = nullptr;
    frmOption* options = nullptr;
    QStringList messages;
    int ended = 0;
};
