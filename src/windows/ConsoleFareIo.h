// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareIo.h"

#include <functional>

struct ConsoleControls;
class Form1;
struct SettingsRecord;

// The program around the console as the fare operation sees it: the settings
// in force (mdlIniIo::Record()), the panel's cells and stop-name display
// (appWindows().panel), the console's company list and ticket preview, the
// sound player and the broadcast module. A missing window ignores what would
// be done to it.
class ConsoleFareIo : public FareEnvironment {
public:
    explicit ConsoleFareIo(ConsoleControls& console);

    int ticketCompanyIndex() override;

    QString fareFolder() override;
    QString broadcastFolder() override;
    QString soundFile(int i) override;
    int ticketDateOption() override;
    QString fixedTicketDate() override;
    int useTicketPreview() override;
    QString ticketPluginPath() override;
    bool stepSoundAlways() override;
    int stepSoundColumnIndex() override;
    bool waitForStepSound() override;
    int infoDigitCheck(int i) override;
    int infoDigitListIndex(int i) override;

    bool speechAvailable() override;

    void setCellValue(int k, const QVariant& v) override;
    void resetCell(int k, bool lit) override;
    void setClockValue(int i, const QVariant& v) override;
    bool clockVisible() override;
    void setClockRunning(bool running) override;
    void setStopName(const QString& text) override;

    void playSound(const QString& path, const QString& slot, int wait, int pauseMs,
        const std::function<void()>& then) override;
    void loadBroadcastScript(const QString& folder, const QString& stem) override;
    QString broadcastScriptProblem() override;
    void clearTicketPreview() override;
    void drawTicket(const Ticket& ticket) override;

    void showMessage(const QString& text) override;
    QDateTime now() override;

    // Seams for tests; an empty function restores the real one. A sound
    // player given instead plays nothing, and nothing waits for it.
    using MessageBox = std::function<void(const QString& text)>;
    using Clock = std::function<QDateTime()>;
    using SoundPlayer = std::function<void(const QString& path, const QString& slot, int wait, int pauseMs)>;
    void setMessageBox(MessageBox box) { message_ = std::move(box); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setSoundPlayer(SoundPlayer player) { sound_ = std::move(player); }

private:
    static const SettingsRecord& settings();
    static QString option(QStringView control);
    static bool flag(QStringView control);
    static Form1* panel();

    ConsoleControls& ui_;
    MessageBox message_;
    Clock clock_;
    SoundPlayer sound_;
};
