// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "Messages.h"

#include <QRegularExpression>

#include <array>

namespace {
using Command = CtlRequest::Command;

// The fastest play: a day's trip in well under a second.
constexpr double kMostSpeed = 100000;
// The largest number of five digits. For play, digits() already limits the length to 5, so a
// change to either limit has to be made in both.
constexpr int kMostRouteNumber = 99999;

// True for least to most digits. The pattern would also match an empty text; it is the size test
// that rules it out when least is 1.
bool digits(const QString& text, int least, int most)
{
    // Static, so the pattern is compiled once and not at every call.
    static const QRegularExpression form(QStringLiteral("^[0-9]*$"));
    return text.size() >= least && text.size() <= most && form.match(text).hasMatch();
}

// A result without a request and with the reason. ok() is its counterpart, so exactly one of the
// two parts says something.
ParsedCommandLine wrong(const QString& why)
{
    return { std::nullopt, why };
}

ParsedCommandLine ok(const CtlRequest& request)
{
    return { request, QString() };
}

// A command that is a single word without arguments; another of that kind needs only a row in
// kSimple.
struct Simple {
    const char* name;
    Command command;
};
constexpr std::array<Simple, 2> kSimple { { { "next", Command::Next }, { "back", Command::Back } } };

// Consumes the words from the front, options and the feed folder in any order. A repeated option
// overwrites the earlier value, while a second folder is an error. What must be present is checked
// after the loop.
ParsedCommandLine parsePlay(QStringList args)
{
    CtlRequest r;
    r.command = Command::Play;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // Moves the next word into its argument, or returns false and leaves it alone when none is
        // left. The word is taken whatever it begins with, so an ID may start with a dash.
        const auto value = [&](QString& into) {
            if (args.isEmpty())
                return false;
            into = args.takeFirst();
            return true;
        };
        // Declared inside the loop, so it starts empty for each option and never holds the value
        // of the one before.
        QString text;
        if (arg == QLatin1String("--route")) {
            if (!value(r.routeId) || r.routeId.isEmpty())
                return wrong(Msg::tr("--route needs a route_id of the feed"));
        } else if (arg == QLatin1String("--trip")) {
            if (!value(r.tripId) || r.tripId.isEmpty())
                return wrong(Msg::tr("--trip needs a trip_id of the feed"));
        } else if (arg == QLatin1String("--direction")) {
            // Stays false both when the value is missing and when it is no number, so one test
            // covers both. Without it, "abc" would convert to 0 and pass as a direction.
            bool number = false;
            const int d = value(text) ? text.toInt(&number) : -1;
            if (!number || (d != 0 && d != 1))
                return wrong(Msg::tr("--direction is 0 or 1"));
            r.direction = d;
        } else if (arg == QLatin1String("--speed")) {
            bool number = false;
            r.speed = value(text) ? text.toDouble(&number) : 0;
            if (!number || !(r.speed > 0) || r.speed > kMostSpeed)
                return wrong(Msg::tr("--speed is a number above 0, at most %1").arg(kMostSpeed));
        } else if (arg == QLatin1String("--number")) {
            // digits() runs before toInt(), so a sign or a sixth digit is refused by form. "00000"
            // passes the form and falls to the test for less than 1; "007" is taken as 7.
            if (!value(text) || !digits(text, 1, 5) || text.toInt() < 1 || text.toInt() > kMostRouteNumber)
                return wrong(Msg::tr("--number is a route number of 1 to 5 digits"));
            r.number = text.toInt();
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return wrong(Msg::tr("play does not know %1").arg(arg));
        } else if (r.feed.isEmpty()) {
            // The first word that is no option. A lone "-" ends up here too, as the dash test
            // above asks for more than one character.
            r.feed = arg;
        } else {
            return wrong(Msg::tr("play takes one feed folder, not also %1").arg(arg));
        }
    }
    if (r.feed.isEmpty())
        return wrong(Msg::tr("play needs the folder of a GTFS feed"));
    if (r.routeId.isEmpty())
        return wrong(Msg::tr("play needs --route ROUTE_ID"));
    return ok(r);
}

// For commands with a switch. The comparison is exact, so "On" or "1" is refused, and after the
// check anything that is not "on" must be "off".
ParsedCommandLine parseOnOff(Command command, const QString& name, const QStringList& args)
{
    if (args.size() != 1 || (args[0] != QLatin1String("on") && args[0] != QLatin1String("off")))
        return wrong(Msg::tr("%1 takes on or off").arg(name));
    CtlRequest r;
    r.command = command;
    r.on = args[0] == QLatin1String("on");
    return ok(r);
}

