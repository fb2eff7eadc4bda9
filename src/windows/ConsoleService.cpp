// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleService.h"

#include "ConsoleAdaptor.h"
#include "platform/bus/ConsoleBus.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QPointer>

#include <cstdio>

namespace {
// Puts the console on the D-Bus session bus and carries out the calls that press controls one at a
// time. A slot hands its work to carryOut(), which keeps the call's message, turns off Qt's
// automatic reply and queues the work; runNext() starts it, and the work's callback sends the
// answer and arranges for the next one. Separately, changes in the panel or the model lead through
// stateMayHaveChanged() to publishState(), which sends signals when the state differs from the one
// last published.
QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}
} // namespace

ConsoleService* ConsoleService::start(frmCtl& console)
{
    QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        std::fprintf(stderr, "FD40: no session bus (%s); other programs cannot drive the console\n",
            qPrintable(connection.lastError().message()));
        return nullptr;
    }
    // The console is the service's parent and deletes it, as the service does its adaptor. The
    // adaptor is attached before registerObject(), which by default exports the adaptors it finds
    // on the object.
    auto* service = new ConsoleService(console);
    new ConsoleAdaptor(service);
    if (!connection.registerObject(ConsoleBus::objectPath(), service)) {
        std::fprintf(stderr, "FD40: the console could not be put on the session bus\n");
        delete service;
        return nullptr;
    }
    // The name is claimed last, so a program that sees it appear finds the object already there.
    if (!connection.registerService(ConsoleBus::serviceName())) {
        std::fprintf(stderr, "FD40: %s is taken on the session bus (another FD40?); this one cannot be driven\n",
            qPrintable(ConsoleBus::serviceName()));
        connection.unregisterObject(ConsoleBus::objectPath());
        delete service;
        return nullptr;
    }
    return service;
}

ConsoleService::ConsoleService(frmCtl& console)
    : QObject(&console)
    , console_(console)
    , remote_(console)
    , callers_(QString(), bus(), QDBusServiceWatcher::WatchForUnregistration)
{
    connect(&callers_, &QDBusServiceWatcher::serviceUnregistered, this, &ConsoleService::callerLeft);
    // The baseline for publishState(): the starting state is not sent, only later differences from
    // it.
    published_ = remote_.state();
    watchConsole();
}

// --- Calls ------------------------------------------------------------------

void ConsoleService::carryOut(Work work, Answer answer)
{
    if (!answer)
        answer = [this](const QDBusMessage& call, const ConsoleRemote::Result& result,
                     const FareOperation::RouteSetOutcome&) { this->answer(call, result); };
    // A call from inside the program has no message to answer, so its work runs at once, outside
    // the queue, and the result is dropped.
    if (!calledFromDBus()) {
        work([](const ConsoleRemote::Result&, const FareOperation::RouteSetOutcome&) {});
        return;
    }
    const QDBusMessage call = message();
    // A modal dialog refuses at once, whatever waits.
    if (const ConsoleRemote::Result refused = remote_.modalRefusal()) {
        answer(call, refused, {});
        setDelayedReply(true);
        return;
    }
    // Without this, Qt would send the slot's own return value as the reply as soon as the slot
    // ends, before the work is done.
    setDelayedReply(true);
    // The call being carried out has already left the queue, so one can run while 16 wait; the
    // next is refused.
    if (int(queue_.size()) >= kMostWaiting) {
        bus().send(call.createErrorReply(ConsoleBus::errorName(ConsoleBus::Refusal::Busy),
            QStringLiteral("The console is busy: %1 calls wait already").arg(queue_.size())));
        return;
    }
    // A caller that leaves the bus takes its waiting calls with it; one that
    // has left before it is watched is found here.
    const QString caller = call.service();
    if (!caller.isEmpty() && !callers_.watchedServices().contains(caller)) {
        // Watching begins before the bus is asked, so a caller that leaves between the two steps
        // is still noticed.
        callers_.addWatchedService(caller);
        if (!bus().interface()->isServiceRegistered(caller))
            return callerLeft(caller);
    }
    queue_.push_back({ call, std::move(work), std::move(answer) });
    runNext();
}

void ConsoleService::runNext()
{
    if (working_ || queue_.empty())
        return;
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    // Set before the work starts because the reply may come before work() returns; set afterwards,
    // it would stay true and stop the queue. Every work must call its reply, as nothing else
    // clears the flag.
    working_ = true;
    QPointer<ConsoleService> self(this);
    next.work([self, call = next.call, answer = next.answer](
                  const ConsoleRemote::Result& result, const FareOperation::RouteSetOutcome& outcome) {
        answer(call, result, outcome);
        if (!self)
            return;
        // A call arriving before the timer fires may start the queue from carryOut(). It takes the
        // front entry, so the order holds, and the timer's runNext() returns if that work is still
        // going on.
        self->working_ = false;
        self->stateMayHaveChanged();
        // After the answer has gone, not inside the work.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->runNext();
        });
    });
}

