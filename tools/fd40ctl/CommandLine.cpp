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
// The highest number --number lets through; it agrees with the five-digit limit checked beside it,
// so raise both together.
constexpr int kMostRouteNumber = 99999;

// True when the text has from least to most characters and matches the digit pattern. The pattern
// also matches an empty text, so it is the least bound that refuses one: digits("", 1, 5) is
// false. The text stays a string for the caller, which lets a route typed as 007 keep its zeros.
bool digits(const QString& text, int least, int most)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]*$"));
    return text.size() >= least && text.size() <= most && form.match(text).hasMatch();
}

// A refusal: no request, only the message. Together with ok() this keeps the rule that a result
// holds either a request or an error, so a caller can decide by looking at request alone.
ParsedCommandLine wrong(const QString& why)
{
    return { std::nullopt, why };
}

ParsedCommandLine ok(const CtlRequest& request)
{
    return { request, QString() };
}

// A command that takes no arguments and needs nothing but its Command value; parseCommandLine()
// handles these from a table instead of a branch for each.
struct Simple {
    const char* name;
    Command command;
};
// Names for which COMMAND --help works. A new command needs an entry here, a branch in
// parseCommandLine() and a text in usageText(); without the entry, its --help would be treated as
// an ordinary argument.
const QStringList kCommands { QStringLiteral("route"), QStringLiteral("next"), QStringLiteral("back"),
    QStringLiteral("erase"), QStringLiteral("late-night"), QStringLiteral("backlight"), QStringLiteral("announce"),
    QStringLiteral("state"), QStringLiteral("watch"), QStringLiteral("play"), QStringLiteral("follow") };

constexpr std::array<Simple, 2> kSimple { { { "next", Command::Next }, { "back", Command::Back } } };

// HOST, HOST:PORT or [IPv6]:PORT.
bool parseHostPort(const QString& text, CtlRequest& r)
{
    // With no colon at all, the whole text is the host and port stays empty, as in "localhost".
    QString host = text, port;
    if (text.startsWith(u'[')) {
        // Brackets keep the colons of an IPv6 address apart from the one before the port. For
        // "[::1]:2947" close is 4, host becomes "::1", rest is ":2947" and port is "2947".
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return false;
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(u':'))
            return false;
        // Drops the colon; when nothing follows the bracket, rest is empty and so is port.
        port = rest.mid(1);
    } else if (text.count(u':') == 1) {
        host = text.section(u':', 0, 0);
        port = text.section(u':', 1);
    }
    // Any colon obliges the text to give a port. This refuses "host:" as well as "::1" and
    // "[::1]", where colons are present but no port was split off. An empty host, as in ":2947" or
    // "[]:2947", is refused too.
    if (host.isEmpty() || (text.contains(u':') && port.isEmpty()))
        return false;
    if (!port.isEmpty()) {
        // toInt() gives 0 on failure, so the flag tells a bad number apart; port 0 itself is out
        // of range.
        bool number = false;
        const int p = port.toInt(&number);
        if (!number || p < 1 || p > 65535)
            return false;
        // Writing the parsed number back gives the plain decimal form, "02947" becoming "2947".
        // Without a port this is skipped and gpsdPort keeps its default. The request is first
        // touched here, after the last check that can fail, so a refused text leaves it unchanged.
        r.gpsdPort = QString::number(p);
    }
    r.gpsdHost = host;
    return true;
}

