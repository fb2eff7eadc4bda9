// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleFareIo.h"

#include "platform/base/AppInfo.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/tickets/TicketPlugin.h"
#include "settings/OptionFields.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "windows/AppWindows.h"
#include "windows/ConsoleControls.h"
#include "windows/Form1.h"
#include "windows/PreviewPane.h"

#include <QComboBox>

using OptionFields::indexed;

// Answers the fare operation's questions and carries out its orders on the panel, the sound
// player, the broadcast module and the ticket preview. Options pass through option() and flag(),
// which look a control's name up in the record fetched anew at each call, so no setting is cached
// here. Panel calls likewise fetch the window each time and do nothing while it is null. Sounds,
// messages and the time go to a replacement function when one is set, otherwise to the real
// player, message box or system clock.
ConsoleFareIo::ConsoleFareIo(ConsoleControls& console)
    : ui_(console)
{
}

const SettingsRecord& ConsoleFareIo::settings()
{
    return mdlIniIo::Record();
}

QString ConsoleFareIo::option(QStringView control)
{
    return OptionFields::text(settings(), control);
}

bool ConsoleFareIo::flag(QStringView control)
{
    // Any non-zero number counts as set, so a stored 1 and a stored -1 both read as true.
    return OptionFields::number(settings(), control) != 0;
}
Form1* ConsoleFareIo::panel()
{
    return appWindows().panel;
}

int ConsoleFareIo::ticketCompanyIndex()
{
    // Read from the box itself, not from the settings, so it is -1 while nothing is selected. The
    // "Combo1" of stepSoundColumnIndex() comes from the settings record instead.
    return ui_.Combo1->currentIndex();
}

// The options are read from the settings in force by the names of the
// controls that show them.
QString ConsoleFareIo::fareFolder()
{
    return option(u"Text2(0)");
}

QString ConsoleFareIo::broadcastFolder()
{
    return option(u"Text2(1)");
}

QString ConsoleFareIo::soundFile(int i)
{
    return option(indexed("txtSelectSound", i));
}

int ConsoleFareIo::ticketDateOption()
{
    // The first option wins if both are set, and 2 stands for neither being set: no third option
    // is looked up.
    if (flag(u"Option4(0)"))
        return 0;
    return flag(u"Option4(1)") ? 1 : 2;
}

QString ConsoleFareIo::fixedTicketDate()
{
    return option(u"Label10");
}

int ConsoleFareIo::useTicketPreview()
{
    return flag(u"chkUseSeiriPrev") ? 1 : 0;
}

QString ConsoleFareIo::ticketPluginPath()
{
    return option(u"txtSeiriPlgDir");
}

bool ConsoleFareIo::stepSoundAlways()
{
    return flag(u"Option2(0)");
}

int ConsoleFareIo::stepSoundColumnIndex()
{
    return OptionFields::number(settings(), u"Combo1");
}

bool ConsoleFareIo::waitForStepSound()
{
    return flag(u"Option6(0)");
}

int ConsoleFareIo::infoDigitCheck(int i)
{
    return flag(indexed("Check3", i)) ? 1 : 0;
}

int ConsoleFareIo::infoDigitListIndex(int i)
{
    return OptionFields::number(settings(), indexed("Combo4", i));
}

bool ConsoleFareIo::speechAvailable()
{
    return mdlM_Tape::SpeechAvailable();
}

void ConsoleFareIo::setCellValue(int k, const QVariant& v)
{
    if (Form1* p = panel())
        p->setCellValue(k, v);
}

void ConsoleFareIo::resetCell(int k, bool lit)
{
    if (Form1* p = panel())
        p->resetCell(k, lit);
}

void ConsoleFareIo::setClockValue(int i, const QVariant& v)
{
    if (Form1* p = panel())
        p->setClockValue(i, v);
}

bool ConsoleFareIo::clockVisible()
{
    Form1* p = panel();
    // Without a panel the clock counts as hidden.
    return p && p->clockVisible();
}

void ConsoleFareIo::setClockRunning(bool running)
{
    if (Form1* p = panel())
        p->setClockRunning(running);
}

void ConsoleFareIo::setStopName(const QString& text)
{
    if (Form1* p = panel())
        p->setStopName(text);
}

void ConsoleFareIo::playSound(
    const QString& path, const QString& slot, int wait, int pauseMs, const std::function<void()>& then)
{
    if (!sound_)
        return PlaySoundFile(path, slot, wait, pauseMs, then);
    // The replacement is not handed the continuation, so it runs here, before playSound() returns.
    // An empty one must be skipped, because calling an empty std::function throws.
    sound_(path, slot, wait, pauseMs);
    if (then)
        then();
}

void ConsoleFareIo::loadBroadcastScript(const QString& folder, const QString& stem)
{
    mdlM_Tape::LoadBroadcastScript(folder, stem);
}

QString ConsoleFareIo::broadcastScriptProblem()
{
    return mdlM_Tape::ScriptProblem();
}

void ConsoleFareIo::clearTicketPreview()
{
    ui_.picSeirikenPrev->clear();
}

void ConsoleFareIo::drawTicket(const Ticket& ticket)
{
    SeirikenPreview* preview = ui_.picSeirikenPrev;
    QString shown;
    // Works directly on the preview's own image, so the widget has to be told to repaint
    // afterwards. The text for the preview comes back through the last argument and stays empty if
    // nothing is written to it.
    KV4_DrawSeiriken(ticket.pluginPath, &preview->image(), ticket.stopName, ticket.dateText, ticket.timeText,
        ticket.routeNumber, ticket.ticketNumber, ticket.stopNumber, ticket.companyIndex, &shown);
    preview->setTicketText(shown);
    preview->update();
}

void ConsoleFareIo::showMessage(const QString& text)
{
    // A replacement gets the text alone, without the title, and no box opens.
    if (message_) {
        message_(text);
        return;
    }
    MsgBox(ui_.console, QMessageBox::NoIcon, AppInfo::appTitle(), text);
}

QDateTime ConsoleFareIo::now()
{
    return clock_ ? clock_() : QDateTime::currentDateTime();
}
