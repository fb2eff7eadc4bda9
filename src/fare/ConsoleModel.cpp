// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/ConsoleModel.h"

#include "fare/DataIo.h"
#include "platform/base/Scheduler.h"

#include <QPointer>

// The field persists between presses, so a digit goes wherever the last field key pointed. Keys
// 10, 4, 2, 11, 7 leave route "42" and section "7". A fresh entry has field 0, so digits typed
// before any field key land in the section.
void pressKeypadKey(KeypadEntry& entry, int key)
{
    if (key == KeypadEntry::kKeyRoute) {
        entry.field = -1;
        entry.route.clear();
    } else if (key == KeypadEntry::kKeySection) {
        entry.field = 0;
        entry.section.clear();
    } else if (key >= 0 && key <= 9) {
        const bool route = entry.field != 0;
        QString& target = route ? entry.route : entry.section;
        const int limit = route ? KeypadEntry::kRouteDigits : KeypadEntry::kSectionDigits;
        // A full field drops further digits instead of shifting: after five route digits a sixth
        // changes nothing until the route key clears the text.
        if (target.size() < limit)
            target += QChar(u'0' + key);
    }
}

namespace {
using Control = ConsoleModel::Control;

// The enumerator's position is its slot in enabled_, which has ten slots for the ten controls; a
// control added to the enum needs the array enlarged with it.
constexpr size_t at(Control c)
{
    return static_cast<size_t>(c);
}

// Turns a list's -1 for no selection into an empty string, so the fare operation reads an unset
// list as empty text; 7 gives "7".
QString digitText(int digit)
{
    return digit >= 0 && digit <= 9 ? QString(QChar(u'0' + digit)) : QString();
}
} // namespace

// The fare operation's view: the environment, with the console's inputs and
// controls answered by the model.
class ConsoleModel::Io : public FareIo {
public:
    // Runs while the model is still being constructed, so it may only bind references.
    // environment_ is already bound by then because it is declared before io_.
    explicit Io(ConsoleModel& model)
        : m_(model)
        , e_(model.environment_)
    {
    }

    QString keypadRouteText() override { return m_.keypad_.route; }
    QString keypadSectionText() override { return m_.keypad_.section; }
    QString routeListItem(int k) override { return digitText(m_.routeDigit(k)); }
    QString sectionListItem(int k) override { return digitText(m_.sectionDigit(k)); }
    int lateNightFare() override { return m_.lateNight_ ? 1 : 0; }

    // Routes the operation's enabling into the model's flags, so views learn of it through
    // changed().
    void setControlEnabled(FareIo::Control control, bool enabled) override
    {
        switch (control) {
        case FareIo::Control::StepBack:
            return m_.setEnabled(ConsoleModel::Control::StepBack, enabled);
        case FareIo::Control::StepForward:
            return m_.setEnabled(ConsoleModel::Control::StepForward, enabled);
        case FareIo::Control::EraseToggle:
            return m_.setEnabled(ConsoleModel::Control::Erase, enabled);
        // Both input frames share the one Input flag, so if the operation sets them differently
        // the later call decides for both.
        case FareIo::Control::ListFrame:
        case FareIo::Control::KeypadFrame:
            return m_.setEnabled(ConsoleModel::Control::Input, enabled);
        case FareIo::Control::SliderFrame:
            return m_.setEnabled(ConsoleModel::Control::Sliders, enabled);
        case FareIo::Control::BroadcastFrame:
            return m_.setEnabled(ConsoleModel::Control::Broadcast, enabled);
        }
    }

    void lampTest(int ms, std::function<void()> then) override { m_.lampTest(ms, std::move(then)); }

    void playSound(const QString& path, const QString& slot, int wait, int pauseMs,
        const std::function<void()>& then) override
    {
        e_.playSound(path, slot, wait, pauseMs, then);
    }