// play and follow: FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]
// [--number N], and each its own options.
ParsedCommandLine parseTripCommand(Command command, const QString& name, QStringList args)
{
    // Starts from the defaults in CtlRequest, so an option that is not given keeps its value
    // there, such as speed 1 or interval 15. The words are consumed from the front, which lets
    // options and the feed folder come in any order. A repeated option such as --route overwrites
    // the earlier value; a second feed folder or a second source is refused.
    CtlRequest r;
    r.command = command;
    const bool follow = command == Command::Follow;
    // These record that an option was typed, since its value cannot tell: --speed 1 equals the
    // default but still has to be refused beside --gpsd.
    bool speedGiven = false, vehicleGiven = false, intervalGiven = false;
    // Counts source options, repeats included, so --track A --track B gives 2 and is refused below
    // just as two different sources are.
    int sources = 0;
    while (!args.isEmpty()) {
        QString arg = args.takeFirst();
        QString inlineValue;
        bool hasInline = false;
        // Only words starting with -- are split, so a folder named a=b stays whole.
        if (arg.startsWith(QLatin1String("--")) && arg.contains(u'=')) {
            inlineValue = arg.section(u'=', 1);
            arg = arg.section(u'=', 0, 0);
            hasInline = true;
        }
        // Fetches the value of the current option, either from after the equals sign or by taking
        // the next word off args. It returns false only when no word is left; an empty value
        // counts as given, which is why the callers test for emptiness themselves. It must run at
        // most once per option, because a second call would take another word.
        const auto value = [&](QString& into) {
            if (hasInline) {
                into = inlineValue;
                return true;
            }
            if (args.isEmpty())
                return false;
            into = args.takeFirst();
            return true;
        };
        QString text;
        if (arg == QLatin1String("--route")) {
            if (!value(r.routeId) || r.routeId.isEmpty())
                return wrong(Msg::tr("--route needs a route_id of the feed"));
        } else if (arg == QLatin1String("--trip")) {
            if (!value(r.tripId) || r.tripId.isEmpty())
                return wrong(Msg::tr("--trip needs a trip_id of the feed"));
        } else if (arg == QLatin1String("--direction")) {
            bool number = false;
            // With no value, toInt() is not called and number stays false, so a missing value and
            // a malformed one end in the same message.
            const int d = value(text) ? text.toInt(&number) : -1;
            if (!number || (d != 0 && d != 1))
                return wrong(Msg::tr("--direction is 0 or 1"));
            // Being optional, direction keeps "not given" distinct from direction 0.
            r.direction = d;
        } else if (arg == QLatin1String("--speed")) {
            bool number = false;
            r.speed = value(text) ? text.toDouble(&number) : 0;
            // Written as !(speed > 0) rather than speed <= 0 so that NaN, for which every ordering
            // comparison is false, is refused as well. Infinity falls to the upper limit.
            if (!number || !(r.speed > 0) || r.speed > kMostSpeed)
                return wrong(Msg::tr("--speed is a number above 0, at most %1").arg(kMostSpeed));
            speedGiven = true;
        } else if (arg == QLatin1String("--number")) {
            // Zero is refused because number 0 in the request means that the feed's suggested
            // number is used. Leading zeros are accepted: 00012 becomes 12.
            if (!value(text) || !digits(text, 1, 5) || text.toInt() < 1 || text.toInt() > kMostRouteNumber)
                return wrong(Msg::tr("--number is a route number of 1 to 5 digits"));
            r.number = text.toInt();
        } else if (follow && arg == QLatin1String("--verbose")) {
            r.verbose = true;
        } else if (follow && arg == QLatin1String("--gpsd")) {
            // The source is chosen even when no host follows; gpsdHost and gpsdPort then keep
            // their defaults.
            ++sources;
            r.source = CtlRequest::Source::Gpsd;
            // HOST[:PORT] when given, after the feed folder.
            if (hasInline || (!r.feed.isEmpty() && !args.isEmpty() && !args.front().startsWith(u'-'))) {
                if (!value(text) || !parseHostPort(text, r))
                    return wrong(Msg::tr("--gpsd takes HOST or HOST:PORT, not \"%1\"").arg(text));
            }
        } else if (follow && arg == QLatin1String("--track")) {
            ++sources;
            r.source = CtlRequest::Source::Track;
            if (!value(r.track) || r.track.isEmpty())
                return wrong(Msg::tr("--track needs a file of NMEA sentences or a GPX file"));
        } else if (follow && arg == QLatin1String("--gtfs-rt")) {
            ++sources;
            r.source = CtlRequest::Source::GtfsRt;
            // Checks only the scheme, in either case, and that some host text follows it; the rest
            // of the address is not examined.
            static const QRegularExpression web(QStringLiteral("^https?://[^/\\s]+"), QRegularExpression::CaseInsensitiveOption);
            if (!value(r.url) || !web.match(r.url).hasMatch())
                return wrong(Msg::tr("--gtfs-rt needs the http:// or https:// address of a VehiclePositions feed"));
        } else if (follow && arg == QLatin1String("--vehicle")) {
            if (!value(r.vehicle) || r.vehicle.isEmpty())
                return wrong(Msg::tr("--vehicle needs a vehicle id of the feed"));
            vehicleGiven = true;
        } else if (follow && arg == QLatin1String("--interval")) {
            bool number = false;
            // A missing value gives 0 and leaves number false, so it is refused like a value
            // outside 1 to 3600.
            r.intervalS = value(text) ? text.toInt(&number) : 0;
            if (!number || r.intervalS < 1 || r.intervalS > 3600)
                return wrong(Msg::tr("--interval is a number of seconds, 1 to 3600"));
            intervalGiven = true;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            return wrong(Msg::tr("%1 does not know %2").arg(name, arg));
        } else if (r.feed.isEmpty()) {
            r.feed = arg;
        } else {
            return wrong(Msg::tr("%1 takes one feed folder, not also %2").arg(name, arg));
        }
    }
    // What is required, and which options go together, is checked only after the loop, since
    // --speed may come before the --track it belongs to.
    if (r.feed.isEmpty())
        return wrong(Msg::tr("%1 needs the folder of a GTFS feed").arg(name));
    if (r.routeId.isEmpty())
        return wrong(Msg::tr("%1 needs --route ROUTE_ID").arg(name));
    if (follow) {
        if (sources != 1)
            return wrong(Msg::tr("follow takes one of --gpsd, --track FILE and --gtfs-rt URL"));
        // Only a recorded track has a pace that can be changed. For play, --speed needs no such
        // check.
        if (speedGiven && r.source != CtlRequest::Source::Track)
            return wrong(Msg::tr("--speed goes with --track"));
        if ((vehicleGiven || intervalGiven) && r.source != CtlRequest::Source::GtfsRt)
            return wrong(Msg::tr("--vehicle and --interval go with --gtfs-rt"));
    }
    return ok(r);
}