void ConsoleService::callerLeft(const QString& name)
{
    callers_.removeWatchedService(name);
    // The call being carried out is no longer in the queue, so it runs to its end even if its
    // caller has gone.
    std::erase_if(queue_, [&name](const Pending& p) { return p.call.service() == name; });
}

void ConsoleService::answer(const QDBusMessage& call, const ConsoleRemote::Result& result)
{
    if (call.type() != QDBusMessage::MethodCallMessage)
        return;
    if (result)
        bus().send(call.createErrorReply(ConsoleBus::errorName(result->reason), result->message));
    else
        bus().send(call.createReply());
}

QString ConsoleService::SetRoute(const QString& route, const QString& section, QString& message)
{
    // Has its own answer because it returns two values. A refusal becomes a D-Bus error, but a
    // route set that was carried out and failed is a normal reply with the outcome's name and
    // message.
    carryOut([this, route, section](Reply reply) { remote_.setRoute(route, section, std::move(reply)); },
        [](const QDBusMessage& call, const ConsoleRemote::Result& result,
            const FareOperation::RouteSetOutcome& o) {
            if (call.type() != QDBusMessage::MethodCallMessage)
                return;
            if (result) {
                bus().send(call.createErrorReply(ConsoleBus::errorName(result->reason), result->message));
                return;
            }
            QString text = o.message;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            bus().send(call.createReply({ ConsoleBus::routeSetOutcomeName(o.code), text }));
        });
    // A bus caller does not receive these empty values, as the reply is delayed.
    message.clear();
    return QString();
}

void ConsoleService::Next()
{
    carryOut([this](Reply reply) { remote_.step(true, std::move(reply)); });
}

void ConsoleService::Back()
{
    carryOut([this](Reply reply) { remote_.step(false, std::move(reply)); });
}

void ConsoleService::SetErase(bool on)
{
    carryOut([this, on](Reply reply) { remote_.setErase(on, std::move(reply)); });
}

void ConsoleService::SetLateNight(bool on)
{
    carryOut([this, on](Reply reply) { remote_.setLateNight(on, std::move(reply)); });
}

void ConsoleService::SetBacklight(const QString& state)
{
    // The name is checked only when the work runs, so a wrong one also waits its turn. It is
    // captured by value because the slot may have returned by then.
    carryOut([this, state](Reply reply) { remote_.setBacklight(state, std::move(reply)); });
}

void ConsoleService::AnnounceNext()
{
    carryOut([this](Reply reply) { remote_.announce(ConsoleRemote::Announcement::Next, std::move(reply)); });
}

void ConsoleService::AnnounceBack()
{
    carryOut([this](Reply reply) { remote_.announce(ConsoleRemote::Announcement::Back, std::move(reply)); });
}

void ConsoleService::AnnounceStop()
{
    carryOut([this](Reply reply) { remote_.announce(ConsoleRemote::Announcement::Stop, std::move(reply)); });
}

QVariantMap ConsoleService::GetState()
{
    // Does not queue, so it can show the state halfway through a call that is being carried out.
    return remote_.state().toMap();
}

// --- State changes ----------------------------------------------------------

void ConsoleService::watchConsole()
{
    const auto changed = [this] { stateMayHaveChanged(); };
    // The panel is looked up only here, so it must exist by now for its cell changes to be
    // followed.
    if (Form1* panel = appWindows().panel)
        connect(panel, &Form1::cellChanged, this, changed);
    connect(&console_.model(), &ConsoleModel::changed, this, changed);
}

void ConsoleService::stateMayHaveChanged()
{
    // Many cells change in one handler: one look when it lets events run.
    if (checkQueued_)
        return;
    checkQueued_ = true;
    QTimer::singleShot(0, this, &ConsoleService::publishState);
}

void ConsoleService::publishState()
{
    // Cleared first, so a change made while the signals go out asks for another look.
    checkQueued_ = false;
    const ConsoleState now = remote_.state();
    if (now == published_)
        return;
    const QVariantMap before = published_.toMap();
    const QVariantMap after = now.toMap();
    published_ = now;
    QVariantMap changed;
    // Moving from stop 3 to 4 on one route puts Stop in this map and leaves Route out, while
    // StateChanged carries every key.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    emit StateChanged(after);
    QDBusMessage signal = QDBusMessage::createSignal(ConsoleBus::objectPath(),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The last argument names properties sent without a value; it is empty because the new values
    // are in changed.
    signal << ConsoleBus::interfaceName() << changed << QStringList();
    bus().send(signal);
}
