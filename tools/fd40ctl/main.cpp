// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// fd40ctl: drives a running FD40 from the command line, over the session bus.
#include "CommandLine.h"
#include "ConsoleClient.h"
#include "Follower.h"
#include "Messages.h"
#include "Output.h"
#include "Player.h"
#include "StateText.h"
#include "platform/base/Translations.h"
#include "platform/bus/ConsoleBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace {
// Turns the command line into one action on a running FD40 and its result into the exit status: 0
// for done, 1 for a refusal or failure, 2 for a command line that does not parse. Help and version
// are answered straight from main(); the other commands go through run(), which first makes sure
// that FD40 is there. Most are a single call on the console client, while watch, play and follow
// stay until they end or are interrupted.
constexpr int kOk = 0;
constexpr int kUsage = 2;

// How often watch looks for Ctrl+C, ms.
constexpr int kLookMs = 50;

// The client's calls give a reason on failure and nothing on success.
int result(const std::optional<QString>& failure)
{
    return failure ? refused(*failure) : kOk;
}


// JSON wins over the one-line form. The block loses its last character because the callers end the
// line themselves.
QString stateOutput(const QVariantMap& state, bool json, bool oneLine)
{
    if (json)
        return QString::fromUtf8(StateText::json(state));
    return oneLine ? StateText::line(state) : StateText::block(state).chopped(1);
}

int routeSet(ConsoleClient& console, const CtlRequest& r)
{
    ConsoleClient::RouteSet set;
    if (auto failed = console.setRoute(r.route, r.section, &set))
        return refused(*failed);
    // Two failures are possible: the call itself, above, and a call that went through but whose
    // outcome is not "set".
    if (set.outcome != QLatin1String("set"))
        return refused(Msg::tr("the route set ended with %1: %2").arg(set.outcome, set.message));
    // Set, with a word on what it lacks (its broadcast script).
    if (!set.message.isEmpty())
        err() << "fd40ctl: " << set.message << Qt::endl;
    return kOk;
}

int watch(ConsoleClient& console, bool json)
{
    QVariantMap state;
    if (auto failed = console.state(&state))
        return refused(*failed);
    // The present state is printed first, so that a reader has a starting point before any change.
    out() << stateOutput(state, json, true) << Qt::endl;

    int status = kOk;
    QObject::connect(&console.proxy(), &ConsoleProxy::StateChanged, [json](const QVariantMap& changed) {
        out() << stateOutput(changed, json, true) << Qt::endl;
    });
    QDBusServiceWatcher watcher(ConsoleBus::serviceName(), QDBusConnection::sessionBus(),
        QDBusServiceWatcher::WatchForUnregistration);
    // status is captured by reference and is read after exec() returns. FD40's quitting makes it
    // 1, whereas Ctrl+C leaves it at 0, being the normal way to end a watch.
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, [&status] {
        status = refused(Msg::tr("FD40 has quit"));
        QCoreApplication::quit();
    });
    catchInterrupts();
    QTimer look;
    // The handler cannot quit the loop itself, so the flag is looked at every 50 ms.
    QObject::connect(&look, &QTimer::timeout, [] {
        if (interrupted())
            QCoreApplication::quit();
    });
    look.start(kLookMs);
    QCoreApplication::exec();
    return status;
}

int run(const CtlRequest& r)
{
    using Command = CtlRequest::Command;
    ConsoleClient console;
    // Checked once here, so that the commands below need not tell a missing FD40 from a refusal.
    if (!console.running())
        return refused(ConsoleClient::notRunning());
    switch (r.command) {
    case Command::Route:
        return routeSet(console, r);
    case Command::Next:
        return result(console.next());
    case Command::Back:
        return result(console.back());
    case Command::Erase:
        return result(console.setErase(r.on));
    case Command::LateNight:
        return result(console.setLateNight(r.on));
    case Command::Backlight:
        return result(console.setBacklight(r.word));
    case Command::Announce:
        return result(console.announce(r.word));
    case Command::State: {
        QVariantMap state;
        if (auto failed = console.state(&state))
            return refused(*failed);
        out() << stateOutput(state, r.json, false) << Qt::endl;
        return kOk;
    }
    case Command::Watch:
        return watch(console, r.json);
    case Command::Play:
        return playTrip(r, console);
    case Command::Follow:
        return followTrip(r, console);
    // main() has answered these two already; they stand here to complete the switch.
    case Command::Help:
    case Command::Version:
        break;
    }
    return kOk;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Translations come before parsing, because parse errors and the usage text are already shown
    // to the user.
    installToolTranslation(QStringLiteral("fd40ctl"));
    installToolTranslation(QStringLiteral("fare")); // the fare library's messages

    // The first argument is the program's own name and is left out.
    const ParsedCommandLine parsed = parseCommandLine(app.arguments().mid(1));
    if (!parsed.request) {
        err() << "fd40ctl: " << parsed.error << '\n' << Msg::tr("Try \"fd40ctl --help\".") << Qt::endl;
        return kUsage;
    }
    // Help and version return before a console client is made, so they work without FD40 running.
    switch (parsed.request->command) {
    case CtlRequest::Command::Help:
        out() << usageText(parsed.request->helpTopic) << Qt::flush;
        return kOk;
    case CtlRequest::Command::Version:
        out() << "fd40ctl " << FD40_VERSION << Qt::endl;
        return kOk;
    default:
        return run(*parsed.request);
    }
}
