// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

// Everything the fare operation reads from and does to the program around
// the console: the settings in force, the panel, sounds, the broadcast module,
// the ticket preview. Every input is read at the moment of use, never cached.
class FareEnvironment {
public:
    virtual ~FareEnvironment() = default;

    virtual int ticketCompanyIndex() = 0;     // frmCtl.Combo1 index, -1 without a selection

    // --- Inputs from the options ----------------------------------------
    virtual QString fareFolder() = 0;         // Text2(0)
    virtual QString broadcastFolder() = 0;    // Text2(1)
    virtual QString soundFile(int i) = 0;     // txtSelectSound(i), i 0..10
    virtual int ticketDateOption() = 0;       // frmOption.Option4(0..2): which one is selected
    virtual QString fixedTicketDate() = 0;    // Label10 caption, yyyy/mm/dd
    virtual int useTicketPreview() = 0;       // chkUseSeiriPrev, 0 or 1
    virtual QString ticketPluginPath() = 0;   // txtSeiriPlgDir
    virtual bool stepSoundAlways() = 0;       // Option2(0) selected (else Option2(1))
    virtual int stepSoundColumnIndex() = 0;   // frmOption.Combo1 index, -1 without a selection
    virtual bool waitForStepSound() = 0;      // Option6(0) selected (else Option6(1))
    virtual int infoDigitCheck(int i) = 0;    // Check3(i), i 0..4, 0 or 1
    virtual int infoDigitListIndex(int i) = 0; // Combo4(i) index, i 0..4, -1 without a selection

    // --- Input from the broadcast module -------------------------------
    virtual bool speechAvailable() = 0;

    // --- The panel -----------------------------------------------------
    // Degit(k).Value := v, k 0..40 (cell 0 is the hidden template).
    virtual void setCellValue(int k, const QVariant& v) = 0;
    // Degit(k).ResetDegit(lit), k 1..40.
    virtual void resetCell(int k, bool lit) = 0;
    // TimeDegit(i).Value := v, i 0..1.
    virtual void setClockValue(int i, const QVariant& v) = 0;
    virtual bool clockVisible() = 0;          // TimeDegit(0).Visible
    virtual void setClockRunning(bool running) = 0; // Timer1.Enabled
    virtual void setStopName(const QString& text) = 0; // ChimeiCtl.SetChimei

    // --- Sound, broadcast and the ticket -------------------------------
    // PlaySoundFile on slot "S1".."S4"; never reports a failure. then runs
    // once the caller may go on: at once, or with wait once the sound has
    // ended.
    virtual void playSound(const QString& path, const QString& slot, int wait, int pauseMs,
        const std::function<void()>& then = {})
        = 0;
    // LoadBroadcastScript(folder, stem); never reports a failure.
    virtual void loadBroadcastScript(const QString& folder, const QString& stem) = 0;
    // Why the script last loaded could not be ("" when it was): no file, not
    // an ordinary file, too large.
    virtual QString broadcastScriptProblem() = 0;
    // Clears picSeirikenPrev's persistent image to its background colour.
    virtual void clearTicketPreview() = 0;
    struct Ticket {
        QString pluginPath;
        QString stopName;
        QString dateText;   // mm-dd-yyyy or yyyy/mm/dd
        QString timeText;   // hh:mm:ss
        qint32 routeNumber = 0;
        qint16 ticketNumber = 0;
        qint16 stopNumber = 0;
        qint16 companyIndex = -1;
    };
    // KV4_DrawSeiriken into picSeirikenPrev, then refreshes it.
    virtual void drawTicket(const Ticket& ticket) = 0;

    // --- Messages and the clock --------------------------------------------
    // A message box with an OK button only, no icon, the application title.
    virtual void showMessage(const QString& text) = 0;
    virtual QDateTime now() = 0;
};

// All the fare operation reads and does: the console's inputs and controls
// besides its environment.
class FareIo : public FareEnvironment {
public:
    // --- Inputs from the console ---------------------------------------
    virtual QString keypadRouteText() = 0; // Label2(0), at most 5 digits
    virtual QString keypadSectionText() = 0; // Label2(2), at most 3 digits
    virtual QString routeListItem(int k) = 0; // List2(k), k 0..4; "" without a selection
    virtual QString sectionListItem(int k) = 0; // List3(k), k 0..2; "" without a selection
    virtual int lateNightFare() = 0; // Check2 "深夜料金", 0 or 1

    // --- Console controls whose state the fare operation sets ------------
    enum class Control {
        StepBack, // Command2(0) "データ戻し"
        StepForward, // Command2(1) "データ送り"
        EraseToggle, // Check1 "表示消去"
        ListFrame, // Frame1(0)
        KeypadFrame, // Frame1(1)
        SliderFrame, // Frame6
        BroadcastFrame // grpM_Tape
    };
    virtual void setControlEnabled(Control control, bool enabled) = 0;

    // The lamp test's wait: the lit cells show for ms while the console's
    // input waits (it is carried out after); then runs then.
    virtual void lampTest(int ms, std::function<void()> then) = 0;
};