// For commands with a fixed choice of words. The same list checks the argument and makes the
// message, such as "backlight takes off|on1|on2", so the two cannot drift apart. The word is
// passed on unchanged.
ParsedCommandLine parseWord(Command command, const QString& name, const QStringList& words, const QStringList& args)
{
    if (args.size() != 1 || !words.contains(args[0]))
        return wrong(Msg::tr("%1 takes %2").arg(name, words.join(u'|')));
    CtlRequest r;
    r.command = command;
    r.word = args[0];
    return ok(r);
}
} // namespace

// Dispatches on the first word. Every branch that recognises it returns, with a request or with
// the reason it is wrong, so the last line is reached only by unknown commands. Nothing is printed
// or sent from here.
ParsedCommandLine parseCommandLine(const QStringList& all)
{
    if (all.isEmpty())
        return wrong(Msg::tr("no command given"));
    QStringList args = all;
    const QString name = args.takeFirst();
    CtlRequest r;
    // Help and version ignore whatever follows them, unlike the commands below, which refuse extra
    // words.
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        r.command = Command::Help;
        return ok(r);
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        r.command = Command::Version;
        return ok(r);
    }
    for (const Simple& s : kSimple)
        if (name == QLatin1String(s.name)) {
            if (!args.isEmpty())
                return wrong(Msg::tr("%1 takes no arguments").arg(name));
            r.command = s.command;
            return ok(r);
        }
    if (name == QLatin1String("route")) {
        if (args.isEmpty() || args.size() > 2)
            return wrong(Msg::tr("route takes ROUTE and, if wanted, SECTION"));
        // Route and section stay text and keep leading zeros as typed: "007" is passed on as
        // "007", whereas play turns its --number into an integer.
        if (!digits(args[0], 1, 5))
            return wrong(Msg::tr("the route is 1 to 5 digits, not \"%1\"").arg(args[0]));
        if (args.size() == 2 && !digits(args[1], 1, 3))
            return wrong(Msg::tr("the section is 1 to 3 digits, not \"%1\"").arg(args[1]));
        r.command = Command::Route;
        r.route = args[0];
        // value(1) gives an empty string when there is no second word, where args[1] would be out
        // of range. An empty section means that none was given.
        r.section = args.value(1);
        return ok(r);
    }
    if (name == QLatin1String("erase"))
        return parseOnOff(Command::Erase, name, args);
    if (name == QLatin1String("late-night"))
        return parseOnOff(Command::LateNight, name, args);
    if (name == QLatin1String("backlight"))
        return parseWord(Command::Backlight, name,
            { QStringLiteral("off"), QStringLiteral("on1"), QStringLiteral("on2") }, args);
    if (name == QLatin1String("announce"))
        return parseWord(Command::Announce, name,
            { QStringLiteral("next"), QStringLiteral("back"), QStringLiteral("stop") }, args);
    // The two differ only in the command they set. Since the one word allowed is --json, its mere
    // presence decides the json flag.
    if (name == QLatin1String("state") || name == QLatin1String("watch")) {
        if (args.size() > 1 || (args.size() == 1 && args[0] != QLatin1String("--json")))
            return wrong(Msg::tr("%1 takes only --json").arg(name));
        r.command = name == QLatin1String("state") ? Command::State : Command::Watch;
        r.json = !args.isEmpty();
        return ok(r);
    }
    if (name == QLatin1String("play"))
        return parsePlay(args);
    return wrong(Msg::tr("unknown command \"%1\"").arg(name));
}

// Written by hand beside the parser, so limits and words such as 1 to 5 digits or off|on1|on2 have
// to be changed in both places. The text is also the key of its translation.
QString usageText()
{
    return Msg::tr(R"(Usage: fd40ctl COMMAND [ARGUMENTS]
Drives a running FD40 (the fare display simulator) on the session bus, through
the same controls as its console: the same sounds, and refused where the
console's control is disabled or a dialog is open.

Commands:
  route ROUTE [SECTION]     key 系統 ROUTE 区間 SECTION and press リセット;
                            ROUTE 1 to 5 digits, SECTION 1 to 3 (default 1)
  next, back                データ送り, データ戻し
  erase on|off              表示消去
  late-night on|off         深夜料金
  backlight off|on1|on2     バックライト
  announce next|back|stop   the broadcast's 送り, 戻し, ■
  state [--json]            route, section, stop, the 40 cells as the panel
                            shows them, late night, erase, backlight, speech
  watch [--json]            the state now, then a line (or a JSON object) at
                            every change, until FD40 quits or Ctrl+C
  play FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--speed N]
       [--number NUMBER]    a trip of a GTFS feed in real time (N times
                            faster): sets the route under the number
                            "faretool routes" suggests (or NUMBER), steps at
                            every scheduled departure with the broadcast
                            lines of the route's script, prints each stop
                            with its scheduled and actual time; the fare
                            file must be in FD40's fare folder (faretool
                            import-gtfs FEED --all FOLDER)

Options:
  -h, --help                this help
  -v, --version             the version

Exit status: 0 done, 1 FD40 refused, is not running, or play stopped before
the end, 2 a wrong command line.
)");
}
