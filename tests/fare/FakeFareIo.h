// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareIo.h"

#include <QStringList>

#include <array>
#include <map>

// Inputs as plain fields; every output is logged, and the cells keep what was
// written into them.
class FakeFareIo : public FareIo {
public:
    QString routeText, sectionText;
    std::array<QString, 5> routeList;
    std::array<QString, 3> sectionList;
    int lateNight = 0;
    int companyIndex = -1;
    QString fares, broadcasts;
    std::array<QString, 11> sounds;
    int dateOption = 0;
    QString fixedDate = QStringLiteral("2026/12/24");
    int preview = 0;
    QString plugin;
    bool soundAlways = true;
    int soundColumn = 0;
    bool waitSound = false;
    // The braces zero the ints; without them a std::array<int> member could start with
    // indeterminate values.
    std::array<int, 5> infoCheck{};
    std::array<int, 5> infoList{};
    bool speech = true;
    bool clockShown = false;
    QString scriptProblem; // what broadcastScriptProblem() answers
    // Stands still until a test sets it, so whatever is derived from the time is the same on each
    // run.
    QDateTime clock{QDate(2024, 5, 1), QTime(9, 5, 7)};

    // One list for different outputs, so a test can check their order against each other. Cell
    // values and control states leave no line here; they go to `cells` and `enabled`.
    QStringList log;
    // The last value of each cell written or reset; a cell never touched has no entry.
    std::map<int, QVariant> cells;
    std::map<Control, bool> enabled;
    QString stopName;
    QStringList messages;
    std::vector<Ticket> tickets;

    QString keypadRouteText() override { return routeText; }
    QString keypadSectionText() override { return sectionText; }
    // at() throws std::out_of_range for an index outside the array instead of reading past its
    // end; a negative k turns into a huge size_t and throws too. The other indexed inputs work the
    // same way.
    QString routeListItem(int k) override { return routeList.at(static_cast<size_t>(k)); }
    QString sectionListItem(int k) override { return sectionList.at(static_cast<size_t>(k)); }
    int lateNightFare() override { return lateNight; }
    int ticketCompanyIndex() override { return companyIndex; }
    QString fareFolder() override { return fares; }
    QString broadcastFolder() override { return broadcasts; }
    QString soundFile(int i) override { return sounds.at(static_cast<size_t>(i)); }
    int ticketDateOption() override { return dateOption; }
    QString fixedTicketDate() override { return fixedDate; }
    int useTicketPreview() override { return preview; }
    QString ticketPluginPath() override { return plugin; }
    bool stepSoundAlways() override { return soundAlways; }
    int stepSoundColumnIndex() override { return soundColumn; }
    bool waitForStepSound() override { return waitSound; }
    int infoDigitCheck(int i) override { return infoCheck.at(static_cast<size_t>(i)); }
    int infoDigitListIndex(int i) override { return infoList.at(static_cast<size_t>(i)); }
    bool speechAvailable() override { return speech; }

    void setCellValue(int k, const QVariant& v) override { cells[k] = v; }
    void resetCell(int k, bool lit) override
    {
        // Lit stores the text "8888", unlit an invalid QVariant, which cell() reads as "".
        cells[k] = lit ? QVariant(QStringLiteral("8888")) : QVariant();
        // Logged for cell 40 alone, so a loop over cells 1 to 40 leaves one line, "reset 1" or
        // "reset 0".
        if (k == 40)
            log << QStringLiteral("reset %1").arg(lit);
    }
    // The quotes keep an empty value visible in the log, as ''.
    void setClockValue(int i, const QVariant& v) override { log << QStringLiteral("clock %1 '%2'").arg(i).arg(v.toString()); }
    bool clockVisible() override { return clockShown; }
    void setClockRunning(bool running) override { log << QStringLiteral("timer %1").arg(running); }
    void setStopName(const QString& text) override
    {
        stopName = text;
        log << QStringLiteral("name '%1'").arg(text);
    }
    void setControlEnabled(Control c, bool on) override { enabled[c] = on; }
    void playSound(const QString& path, const QString& slot, int wait, int pause,
        const std::function<void()>& then) override
    {
        log << QStringLiteral("play %1 %2 %3 %4").arg(path, slot).arg(wait).arg(pause);
        // Runs before playSound() returns, so the follow-up's own log lines come ahead of anything
        // the caller does next. An empty function is skipped, as calling it would throw
        // std::bad_function_call.
        if (then)
            then();
    }
    void loadBroadcastScript(const QString& folder, const QString& stem) override
    {
        log << QStringLiteral("script %1 %2").arg(folder, stem);
    }
    QString broadcastScriptProblem() override { return scriptProblem; }
    void clearTicketPreview() override { log << QStringLiteral("clear preview"); }
    void drawTicket(const Ticket& t) override
    {
        tickets.push_back(t);
        log << QStringLiteral("draw ticket");
    }
    // The lamp test is over at once.
    void lampTest(int ms, std::function<void()> then) override
    {
        log << QStringLiteral("lamp test %1").arg(ms);
        // Runs inside the call, so its effects are there when lampTest() returns. `then` must hold
        // a function.
        then();
    }
    void showMessage(const QString& text) override
    {
        messages << text;
        log << QStringLiteral("message");
    }
    QDateTime now() override { return clock; }

    // The fare shown in cell k, or "" for an empty cell.
    QString cell(int k) const
    {
        // find() rather than [], which would add an entry and cannot be used in a const method.
        auto it = cells.find(k);
        return it == cells.end() ? QString() : it->second.toString();
    }
};
