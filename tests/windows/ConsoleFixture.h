// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three windows as the program has them, with the console's seams set so
// that nothing waits, no box blocks and the process never ends.
#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "fare/DataIo.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "support/ImmediateScheduler.h"
#include "support/WindowProbes.h"
#include "windows/AppWindows.h"
#include "windows/ConsoleFareIo.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Builds the panel, the options dialog and the console anew for each test and joins them through
// the shared appWindows record. Message boxes, sounds and the end of the process are caught by
// callbacks and kept in the fixture's own lists for the test to read. A test writes a fare file
// into the temporary folder, which the settings name as the fare folder, then presses console keys
// and compares the panel's cells. Settings, tape, fare table and route state are shared by the
// whole process, so they are reset before the windows are built.
struct PlayedSound {
    QString path;
    QString slot;
    bool operator==(const PlayedSound&) const = default;
};

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mdlIniIo::resetRecordForTesting();
        mdlM_Tape::resetForTesting();
        // The factory hands back a null component, so the tests run without speech.
        mdlM_Tape::setSpeechFactory([] { return std::shared_ptr<SpeechComponent>(); });
        DataIo::ClearFareTable(DataIo::fareTable());
        DataIo::routeState() = {};

        panel = std::make_unique<Form1>();
        options = std::make_unique<frmOption>();
        // The console slot stays null until the console has been built, because the other two
        // windows must already be registered when its constructor runs.
        appWindows() = { panel.get(), nullptr, options.get() };
        console = std::make_unique<frmCtl>();
        appWindows().console = console.get();

        ConsoleFareIo& io = console->fareIo();
        // The callbacks hold this fixture's address, so the console must not outlive it; TearDown
        // destroys the console while the lists still exist.
        io.setMessageBox([this](const QString& text) { messages.push_back(text); });
        io.setSoundPlayer([this](const QString& path, const QString& slot, int, int) {
            sounds.push_back({ path, slot });
        });
        console->setEndProcess([this] { ++ended; });

        SettingsRecord& settings = mdlIniIo::Record();
        // The same folder that writeRoute writes to.
        settings.DataFolders.FareDir = dir.path();
        settings.SoundSettings.RouteSetSound = QStringLiteral("route.wav");
        settings.SoundSettings.ResetSound = QStringLiteral("key.wav");
    }

    void TearDown() override
    {
        // The shared pointers are cleared before the windows go, so nothing can reach a destroyed
        // window through them. The windows then go in the reverse of the order in which they were
        // built.
        appWindows() = {};
        console.reset();
        options.reset();
        panel.reset();
        mdlM_Tape::resetForTesting();
        mdlM_Tape::setSpeechFactory({});
        mdlIniIo::resetRecordForTesting();
    }

    // A route of stops 1..count: ticket number n, Data(k) = 10 n + k.
    static std::vector<FareRow> route(int count)
    {
        std::vector<FareRow> rows(static_cast<size_t>(count));
        for (int n = 1; n <= count; ++n) {
            FareRow& row = rows[static_cast<size_t>(n - 1)];
            row.StopName = QStringLiteral("停留所%1").arg(n);
            row.TicketNumber = static_cast<qint16>(n);
            // Each value tells its row and column while columns stay few: row 3, column 7 holds
            // 37. The sum is stored in 16 bits, so count has to stay small.
            for (int k = 1; k <= FareRow::kDataColumns; ++k)
                row.Data(k) = static_cast<qint16>(10 * n + k);
        }
        return rows;
    }

    void writeRoute(int stem, int count)
    {
        // Stem 12 gives 12.hy3. A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(DataIo::writeFareFile(dir.filePath(QStringLiteral("%1.hy3").arg(stem)), route(count)));
    }

    void press(std::initializer_list<int> keys)
    {
        for (int key : keys)
            console->CommandButton1_Click(key);
    }

    // k goes in unshifted, so cell numbers and the columns of Data(k) match.
    QVariant cell(int k) const { return probe(*panel).Degit[static_cast<size_t>(k)]->Value(); }

    // Cells first..40 show the fares of row n.
    void expectFaresOf(int n, int first) const
    {
        // With n = 3, cell 40 must show 70. Cells before first aren't looked at.
        for (int k = first; k <= 40; ++k)
            EXPECT_EQ(cell(k).toInt(), 10 * n + k) << "cell " << k;
    }

    QTemporaryDir dir;
    // The lamp test is over when the route set returns; its delays are kept.
    ImmediateScheduler scheduler;
    // Bound to the scheduler's own list, so it has to be declared after the scheduler.
    std::vector<int>& pauses = scheduler.delays;
    std::unique_ptr<Form1> panel;
    std::unique_ptr<frmOption> options;
    std::unique_ptr<frmCtl> console;
    std::vector<QString> messages;
    std::vector<PlayedSound> sounds;
    int ended = 0;
};
