// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleRemote.h"

#include "controls/M_Degit.h"
#include "fare/DataIo.h"
#include "sound/mdlM_Tape.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/Keypad.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {
// Turns requests from another program into clicks on the console's own buttons and list rows, and
// reads the visible state back into a ConsoleState. A request checks its arguments where it has
// free text, then asks refusalFor whether a user could press the control now, and only then
// clicks. No copy of the state is kept here: state() gathers it afresh from the controls, the fare
// operation, the panel's cells and mdlM_Tape. A result without a value means the controls were
// pressed, not that the action behind them succeeded.
constexpr int kCells = 40;

// An empty text passes, since the pattern allows zero digits; the length test runs first, so an
// overlong text never reaches the pattern. Digits of other scripts are refused, although
// QChar::digitValue would convert them.
bool allDigits(const QString& text, int most)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    return text.size() <= most && digits.match(text).hasMatch();
}

ConsoleRemote::Refusal invalid(const QString& message)
{
    return { ConsoleBus::Refusal::InvalidArgs, message };
}

// The caption a user reads on the control.
QString captionOf(const QWidget& control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return control.objectName();
}

// The list's row of digit (its items are "0".."9" in order).
void selectDigit(QListWidget& list, QChar digit)
{
    const int row = digit.digitValue();
    // A row can be current without being selected, so both are tested. A list already on the digit
    // is left alone and sends no needless selection signals.
    if (list.currentRow() != row || !list.item(row)->isSelected())
        list.setCurrentRow(row);
}
} // namespace

// ConsoleService::publishState compares two of these maps key by key, so a field added to
// ConsoleState has to be added here too, or its change is missing from the list of changed
// properties.
QVariantMap ConsoleState::toMap() const
{
    return {
        { QStringLiteral("Route"), route },
        { QStringLiteral("Section"), section },
        { QStringLiteral("Stop"), stop },
        { QStringLiteral("StopCount"), stopCount },
        { QStringLiteral("StopName"), stopName },
        { QStringLiteral("Cells"), cells },
        { QStringLiteral("LateNight"), lateNight },
        { QStringLiteral("Erased"), erased },
        { QStringLiteral("Backlight"), ConsoleBus::backlightName(backlight) },
        { QStringLiteral("SpeechAvailable"), speechAvailable },
        { QStringLiteral("AnnouncementIndex"), announcementIndex },
        { QStringLiteral("AnnouncementCount"), announcementCount },
    };
}

ConsoleRemote::ConsoleRemote(frmCtl& console)
    : console_(console)
{
}

// The order of the tests decides which reason the caller hears. isEnabled() is also false when a
// parent is disabled, so the dialog cases must come before the control's own, or a disabled
// console would be reported as a missing route.
ConsoleRemote::Result ConsoleRemote::refusalFor(const QWidget& control) const
{
    using Why = ConsoleBus::Refusal;
    // click() from code is not held back by a modal dialog as mouse and keyboard are, so this test
    // has to do it.
    if (const QWidget* modal = QApplication::activeModalWidget()) {
        QString what = modal->windowTitle();
        // A message box adds the first line of its text to the window title; later lines are
        // dropped to keep the reply short.
        if (const auto* box = qobject_cast<const QMessageBox*>(modal))
            what += QStringLiteral(": ") + box->text().section(u'\n', 0, 0).trimmed();
        return Refusal { Why::ModalDialog, QStringLiteral("A modal dialog is open (%1)").arg(what) };
    }
    if (!console_.isEnabled())
        return Refusal { Why::ModalDialog, QStringLiteral("A dialog has disabled the console") };
    if (control.isEnabled())
        return std::nullopt;

    const QString name = QStringLiteral("「%1」").arg(captionOf(control));
    // From here on the control is known to be disabled, and the reason is inferred from other
    // state. A new cause for disabling a control needs its own branch, or it ends up as NoRoute at
    // the bottom.
    if (console_.Check1->isChecked())
        return Refusal { Why::Erased, name + QStringLiteral(" is disabled while the display is erased (表示消去)") };
    if (console_.grpM_Tape->isAncestorOf(&control)) {
        if (!mdlM_Tape::SpeechAvailable())
            return Refusal { Why::NoSpeech, name + QStringLiteral(" is disabled: speech is not available") };
        return Refusal { Why::NoScript, name + QStringLiteral(" is disabled: no broadcast script is loaded") };
    }
    return Refusal { Why::NoRoute, name + QStringLiteral(" is disabled until a route is set") };
}

ConsoleRemote::Result ConsoleRemote::press(QAbstractButton& button)
{
    if (Result refused = refusalFor(button))
        return refused;
    // The slots connected directly to the button run inside click(), so their work is done when
    // this returns.
    button.click();
    return std::nullopt;
}

// The refusal is tested before the present position, so a disabled toggle is refused even if it
// already is as asked.
ConsoleRemote::Result ConsoleRemote::pressTo(QAbstractButton& toggle, bool checked)
{
    if (Result refused = refusalFor(toggle))
        return refused;
    // A toggle that already is as asked is left alone.
    if (toggle.isChecked() != checked)
        toggle.click();
    return std::nullopt;
}