    int ticketCompanyIndex() override { return e_.ticketCompanyIndex(); }
    QString fareFolder() override { return e_.fareFolder(); }
    QString broadcastFolder() override { return e_.broadcastFolder(); }
    QString soundFile(int i) override { return e_.soundFile(i); }
    int ticketDateOption() override { return e_.ticketDateOption(); }
    QString fixedTicketDate() override { return e_.fixedTicketDate(); }
    int useTicketPreview() override { return e_.useTicketPreview(); }
    QString ticketPluginPath() override { return e_.ticketPluginPath(); }
    bool stepSoundAlways() override { return e_.stepSoundAlways(); }
    int stepSoundColumnIndex() override { return e_.stepSoundColumnIndex(); }
    bool waitForStepSound() override { return e_.waitForStepSound(); }
    int infoDigitCheck(int i) override { return e_.infoDigitCheck(i); }
    int infoDigitListIndex(int i) override { return e_.infoDigitListIndex(i); }
    bool speechAvailable() override { return e_.speechAvailable(); }
    void setCellValue(int k, const QVariant& v) override { e_.setCellValue(k, v); }
    void resetCell(int k, bool lit) override { e_.resetCell(k, lit); }
    void setClockValue(int i, const QVariant& v) override { e_.setClockValue(i, v); }
    bool clockVisible() override { return e_.clockVisible(); }
    void setClockRunning(bool running) override { e_.setClockRunning(running); }
    void setStopName(const QString& text) override { e_.setStopName(text); }
    void loadBroadcastScript(const QString& folder, const QString& stem) override
    {
        e_.loadBroadcastScript(folder, stem);
    }
    QString broadcastScriptProblem() override { return e_.broadcastScriptProblem(); }
    void clearTicketPreview() override { e_.clearTicketPreview(); }
    void drawTicket(const Ticket& ticket) override { e_.drawTicket(ticket); }
    void showMessage(const QString& text) override
    {
        // The text is dropped here, so a quiet route set reports through its reply alone.
        if (!quiet)
            e_.showMessage(text);
    }
    QDateTime now() override { return e_.now(); }

    // While a route set's outcome goes to a caller instead of a box.
    bool quiet = false;

private:
    ConsoleModel& m_;
    FareEnvironment& e_;
};

