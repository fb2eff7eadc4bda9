// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ConsoleService.h"

#include "ConsoleAdaptor.h"
#include "controls/M_Degit.h"
#include "platform/bus/ConsoleBus.h"
#include "windows/AppWindows.h"
#include "windows/Form1.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusError>
#include <QPushButton>

#include <cstdio>

namespace {
// How often a call waiting for a handler of the console looks again, ms.
constexpr int kRetryMs = 10;

QDBusConnection bus()
{
    return QDBusConnection::sessionBus();
}
} // namespace

// On failure each step undoes what the earlier ones did. The service is a child of the console, so
// after success the console deletes it.
ConsoleService* ConsoleService::start(frmCtl& console)
{
    QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        std::fprintf(stderr, "FD40: no session bus (%s); other programs cannot drive the console\n",
            qPrintable(connection.lastError().message()));
        return nullptr;
    }
    auto* service = new ConsoleService(console);
    // The adaptor attaches itself to the service as its child and is deleted with it. It must
    // exist before registerObject, which by default exports an object's adaptors rather than its
    // own slots.
    new ConsoleAdaptor(service);
    if (!connection.registerObject(ConsoleBus::objectPath(), service)) {
        std::fprintf(stderr, "FD40: the console could not be put on the session bus\n");
        delete service;
        return nullptr;
    }
    // The name is claimed last, so a program that sees it appear already finds the object behind
    // it.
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
{
    retry_.setInterval(kRetryMs);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &ConsoleService::runQueue);
    // The starting state is taken before the signals are connected, so the first change is
    // compared with real values and not with an empty ConsoleState.
    published_ = remote_.state();
    watchConsole();
}

// --- Calls ------------------------------------------------------------------

void ConsoleService::carryOut(Work work)
{
    // A call from within the program has no message to answer: the work runs at once, without
    // queueing, and gets a default message, which answer() and SetRoute recognise by its type.
    if (!calledFromDBus()) {
        work(QDBusMessage());
        return;
    }
    // Qt now sends no reply when the slot returns, so each work must send one itself. message() is
    // valid only during the call and is therefore copied into the queue.
    setDelayedReply(true);
    queue_.push_back({ message(), std::move(work) });
    runQueue();
}

// This can be entered again while a work is running, because a message box opened by that work
// runs its own event loop and further calls arrive there. Example: SetRoute shows its box and Next
// comes in; the inner run takes Next at once, and ConsoleRemote refuses it as ModalDialog.
void ConsoleService::runQueue()
{
    while (!queue_.empty()) {
        // A modal dialog refuses every call at once, even one that came
        // while ours was running (its route set's message box).
        const bool modal = QApplication::activeModalWidget() != nullptr;
        if (!modal && (working_ || console_.handlerRunning())) {
            // Ours picks the call up when it returns; a handler of the
            // console's own is looked at again shortly.
            retry_.start();
            return;
        }
        // The entry leaves the queue before it runs, as a nested run may add or remove entries
        // meanwhile.
        Pending next = std::move(queue_.front());
        queue_.pop_front();
        // The former value is put back, not false: a nested run must leave the flag set for the
        // outer work that is still going on.
        const bool outer = working_;
        working_ = true;
        next.work(next.call);
        working_ = outer;
        // Asked after every work, so changes that none of the watched signals report are noticed
        // too.
        stateMayHaveChanged();
    }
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
    // The arguments are captured by value, since the work may run long after this slot has
    // returned.
    carryOut([this, route, section](const QDBusMessage& call) {
        bool answered = false;
        // The reply goes out from the observer, before the route set's message box shows, so the
        // caller does not wait for someone to close it. The local variables captured by reference
        // stay valid because setRoute drops the observer before it returns.
        const auto outcome = [&](const FareOperation::RouteSetOutcome& o) {
            answered = true;
            if (call.type() == QDBusMessage::MethodCallMessage) {
                QString text = o.message;
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                bus().send(call.createReply({ ConsoleBus::routeSetOutcomeName(o.code), text }));
            }
        };
        const ConsoleRemote::Result result = remote_.setRoute(route, section, outcome);
        // A refusal means the observer never ran, so the error is sent here. Pressed but not heard
        // from gets an error as well; otherwise the caller would wait until its timeout.
        if (result)
            answer(call, result);
        else if (!answered && call.type() == QDBusMessage::MethodCallMessage)
            bus().send(call.createErrorReply(QDBusError::Failed, QStringLiteral("The route set did not run")));
    });
    // For a call from the bus these two values are ignored; the delayed reply carries the
    // outcome's name and text in their place.
    message.clear();
    return QString();
}