ConsoleRemote::Result ConsoleRemote::setRoute(
    const QString& route, const QString& section, const FareOperation::RouteSetObserver& outcome)
{
    if (!allDigits(route, KeypadEntry::kRouteDigits))
        return invalid(QStringLiteral("The route must be at most %1 digits 0-9").arg(KeypadEntry::kRouteDigits));
    if (!allDigits(section, KeypadEntry::kSectionDigits))
        return invalid(
            QStringLiteral("The section must be at most %1 digits 0-9").arg(KeypadEntry::kSectionDigits));

    // The reset button belongs to the entry mode in front: index 1 with the keypad, 0 with the
    // lists. It is tested before anything is entered, so a refused request leaves the user's
    // half-typed digits as they were.
    const bool keypad = console_.FrameMode == 0;
    QPushButton& reset = *console_.Command1[keypad ? 1 : 0];
    if (Result refused = refusalFor(reset))
        return refused;

    if (keypad) {
        // A key's index is its value, so a digit can be passed on directly as the key to press.
        const auto key = [this](int i) { console_.CommandButton1[static_cast<size_t>(i)]->click(); };
        key(KeypadEntry::kKeyRoute);
        for (QChar c : route)
            key(c.digitValue());
        key(KeypadEntry::kKeySection);
        for (QChar c : section)
            key(c.digitValue());
    } else {
        // Each list holds one digit place, so short input is filled with zeros on the left: with
        // five route lists "123" selects 0, 0, 1, 2, 3. An empty text selects zero in every list.
        const QString routeDigits = route.rightJustified(KeypadEntry::kRouteDigits, u'0');
        const QString sectionDigits = section.rightJustified(KeypadEntry::kSectionDigits, u'0');
        for (int k = 0; k < KeypadEntry::kRouteDigits; ++k)
            selectDigit(*console_.List2[static_cast<size_t>(k)], routeDigits[k]);
        for (int k = 0; k < KeypadEntry::kSectionDigits; ++k)
            selectDigit(*console_.List3[static_cast<size_t>(k)], sectionDigits[k]);
    }

    FareOperation& operation = console_.fareOperation();
    // The observer is installed only round this one click. The caller's outcome may refer to its
    // local variables, as ConsoleService::SetRoute's does, so it must be gone before this function
    // returns; it also keeps a later reset by hand from reporting here.
    operation.setRouteSetObserver(outcome);
    reset.click();
    operation.setRouteSetObserver({});
    return std::nullopt;
}

ConsoleRemote::Result ConsoleRemote::step(bool forward)
{
    return press(*console_.Command2[forward ? 1 : 0]);
}

ConsoleRemote::Result ConsoleRemote::setErase(bool on)
{
    return pressTo(*console_.Check1, on);
}

ConsoleRemote::Result ConsoleRemote::setLateNight(bool on)
{
    return pressTo(*console_.Check2, on);
}

// The state number doubles as the index into Option4: 0 OFF, 1 ON1, 2 ON2. An unknown name is
// quoted in the message with at most 20 characters.
ConsoleRemote::Result ConsoleRemote::setBacklight(const QString& name)
{
    const std::optional<int> state = ConsoleBus::backlightState(name);
    if (!state)
        return invalid(QStringLiteral("The backlight is \"off\", \"on1\" or \"on2\", not \"%1\"").arg(name.left(20)));
    return pressTo(*console_.Option4[static_cast<size_t>(*state)], true);
}

ConsoleRemote::Result ConsoleRemote::announce(Announcement what)
{
    switch (what) {
    case Announcement::Next:
        return press(*console_.cmdTapeNext);
    case Announcement::Back:
        return press(*console_.cmdTapeBack);
    case Announcement::Stop:
        break;
    }
    return press(*console_.cmdTapeStop);
}

ConsoleState ConsoleRemote::state() const
{
    ConsoleState s;
    const RouteState& route = console_.fareOperation().state();
    s.route = route.RouteText;
    s.section = route.Section;
    s.stopCount = route.StopCount;
    // The erase toggle is enabled by the first route set that succeeds.
    if (console_.Check1->isEnabledTo(&console_)) {
        // CurrentIndex counts from 0, the reported stop from 1. The test above ignores the
        // console's own disabled state, so a dialog that disables the console does not make the
        // stop fall back to 0.
        s.stop = route.CurrentIndex + 1;
        // The row number is checked against the table before it is looked up; outside it the name
        // stays empty.
        if (s.stop >= 1 && s.stop <= FareTable::kRows)
            s.stopName = console_.fareOperation().table().row(s.stop).StopName;
    }
    Form1* panel = appWindows().panel;
    // Degit is used from index 1, so cell 1 becomes the first entry. Without a panel or a cell an
    // empty string is added, which keeps the list at 40 entries and the positions fixed. A cell of
    // three places showing "12" gives " 12".
    for (int k = 1; k <= kCells; ++k) {
        const M_Degit* cell = panel ? panel->Degit[static_cast<size_t>(k)] : nullptr;
        s.cells << (cell ? cell->shownText().rightJustified(cell->Keta(), u' ') : QString());
    }
    s.lateNight = console_.Check2->isChecked();
    s.erased = console_.Check1->isChecked();
    s.backlight = console_.backlightState();
    s.speechAvailable = mdlM_Tape::SpeechAvailable();
    s.announcementIndex = mdlM_Tape::GetBroadcastIndex();
    s.announcementCount = mdlM_Tape::GetEntryCount();
    return s;
}