// Member order matters: operation_ is handed *io_, so io_ has to be declared before it.
// Destruction runs in reverse, which keeps io_ alive until operation_ is gone.
ConsoleModel::ConsoleModel(FareEnvironment& environment, Broadcast& broadcast, QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , broadcast_(broadcast)
    , io_(std::make_unique<Io>(*this))
    , operation_(*io_)
    , broadcastCaption_(QStringLiteral("音合使用不可"))
{
    // The digit arrays have no initializer of their own, and -1 rather than 0 has to mean no
    // selection, since 0 is a digit that can be chosen.
    routeDigits_.fill(-1);
    sectionDigits_.fill(-1);
    // As designed: the input frames and the sliders usable, the rest not
    // before a route set and the speech component.
    enabled_[at(Control::Input)] = true;
    enabled_[at(Control::Sliders)] = true;
}

// Defined here because destroying the unique_ptr needs the complete Io, which the header only
// declares.
ConsoleModel::~ConsoleModel() = default;

int ConsoleModel::routeDigit(int k) const
{
    // An index outside the list reads as no selection, so callers need no range check of their
    // own.
    return k >= 0 && k < KeypadEntry::kRouteDigits ? routeDigits_[size_t(k)] : -1;
}

int ConsoleModel::sectionDigit(int k) const
{
    return k >= 0 && k < KeypadEntry::kSectionDigits ? sectionDigits_[size_t(k)] : -1;
}

bool ConsoleModel::enabled(Control control) const
{
    return enabled_[at(control)];
}

// A tape button keeps its own flag while the broadcast frame is off: with TapeNext true and
// Broadcast false it is unusable, and it becomes usable again as soon as the frame is enabled.
bool ConsoleModel::usable(Control control) const
{
    switch (control) {
    case Control::TapeNext:
    case Control::TapeBack:
    case Control::TapeStop:
    case Control::TapeSet:
        return enabled(Control::Broadcast) && enabled(control);
    default:
        return enabled(control);
    }
}

// Reasons are ranked. Usability is tested first, so a control still enabled during a display erase
// is not refused; only for an unusable one does the erase outrank the route and broadcast reasons.
std::optional<ConsoleModel::Refusal> ConsoleModel::refusal(Control control) const
{
    if (usable(control))
        return std::nullopt;
    if (erased_)
        return Refusal::Erased;
    switch (control) {
    case Control::Broadcast:
    case Control::TapeNext:
    case Control::TapeBack:
    case Control::TapeStop:
    case Control::TapeSet:
        // With speech available, a missing script is the answer for the frame and its buttons
        // alike, even if just the button's own flag is off.
        return broadcast_.speechAvailable() ? Refusal::NoScript : Refusal::NoSpeech;
    default:
        return Refusal::NoRoute;
    }
}

// Commands mapped to nothing, as the backlight is, skip the refusal check in carryOut and work in
// any state.
std::optional<Control> ConsoleModel::controlOf(const Command& command)
{
    using K = Command::Kind;
    switch (command.kind) {
    case K::Key:
    case K::RouteDigit:
    case K::SectionDigit:
    case K::RouteSet:
    case K::FrameMode: // the frames are there only while the input is enabled
        return Control::Input;
    case K::Step:
        // Any index other than 0 counts as forward.
        return command.index == 0 ? Control::StepBack : Control::StepForward;
    case K::Erase:
        return Control::Erase;
    case K::LateNight:
        return Control::Sliders;
    case K::TapeNext:
        return Control::TapeNext;
    case K::TapeBack:
        return Control::TapeBack;
    case K::TapeStop:
        return Control::TapeStop;
    case K::TapeSet:
        return Control::TapeSet;
    case K::Backlight:
        break;
    }
    return std::nullopt;
}

// Writes the state directly, outside the command queue. A stored mode other than 1 falls back to
// 0, the keypad in front.
void ConsoleModel::restore(int frameMode, bool lateNight)
{
    frameMode_ = frameMode == 1 ? 1 : 0;
    lateNight_ = lateNight;
    emit changed();
}

void ConsoleModel::setEnabled(Control control, bool on)
{
    // Signals only on a real change, so repeating a state costs the views no redraw.
    if (enabled_[at(control)] == on)
        return;
    enabled_[at(control)] = on;
    emit changed();
}

void ConsoleModel::setBroadcastCaption(const QString& caption)
{
    if (broadcastCaption_ == caption)
        return;
    broadcastCaption_ = caption;
    emit changed();
}

void ConsoleModel::lampTest(int ms, std::function<void()> then)
{
    phase_ = Phase::LampTest;
    Scheduler::current().after(ms, this, [this, then = std::move(then)] {
        // Idle is set before the continuation runs; if that started another lamp test, resetting
        // afterwards would wipe out its phase.
        phase_ = Phase::Idle;
        then();
    });
}

// --- Commands ---------------------------------------------------------------

bool ConsoleModel::submit(const Command& command, Reply reply)
{
    // The limit counts waiting work, not the one under way. Work from whenFree is never turned
    // away, but it sits in the same queue and so uses up places for commands.
    if (running_ && int(waiting_.size()) >= kMostWaiting)
        return false;
    // The command and reply are captured by value, since the work may run long after the caller's
    // objects are gone.
    run([this, command, reply = std::move(reply)](Done done) { carryOut(command, reply, std::move(done)); });
    return true;
}

// The turn ends as soon as work returns, so anything it merely starts and leaves running is not
// waited for.
void ConsoleModel::whenFree(std::function<void()> work)
{
    run([work = std::move(work)](Done done) {
        work();
        done();
    });
}

// Runs one work at a time. Each work must call its done once: until then running_ stays true and
// everything later just queues. With A under way and B and C submitted, waiting_ is [B, C]; A's
// done schedules B, and B's done schedules C.
void ConsoleModel::run(Work work)
{
    if (running_) {
        waiting_.push_back(std::move(work));
        return;
    }
    running_ = true;
    // done can be called late, after the model has been destroyed, so it holds a guarded pointer
    // instead of this.
    QPointer<ConsoleModel> self(this);
    work([self] {
        if (!self)
            return;
        self->running_ = false;
        emit self->changed();
        if (self->waiting_.empty()) {
            emit self->idle();
            return;
        }
        // The next in its own turn of the event loop, so that what this one
        // showed is drawn and told before it.
        self->running_ = true;
        Scheduler::current().after(0, self, [self] {
            // Taken out of the queue before it runs, because the work may finish at once and its
            // done then looks at waiting_ for the one after it.
            Work next = std::move(self->waiting_.front());
            self->waiting_.pop_front();
            // running_ was kept true until this turn so that a command arriving in between queued
            // behind the others. It must drop now, or run() would put this work at the back of the
            // queue and start nothing.
            self->running_ = false;
            self->run(std::move(next));
        });
    });
}

// The signal follows the change, so listeners read the finished state. It is sent even when the
// change turned out to do nothing.
void ConsoleModel::changeState(const std::function<void()>& change)
{
    change();
    emit changed();
}

// Writes through the span into the model's own array. Choosing the digit already selected returns
// early and so makes no sound; -1 clears the selection and does sound. sound is the index handed
// to soundFile: 1 for the route lists, 0 for the section lists.
void ConsoleModel::setDigit(std::span<int> digits, int k, int digit, int sound)
{
    if (k < 0 || size_t(k) >= digits.size() || digit < -1 || digit > 9 || digits[size_t(k)] == digit)
        return;
    // A change of selection sounds, as the lists do.
    environment_.playSound(environment_.soundFile(sound), QStringLiteral("S1"), 0, 0);
    digits[size_t(k)] = digit;
}

// Every path has to end in one done. Cases that break share the answer and done at the bottom;
// cases that wait move done into a callback and return. The reply comes before done, while the
// console is still busy, so a command submitted from a reply queues. A command that is allowed but
// has no effect, such as a key with the lists in front, gets the same empty outcome as one that
// worked.
void ConsoleModel::carryOut(const Command& command, const Reply& reply, Done done)
{
    // Holds reply by reference, which is enough for answers given before this function returns.
    // The callbacks that run later copy reply instead, as the work owning it may be gone by then.
    const auto answer = [&reply](const Outcome& outcome) {
        if (reply)
            reply(outcome);
    };
    if (const auto control = controlOf(command)) {
        if (const auto refused = refusal(*control)) {
            answer({ refused, std::nullopt });
            return done();
        }
    }
    using K = Command::Kind;
    switch (command.kind) {
    case K::Key:
        // The keys are there only while the keypad is in front.
        if (frameMode_ == 0)
            changeState([&] {
                // "リセット時のサウンド：", on every key.
                environment_.playSound(environment_.soundFile(1), QStringLiteral("S1"), 0, 0);
                pressKeypadKey(keypad_, command.index);
            });
        break;
    case K::RouteDigit:
        changeState([&] { setDigit(routeDigits_, command.index, command.value, 1); });
        break;
    case K::SectionDigit:
        changeState([&] { setDigit(sectionDigits_, command.index, command.value, 0); });
        break;
    case K::FrameMode:
        changeState([&] {
            // For kFrameInFront, 1 - frameMode_ swaps the two: 0 becomes 1 and 1 becomes 0. An
            // explicit index other than 1 ends as 0.
            const int behind = command.index == Command::kFrameInFront ? 1 - frameMode_ : command.index;
            frameMode_ = behind == 1 ? 1 : 0;
        });
        break;
    case K::RouteSet: {
        io_->quiet = command.quiet;
        // Shared because the observer fills it and the completion callback reads it, both possibly
        // after this function has returned. If the observer is never called, the reply carries a
        // default outcome.
        auto outcome = std::make_shared<FareOperation::RouteSetOutcome>();
        operation_.setRouteSetObserver([outcome](const FareOperation::RouteSetOutcome& o) { *outcome = o; });
        QPointer<ConsoleModel> self(this);
        operation_.routeSet(command.index, [self, outcome, reply, done = std::move(done)] {
            // Quiet and the observer belong to this one route set and are cleared before the reply
            // and the next command. Reply and done still run without the model; done has its own
            // guard.
            if (self) {
                self->io_->quiet = false;
                self->operation_.setRouteSetObserver({});
            }
            if (reply)
                reply({ std::nullopt, *outcome });
            done();
        });
        return;
    }
    case K::Step:
        operation_.step(command.index, [reply, done = std::move(done)] {
            if (reply)
                reply({});
            done();
        });
        return;
    case K::Erase:
        // Compared first, so displayErase runs only on a real switch; any non-zero value means
        // erased.
        if (erased_ != (command.value != 0))
            changeState([&] {
                // Set before displayErase, so that a changed() caused by controls switched during
                // that call already finds the new state in refusal().
                erased_ = command.value != 0;
                operation_.displayErase(erased_);
            });
        break;
    case K::LateNight:
        changeState([&] { lateNight_ = command.value != 0; });
        break;
    case K::Backlight:
        // An index outside 0 to 2 is ignored, and the state is kept even when no applier has been
        // set.
        if (command.index >= 0 && command.index <= 2)
            changeState([&] {
                backlight_ = command.index;
                if (applyBacklight_)
                    applyBacklight_(backlight_);
            });
        break;
    case K::TapeNext:
    case K::TapeBack: {
        // The same ending serves both directions; the console stays busy until the broadcast calls
        // it.
        const auto over = [reply, done = std::move(done)] {
            if (reply)
                reply({});
            done();
        };
        if (command.kind == K::TapeNext)
            broadcast_.next(over);
        else
            broadcast_.back(over);
        return;
    }
    case K::TapeStop:
        // Stop and adjust take no callback, so the command counts as over when the call returns.
        broadcast_.stop();
        break;
    case K::TapeSet:
        broadcast_.adjust();
        break;
    }
    answer({});
    done();
}
