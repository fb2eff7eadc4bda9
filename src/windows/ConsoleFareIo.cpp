// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleFareIo.h"

#include "controls/ChimeiCtl_A.h"
#include "controls/M_Degit.h"
#include "platform/base/AppInfo.h"
#include "platform/base/EventPause.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/tickets/TicketPlugin.h"
#include "settings/frmOption.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "windows/AppWindows.h"
#include "windows/DigitLists.h"
#include "windows/Form1.h"
#include "windows/PreviewPane.h"
#include "windows/frmCtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {
// Connects the fare operation to the windows: it reads the console's inputs and the dialog's
// settings, and writes to the cells, clock and stop name of the panel. The dialog and panel are
// looked up again at each call, and when one is missing, reads give a default and writes do
// nothing. Sound, pause, message and time each go through a replaceable function first. This
// helper turns an index outside the array into null, so callers need a single null test for both a
// bad index and an absent control.
template <typename T, size_t N> T* at(const std::array<T*, N>& controls, int i)
{
    return i >= 0 && static_cast<size_t>(i) < N ? controls[static_cast<size_t>(i)] : nullptr;
}

bool checked(const QAbstractButton* button)
{
    return button && button->isChecked();
}
} // namespace

ConsoleFareIo::ConsoleFareIo(frmCtl& console)
    : console_(console)
{
}

// May build the dialog at this moment if the start-up left it for later, so even a plain read of a
// setting can be the first use.
frmOption* ConsoleFareIo::options()
{
    return optionsIfDue();
}
Form1* ConsoleFareIo::panel()
{
    return appWindows().panel;
}

QString ConsoleFareIo::keypadRouteText()
{
    return console_.Label2[0]->text();
}
QString ConsoleFareIo::keypadSectionText()
{
    return console_.Label2[2]->text();
}

// An index outside the array, an empty place and a list of another type give the same empty text.
QString ConsoleFareIo::routeListItem(int k)
{
    auto* list = dynamic_cast<DigitList*>(at(console_.List2, k));
    return list ? list->selectedDigit() : QString();
}

QString ConsoleFareIo::sectionListItem(int k)
{
    auto* list = dynamic_cast<DigitList*>(at(console_.List3, k));
    return list ? list->selectedDigit() : QString();
}

int ConsoleFareIo::lateNightFare()
{
    return console_.Check2->isChecked() ? 1 : 0;
}
// Qt reports -1 while nothing is selected, and that is passed on unchanged.
int ConsoleFareIo::ticketCompanyIndex()
{
    return console_.Combo1->currentIndex();
}

QString ConsoleFareIo::fareFolder()
{
    frmOption* o = options();
    return o && o->Text2[0] ? o->Text2[0]->text() : QString();
}

QString ConsoleFareIo::broadcastFolder()
{
    frmOption* o = options();
    return o && o->Text2[1] ? o->Text2[1]->text() : QString();
}

QString ConsoleFareIo::soundFile(int i)
{
    frmOption* o = options();
    QLineEdit* box = o ? at(o->txtSelectSound, i) : nullptr;
    return box ? box->text() : QString();
}

int ConsoleFareIo::ticketDateOption()
{
    frmOption* o = options();
    // No dialog counts as the first choice, 0. The value 2 covers the rest and does not test a
    // third button: with neither of the first two checked the answer is 2.
    if (!o || checked(o->Option4[0]))
        return 0;
    return checked(o->Option4[1]) ? 1 : 2;
}

