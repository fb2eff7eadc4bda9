// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleRemote.h"

#include "fare/DataIo.h"
#include "sound/mdlM_Tape.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Turns requests into lists of ConsoleModel commands and gives one reply for each request. The
// methods that take text check it first and answer bad input themselves; perform() then looks for
// a modal dialog, submits the commands in order and turns a refusal by the model into a bus reason
// and a message. The reply may come before the request method returns, or later, when the model
// reaches the last command. state() goes the other way and reads the model and the panel afresh at
// every call.
bool allDigits(const QString& text, int most)
{
    // The star lets an empty string pass, so an empty route or section is accepted.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    return text.size() <= most && digits.match(text).hasMatch();
}

ConsoleRemote::Refusal invalid(const QString& message)
{
    return { ConsoleBus::Refusal::InvalidArgs, message };
}

} // namespace

QVariantMap ConsoleState::toMap() const
{
    // The keys must stay the bus property names: ConsoleService::publishState() compares two of
    // these maps key by key and sends the keys that differ as changed properties.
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

ConsoleRemote::Result ConsoleRemote::modalRefusal() const
{
    using Why = ConsoleBus::Refusal;
    if (const QWidget* modal = QApplication::activeModalWidget()) {
        QString what = modal->windowTitle();
        if (const auto* box = qobject_cast<const QMessageBox*>(modal))
            what += QStringLiteral(": ") + box->text().section(u'\n', 0, 0).trimmed();
        return Refusal { Why::ModalDialog, QStringLiteral("A modal dialog is open (%1)").arg(what) };
    }
    if (!console_.isEnabled())
        return Refusal { Why::ModalDialog, QStringLiteral("A dialog has disabled the console") };
    return std::nullopt;
}

ConsoleRemote::Refusal ConsoleRemote::refusalText(
    ConsoleModel::Refusal why, ConsoleModel::Control control) const
{
    const QString name = QStringLiteral("「%1」").arg(console_.caption(control));
    switch (why) {
    case ConsoleModel::Refusal::Erased:
        return { ConsoleBus::Refusal::Erased,
            name + QStringLiteral(" is disabled while the display is erased (表示消去)") };
    case ConsoleModel::Refusal::NoSpeech:
        return { ConsoleBus::Refusal::NoSpeech,
            name + QStringLiteral(" is disabled: speech is not available") };
    case ConsoleModel::Refusal::NoScript:
        return { ConsoleBus::Refusal::NoScript,
            name + QStringLiteral(" is disabled: no broadcast script is loaded") };
    // Leaves the switch for the return below it, so a value without a case of its own would be
    // reported as NoRoute too.
    case ConsoleModel::Refusal::NoRoute:
        break;
    }
    return { ConsoleBus::Refusal::NoRoute, name + QStringLiteral(" is disabled until a route is set") };
}

// commands must not be empty: past the dialog check, the reply comes only from the last command,
// through its step or its failed submit.
void ConsoleRemote::perform(std::vector<ConsoleModel::Command> commands, Reply reply)
{
    if (const Result refused = modalRefusal())
        return reply(refused, {});
    ConsoleModel& model = console_.model();
    // Once one of them is refused, the ones after it are not carried out.
    auto refused = std::make_shared<Result>();
    for (size_t i = 0; i < commands.size(); ++i) {
        const ConsoleModel::Command command = commands[i];
        const bool last = i + 1 == commands.size();
        // A step may run after this method has returned, so it holds copies and shares one refusal
        // through the pointer. If the second of three commands is refused, its step stores the
        // reason and the third one's step sends it.
        auto step = [this, command, refused, last, reply](const ConsoleModel::Outcome& outcome) {
            if (outcome.refusal && !*refused)
                *refused = refusalText(*outcome.refusal, *ConsoleModel::controlOf(command));
            if (last)
                reply(*refused, outcome.routeSet.value_or(FareOperation::RouteSetOutcome {}));
        };
        // Later commands are checked again when their turn comes.
        if (!model.submit(command, step) && last)
            reply(Refusal { ConsoleBus::Refusal::ModalDialog, QStringLiteral("The console is busy") }, {});
    }
}

void ConsoleRemote::setRoute(const QString& route, const QString& section, Reply reply)
{
    if (!allDigits(route, KeypadEntry::kRouteDigits))
        return reply(
            invalid(QStringLiteral("The route must be at most %1 digits 0-9").arg(KeypadEntry::kRouteDigits)),
            {});
    if (!allDigits(section, KeypadEntry::kSectionDigits))
        return reply(
            invalid(
                QStringLiteral("The section must be at most %1 digits 0-9").arg(KeypadEntry::kSectionDigits)),
            {});

    using Kind = ConsoleModel::Command::Kind;
    std::vector<ConsoleModel::Command> commands;
    const bool keypad = console_.model().frameMode() == 0;
    if (keypad) {
        // Route "12" and section "3" give kKeyRoute, 1, 2, kKeySection, 3. An empty text gives its
        // key with no digits after it.
        commands.push_back({ Kind::Key, KeypadEntry::kKeyRoute });
        for (QChar c : route)
            commands.push_back({ Kind::Key, c.digitValue() });
        commands.push_back({ Kind::Key, KeypadEntry::kKeySection });
        for (QChar c : section)
            commands.push_back({ Kind::Key, c.digitValue() });
    } else {
        // Every list is set, so short input is filled with zeros: with five route digits, "12"
        // becomes "00012", and an empty text sets all its lists to 0. The length checks above keep
        // the padded text exactly as long as the loops read.
        const QString routeDigits = route.rightJustified(KeypadEntry::kRouteDigits, u'0');
        const QString sectionDigits = section.rightJustified(KeypadEntry::kSectionDigits, u'0');
        for (int k = 0; k < KeypadEntry::kRouteDigits; ++k)
            commands.push_back({ Kind::RouteDigit, k, routeDigits[k].digitValue() });
        for (int k = 0; k < KeypadEntry::kSectionDigits; ++k)
            commands.push_back({ Kind::SectionDigit, k, sectionDigits[k].digitValue() });
    }
    // The number runs opposite to frameMode(): the keypad is 0 there but 1 here, as in Frame1(1).
    ConsoleModel::Command set { Kind::RouteSet, keypad ? 1 : 0 };
    set.quiet = true;
    commands.push_back(set);
    perform(std::move(commands), std::move(reply));
}

void ConsoleRemote::step(bool forward, Reply reply)
{
    perform({ { ConsoleModel::Command::Kind::Step, forward ? 1 : 0 } }, std::move(reply));
}

void ConsoleRemote::setErase(bool on, Reply reply)
{
    // The toggles carry their value in the third field of Command, with 0 before it, while Step
    // and Backlight use the second.
    perform({ { ConsoleModel::Command::Kind::Erase, 0, on ? 1 : 0 } }, std::move(reply));
}

void ConsoleRemote::setLateNight(bool on, Reply reply)
{
    perform({ { ConsoleModel::Command::Kind::LateNight, 0, on ? 1 : 0 } }, std::move(reply));
}

void ConsoleRemote::setBacklight(const QString& name, Reply reply)
{
    const std::optional<int> state = ConsoleBus::backlightState(name);
    // Tests whether the name was known, not the value: OFF is state 0 and must pass.
    if (!state)
        return reply(invalid(QStringLiteral("The backlight is \"off\", \"on1\" or \"on2\", not \"%1\"")
                                 .arg(name.left(20))),
            {});
    perform({ { ConsoleModel::Command::Kind::Backlight, *state } }, std::move(reply));
}

void ConsoleRemote::announce(Announcement what, Reply reply)
{
    using Kind = ConsoleModel::Command::Kind;
    const Kind kind = what == Announcement::Next ? Kind::TapeNext
        : what == Announcement::Back             ? Kind::TapeBack
                                                 : Kind::TapeStop;
    perform({ { kind } }, std::move(reply));
}

ConsoleState ConsoleRemote::state() const
{
    ConsoleState s;
    const ConsoleModel& model = console_.model();
    const RouteState& route = model.fareOperation().state();
    s.route = route.RouteText;
    s.section = route.Section;
    s.stopCount = route.StopCount;
    // Until a route is in effect, stop stays 0 and the name empty. CurrentIndex counts from 0 and
    // the table's rows from 1, so index 4 gives stop 5 and the name in row 5. A stop outside the
    // table is still reported, but without a name.
    if (model.routeInEffect()) {
        s.stop = route.CurrentIndex + 1;
        if (s.stop >= 1 && s.stop <= FareTable::kRows)
            s.stopName = model.fareOperation().table().row(s.stop).StopName;
    }
    Form1* panel = appWindows().panel;
    // Without a panel the list still gets kCells entries, all empty, so cell k stays at index k -
    // 1.
    for (int k = 1; k <= Form1::kCells; ++k)
        s.cells << (panel ? panel->shownCell(k) : QString());
    s.lateNight = model.lateNight();
    s.erased = model.erased();
    s.backlight = model.backlight();
    s.speechAvailable = model.broadcast().speechAvailable();
    s.announcementIndex = model.broadcast().index();
    s.announcementCount = model.broadcast().count();
    return s;
}
