// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleClient.h"

#include "Messages.h"
#include "platform/bus/ConsoleBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace {
// A route set takes its three-second lamp test, and a call waits while the
// console finishes what it is doing (a long sound played to its end), ms.
constexpr int kCallTimeoutMs = 120000;
} // namespace

// Binds the proxy to the console's service and object on the session bus. The long timeout is set
// once here and holds for every call through this proxy, also those made by way of proxy().
ConsoleClient::ConsoleClient()
    : proxy_(std::make_unique<ConsoleProxy>(
          ConsoleBus::serviceName(), ConsoleBus::objectPath(), QDBusConnection::sessionBus()))
{
    proxy_->setTimeout(kCallTimeoutMs);
}

bool ConsoleClient::running() const
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // The order matters: without a connection there may be no bus interface to ask, so both are
    // tested before it is used. A query that fails reads as false. The answer holds only for this
    // moment; FD40 may quit before the next call, which then reports it through describe().
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(ConsoleBus::serviceName());
}

QString ConsoleClient::notRunning()
{
    return Msg::tr("FD40 is not running");
}

// Sorts an error in two steps: first by D-Bus type, for the cases where there is no console to
// talk to, then by error name, for the refusals FD40 defines itself.
QString ConsoleClient::describe(const QDBusError& error)
{
    using ConsoleBus::Refusal;
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
    case QDBusError::UnknownObject:
        return notRunning();
    default:
        break;
    }
    const std::optional<Refusal> refusal = ConsoleBus::refusalOf(error.name());
    // Not one of FD40's refusals, for instance a call that timed out, so D-Bus's own message is
    // passed on.
    if (!refusal)
        return Msg::tr("FD40 did not do it: %1").arg(error.message());
    switch (*refusal) {
    case Refusal::ModalDialog:
        return Msg::tr("FD40 refused: a dialog is open in FD40; close it first");
    case Refusal::NoRoute:
        return Msg::tr("FD40 refused: no route has been set yet");
    case Refusal::Erased:
        return Msg::tr("FD40 refused: the display is erased (fd40ctl erase off)");
    case Refusal::NoSpeech:
        return Msg::tr("FD40 refused: speech is not available");
    case Refusal::NoScript:
        return Msg::tr("FD40 refused: no broadcast script is loaded for the route");
    case Refusal::Busy:
        return Msg::tr("FD40 refused: it is busy with many calls; try again shortly");
    // Has no fixed wording: it leaves the switch for the general text below, where the message
    // from FD40 says what was wrong.
    case Refusal::InvalidArgs:
        break;
    }
    return Msg::tr("FD40 refused: %1").arg(error.message());
}

// Blocks until the call is answered or times out, then turns it into this class's convention:
// nothing means success, a text means failure.
std::optional<QString> ConsoleClient::done(const QDBusPendingReply<>& pending)
{
    // Waiting is not a const operation, so it needs a copy; the copy refers to the same pending
    // call and sends nothing again.
    QDBusPendingReply<> reply = pending;
    reply.waitForFinished();
    if (reply.isError())
        return describe(reply.error());
    return std::nullopt;
}

// An empty return says only that the call went through. How the route set ended is in
// result->outcome, which may be something other than "set", so callers must look at both. result
// must not be null and is left untouched on failure.
std::optional<QString> ConsoleClient::setRoute(const QString& route, const QString& section, RouteSet* result)
{
    QDBusPendingReply<QString, QString> reply = proxy_->SetRoute(route, section);
    reply.waitForFinished();
    if (reply.isError())
        return describe(reply.error());
    result->outcome = reply.argumentAt<0>();
    result->message = reply.argumentAt<1>();
    return std::nullopt;
}

std::optional<QString> ConsoleClient::next()
{
    return done(proxy_->Next());
}

std::optional<QString> ConsoleClient::back()
{
    return done(proxy_->Back());
}

// Sends the wanted state, not a toggle, as setLateNight() does.
std::optional<QString> ConsoleClient::setErase(bool on)
{
    return done(proxy_->SetErase(on));
}

std::optional<QString> ConsoleClient::setLateNight(bool on)
{
    return done(proxy_->SetLateNight(on));
}

std::optional<QString> ConsoleClient::setBacklight(const QString& state)
{
    return done(proxy_->SetBacklight(state));
}

std::optional<QString> ConsoleClient::announce(const QString& what)
{
    if (what == QLatin1String("next"))
        return done(proxy_->AnnounceNext());
    if (what == QLatin1String("back"))
        return done(proxy_->AnnounceBack());
    // Any word other than next and back ends up here and stops the speech; parseCommandLine() lets
    // only next, back and stop through.
    return done(proxy_->AnnounceStop());
}

// Fills the caller's map only on success; after an error it still holds what it held before. The
// pointer must not be null.
std::optional<QString> ConsoleClient::state(QVariantMap* state)
{
    QDBusPendingReply<QVariantMap> reply = proxy_->GetState();
    reply.waitForFinished();
    if (reply.isError())
        return describe(reply.error());
    *state = reply.value();
    return std::nullopt;
}