QString ConsoleFareIo::fixedTicketDate()
{
    frmOption* o = options();
    if (o && o->Label10)
        return o->Label10->text();
    // Stands in when there is no label to read, in the form year/month/day with leading zeros,
    // such as 2026/01/05.
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

int ConsoleFareIo::useTicketPreview()
{
    frmOption* o = options();
    return o && checked(o->chkUseSeiriPrev) ? 1 : 0;
}

QString ConsoleFareIo::ticketPluginPath()
{
    frmOption* o = options();
    return o && o->txtSeiriPlgDir ? o->txtSeiriPlgDir->text() : QString();
}

bool ConsoleFareIo::stepSoundAlways()
{
    frmOption* o = options();
    // Without a dialog this is true while waitForStepSound() is false, so the two defaults differ
    // and should not be merged.
    return !o || checked(o->Option2[0]);
}

int ConsoleFareIo::stepSoundColumnIndex()
{
    frmOption* o = options();
    // 0 stands for a missing dialog or list; a list that exists without a selection gives -1.
    return o && o->Combo1 ? o->Combo1->currentIndex() : 0;
}

bool ConsoleFareIo::waitForStepSound()
{
    frmOption* o = options();
    return o && checked(o->Option6[0]);
}

int ConsoleFareIo::infoDigitCheck(int i)
{
    frmOption* o = options();
    // An index outside the boxes reads as unchecked, the same as an absent dialog.
    return o && checked(at(o->Check3, i)) ? 1 : 0;
}

int ConsoleFareIo::infoDigitListIndex(int i)
{
    frmOption* o = options();
    QComboBox* list = o ? at(o->Combo4, i) : nullptr;
    return list ? list->currentIndex() : 0;
}

bool ConsoleFareIo::speechAvailable()
{
    return mdlM_Tape::SpeechAvailable();
}

// A missing panel or a cell number outside the array is ignored, so callers need not test either.
void ConsoleFareIo::setCellValue(int k, const QVariant& v)
{
    Form1* p = panel();
    if (M_Degit* cell = p ? at(p->Degit, k) : nullptr)
        cell->setValue(v);
}

void ConsoleFareIo::resetCell(int k, bool lit)
{
    Form1* p = panel();
    if (M_Degit* cell = p ? at(p->Degit, k) : nullptr)
        cell->ResetDegit(lit);
}

void ConsoleFareIo::setClockValue(int i, const QVariant& v)
{
    Form1* p = panel();
    if (M_Degit* cell = p ? at(p->TimeDegit, i) : nullptr)
        cell->setValue(v);
}

bool ConsoleFareIo::clockVisible()
{
    // The cell's own visibility, whether or not the panel is on the screen.
    Form1* p = panel();
    // The first clock cell answers for the whole clock. isHidden() is used because isVisible()
    // would also be false while a parent window is not shown.
    return p && p->TimeDegit[0] && !p->TimeDegit[0]->isHidden();
}

void ConsoleFareIo::setClockRunning(bool running)
{
    Form1* p = panel();
    if (!p || !p->Timer1)
        return;
    // Starting a QTimer that already runs begins its interval anew, so repeated calls with true
    // put off the next tick.
    if (running)
        p->Timer1->start();
    else
        p->Timer1->stop();
}

void ConsoleFareIo::setStopName(const QString& text)
{
    Form1* p = panel();
    if (p && p->ChimeiCtl)
        p->ChimeiCtl->SetChimei(text);
}

// Has its own set of controls, separate from the one in the broadcast module's interface.
void ConsoleFareIo::setControlEnabled(Control control, bool enabled)
{
    QWidget* widget = nullptr;
    switch (control) {
    case Control::StepBack:
        widget = console_.Command2[0];
        break;
    case Control::StepForward:
        widget = console_.Command2[1];
        break;
    case Control::EraseToggle:
        widget = console_.Check1;
        break;
    case Control::ListFrame:
        widget = console_.Frame1[0];
        break;
    case Control::KeypadFrame:
        widget = console_.Frame1[1];
        break;
    case Control::SliderFrame:
        widget = console_.Frame6;
        break;
    case Control::BroadcastFrame:
        // The same frame that the broadcast module enables and disables, so whichever call comes
        // last decides its state.
        widget = console_.grpM_Tape;
        break;
    }
    if (widget)
        widget->setEnabled(enabled);
}

// The replacement gets the same four arguments and takes over completely; PlaySoundFile is then
// not called.
void ConsoleFareIo::playSound(const QString& path, const QString& slot, int wait, int pauseMs)
{
    if (sound_)
        sound_(path, slot, wait, pauseMs);
    else
        PlaySoundFile(path, slot, wait, pauseMs);
}

void ConsoleFareIo::loadBroadcastScript(const QString& folder, const QString& stem)
{
    mdlM_Tape::LoadBroadcastScript(folder, stem);
}

void ConsoleFareIo::clearTicketPreview()
{
    console_.picSeirikenPrev->clear();
}

void ConsoleFareIo::drawTicket(const Ticket& ticket)
{
    SeirikenPreview* preview = console_.picSeirikenPrev;
    // The plug-in call is handed the preview's own image to draw into, so there is no result to
    // copy back.
    KV4_DrawSeiriken(ticket.pluginPath, &preview->image(), ticket.stopName, ticket.dateText, ticket.timeText,
        ticket.routeNumber, ticket.ticketNumber, ticket.stopNumber, ticket.companyIndex);
    // Changing the image does not repaint the widget by itself; update() schedules that for the
    // event loop.
    preview->update();
}

void ConsoleFareIo::processEvents()
{
    // Handlers of waiting clicks and timers can run inside this call, so state may have changed
    // when it returns.
    QCoreApplication::processEvents();
}

void ConsoleFareIo::pauseBlockingInput(int ms)
{
    if (pause_)
        pause_(ms);
    else
        pauseExcludingUserInput(ms);
}

void ConsoleFareIo::showMessage(const QString& text)
{
    if (message_) {
        message_(text);
        // Returning here keeps the real box from appearing as well, which would wait for a user.
        return;
    }
    MsgBox(&console_, QMessageBox::NoIcon, AppInfo::appTitle(), text);
}

QDateTime ConsoleFareIo::now()
{
    // Callers that ask here for the time can be given a fixed one through clock_.
    return clock_ ? clock_() : QDateTime::currentDateTime();
}