// Accepts exactly one word, "on" or "off" in lower case; once that holds, anything other than "on"
// can only be "off".
ParsedCommandLine parseOnOff(Command command, const QString& name, const QStringList& args)
{
    if (args.size() != 1 || (args[0] != QLatin1String("on") && args[0] != QLatin1String("off")))
        return wrong(Msg::tr("%1 takes on or off").arg(name));
    CtlRequest r;
    r.command = command;
    r.on = args[0] == QLatin1String("on");
    return ok(r);
}

// The list of words serves both as the check and as the text of the error, so the two cannot
// disagree: for backlight the message lists off|on1|on2.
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

// Settles help and version first, then matches the command's name, and hands the remaining words
// to that command's own checks. It reads nothing but its arguments and contacts nobody, so a wrong
// command line is found before any call is made.
ParsedCommandLine parseCommandLine(const QStringList& all)
{
    if (all.isEmpty())
        return wrong(Msg::tr("no command given"));
    QStringList args = all;
    const QString name = args.takeFirst();
    CtlRequest r;
    // COMMAND --help: that command's usage, whatever else is given.
    if (kCommands.contains(name) && (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h")))) {
        r.command = Command::Help;
        r.helpTopic = name;
        return ok(r);
    }
    // helpTopic stays empty here, which makes usageText() give the general text. Words after
    // --help or --version are ignored.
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
        // Checked and kept as text, not as a number, so the digits reach the request as they were
        // typed.
        if (!digits(args[0], 1, 5))
            return wrong(Msg::tr("the route is 1 to 5 digits, not \"%1\"").arg(args[0]));
        if (args.size() == 2 && !digits(args[1], 1, 3))
            return wrong(Msg::tr("the section is 1 to 3 digits, not \"%1\"").arg(args[1]));
        r.command = Command::Route;
        r.route = args[0];
        // value(1) gives an empty string when there is no second word, which is how the request
        // says that no section was given.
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
    if (name == QLatin1String("state") || name == QLatin1String("watch")) {
        if (args.size() > 1 || (args.size() == 1 && args[0] != QLatin1String("--json")))
            return wrong(Msg::tr("%1 takes only --json").arg(name));
        r.command = name == QLatin1String("state") ? Command::State : Command::Watch;
        // The check above leaves --json as the only possible argument, so having one at all means
        // it was asked for.
        r.json = !args.isEmpty();
        return ok(r);
    }
    if (name == QLatin1String("play"))
        return parseTripCommand(Command::Play, name, args);
    if (name == QLatin1String("follow"))
        return parseTripCommand(Command::Follow, name, args);
    return wrong(Msg::tr("unknown command \"%1\"").arg(name));
}

// Looks for the command's own text and falls through to the general one at the end for an empty or
// unknown name. Paired commands such as next and back share one text.
QString usageText(const QString& command)
{
    // Each command's own usage; the exit status is said in every one.
    const QString status = Msg::tr("Exit status: 0 done, 1 FD40 refused or is not running, 2 a wrong command line.\n");
    if (command == QLatin1String("route"))
        return Msg::tr("Usage: fd40ctl route ROUTE [SECTION]\n"
                       "Keys 系統 ROUTE 区間 SECTION and presses リセット: ROUTE is 1 to 5 digits, SECTION 1 to 3\n"
                       "(default 1). Waits for the lamp test and says how the route set ended.\n")
            + status;
    if (command == QLatin1String("next") || command == QLatin1String("back"))
        return Msg::tr("Usage: fd40ctl next\n       fd40ctl back\n"
                       "Presses データ送り (next) or データ戻し (back); at either end of the route nothing happens.\n")
            + status;
    if (command == QLatin1String("erase") || command == QLatin1String("late-night"))
        return Msg::tr("Usage: fd40ctl erase on|off\n       fd40ctl late-night on|off\n"
                       "Turns 表示消去 (erase) or 深夜料金 (late night) on or off; one already so is left alone.\n")
            + status;
    if (command == QLatin1String("backlight"))
        return Msg::tr("Usage: fd40ctl backlight off|on1|on2\nSets バックライト.\n") + status;
    if (command == QLatin1String("announce"))
        return Msg::tr("Usage: fd40ctl announce next|back|stop\n"
                       "Presses the broadcast's 送り (the next line of the route's script, stepping the display\n"
                       "where the line says so), 戻し (the line before) or ■ (stops the speech).\n")
            + status;
    if (command == QLatin1String("state") || command == QLatin1String("watch"))
        return Msg::tr("Usage: fd40ctl state [--json]\n       fd40ctl watch [--json]\n"
                       "state prints the route, section, stop, the 40 cells as the panel shows them, late night,\n"
                       "erase, backlight and speech; watch prints the state, then a line (or a JSON object with\n"
                       "--json) at every change, until FD40 quits or Ctrl+C.\n")
            + status;
    // play and follow do not append the common status line, because their exit statuses depend on
    // how the trip or the source ended.
    if (command == QLatin1String("play"))
        return Msg::tr("Usage: fd40ctl play FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--speed N]\n"
                       "                    [--number NUMBER]\n"
                       "Plays a trip of the GTFS feed in the folder FEED in real time, N times faster: sets the\n"
                       "route under the number \"faretool routes\" suggests (or NUMBER), steps at every scheduled\n"
                       "departure with the broadcast lines of the route's script, prints each stop with its\n"
                       "scheduled and actual time. The trip is the one the import used, or TRIP_ID; D is the\n"
                       "direction_id of the trips to choose from. The fare file must be in FD40's fare folder\n"
                       "(faretool import-gtfs FEED --all FOLDER).\n"
                       "Exit status: 0 at the end of the trip, 1 FD40 refused, is not running or play was\n"
                       "stopped (Ctrl+C), 2 a wrong command line.\n");
    if (command == QLatin1String("follow"))
        return Msg::tr("Usage: fd40ctl follow FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]\n"
                       "                      [--number NUMBER] [--verbose] SOURCE\n"
                       "Follows a real bus: sets the route as play does, and steps the display as the bus passes\n"
                       "each stop of the trip, with the broadcast lines of the route's script; prints each stop\n"
                       "with the time it was passed (the position's time) and the time it was shown. The stops'\n"
                       "places come from the feed (stops.txt, and shapes.txt where it has one).\n"
                       "SOURCE is one of:\n"
                       "  --gpsd [HOST[:PORT]]      positions from gpsd (default localhost:2947)\n"
                       "  --track FILE [--speed X]  a recorded track, NMEA 0183 or GPX, played in its own time,\n"
                       "                            X times faster\n"
                       "  --gtfs-rt URL [--vehicle ID] [--interval S]\n"
                       "                            a GTFS-Realtime VehiclePositions feed fetched every S seconds\n"
                       "                            (default 15): the vehicle on the trip, or vehicle ID\n"
                       "  --verbose                 also prints the distance to the next stop at every position\n"
                       "Exit status: 0 at the trip's last stop, 1 the source failed (gpsd not running, the feed\n"
                       "unreachable, the track ended before the last stop), FD40 refused or is not running, or\n"
                       "Ctrl+C; 2 a wrong command line.\n");
    // A raw string: its line breaks and leading spaces are printed as they stand, so indenting it
    // like the code would shift the help text.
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
  follow FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID]
       [--number NUMBER] [--verbose] --gpsd [HOST[:PORT]] | --track FILE
       [--speed X] | --gtfs-rt URL [--vehicle ID] [--interval S]
                            a real bus: steps as it passes each stop, from
                            gpsd, a recorded track (NMEA or GPX) or a
                            GTFS-Realtime feed

Options:
  -h, --help                this help; COMMAND --help: that command's
  -v, --version             the version

Exit status: 0 done, 1 FD40 refused, is not running, or play stopped before
the end, or follow's source failed, 2 a wrong command line.
)");
}