void ConsoleService::Next()
{
    carryOut([this](const QDBusMessage& call) { answer(call, remote_.step(true)); });
}

void ConsoleService::Back()
{
    carryOut([this](const QDBusMessage& call) { answer(call, remote_.step(false)); });
}

void ConsoleService::SetErase(bool on)
{
    carryOut([this, on](const QDBusMessage& call) { answer(call, remote_.setErase(on)); });
}

void ConsoleService::SetLateNight(bool on)
{
    carryOut([this, on](const QDBusMessage& call) { answer(call, remote_.setLateNight(on)); });
}

void ConsoleService::SetBacklight(const QString& state)
{
    carryOut([this, state](const QDBusMessage& call) { answer(call, remote_.setBacklight(state)); });
}

void ConsoleService::AnnounceNext()
{
    carryOut([this](const QDBusMessage& call) {
        answer(call, remote_.announce(ConsoleRemote::Announcement::Next));
    });
}

void ConsoleService::AnnounceBack()
{
    carryOut([this](const QDBusMessage& call) {
        answer(call, remote_.announce(ConsoleRemote::Announcement::Back));
    });
}

void ConsoleService::AnnounceStop()
{
    carryOut([this](const QDBusMessage& call) {
        answer(call, remote_.announce(ConsoleRemote::Announcement::Stop));
    });
}

// Reads without queueing, so it answers even while a modal dialog is open or a handler is running.
QVariantMap ConsoleService::GetState()
{
    return remote_.state().toMap();
}

// --- State changes ----------------------------------------------------------

void ConsoleService::watchConsole()
{
    const auto changed = [this] { stateMayHaveChanged(); };
    if (Form1* panel = appWindows().panel)
        for (M_Degit* cell : panel->Degit)
            if (cell)
                connect(cell, &M_Degit::PropertyChanged, this, changed);
    for (QAbstractButton* toggle : std::initializer_list<QAbstractButton*> {
             console_.Check1, console_.Check2, console_.Option4[0], console_.Option4[1], console_.Option4[2] })
        connect(toggle, &QAbstractButton::toggled, this, changed);
    // The route, the stop and the announcement index have no signal of their own here, so clicks
    // on the buttons that move them stand in. The look itself is delayed, so the order in which
    // the slots of a click run does not matter.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { console_.Command1[0],
             console_.Command1[1], console_.Command2[0], console_.Command2[1], console_.cmdTapeNext,
             console_.cmdTapeBack, console_.cmdTapeStop })
        connect(button, &QAbstractButton::clicked, this, changed);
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
    // Cleared before the state is read, so a change that arrives while the signals are being sent
    // queues another look.
    checkQueued_ = false;
    const ConsoleState now = remote_.state();
    if (now == published_)
        return;
    const QVariantMap before = published_.toMap();
    const QVariantMap after = now.toMap();
    published_ = now;
    QVariantMap changed;
    // Only differing entries are collected: switching the backlight from OFF to ON1 alone gives a
    // map with just "Backlight", while StateChanged carries all twelve entries.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    emit StateChanged(after);
    // Qt does not send this standard signal for exported properties by itself. The empty list at
    // its end names properties that changed without their value being given; here each value is
    // sent.
    QDBusMessage signal = QDBusMessage::createSignal(ConsoleBus::objectPath(),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << ConsoleBus::interfaceName() << changed << QStringList();
    bus().send(signal);
}
