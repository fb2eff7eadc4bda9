// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// faretool: converts, checks and imports fare data for FD40.
#include "fare/DataIo.h"
#include "fare/FareCheck.h"
#include "fare/FareCsv.h"
#include "fare/GtfsImport.h"
#include "fare/GtfsReadings.h"
#include "ImportFolders.h"
#include "ReadingCommand.h"
#include "ToolIo.h"
#include "platform/base/AppInfo.h"
#include "platform/base/OutOfMemory.h"
#include "platform/base/Translations.h"
#include "platform/reading/UserReadings.h"
#include "sound/BroadcastScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <algorithm>
#include <iterator>
#include <new>

namespace {
// Gives the free functions of this file a tr() in the context "faretool", one of the two
// translations main() installs.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(faretool)
};

using namespace ToolIo;

// The shift is done in int before it is widened: 64 << 20 is 67,108,864 and fits, but a limit of
// 2048 MB or more would need a qint64 operand.
constexpr qint64 kMaxCsvBytes = 64 << 20;

// The whole text is one source string for translation, so changing a single character here loses
// its translated version until that is changed too. A command added to kCommands has to be added
// here by hand.
QString usage()
{
    return Msg::tr(R"(usage:
  faretool to-csv FILE.hy3 [OUT.csv] [--encoding E] [--force]
                                         fare file to CSV (standard output without OUT): UTF-8
                                         with a byte-order mark, or E: cp932, utf-8, utf-8-bom
  faretool from-csv FILE.csv OUT.hy3 [--force]
                                         CSV in UTF-8 or Shift_JIS (told from the bytes) to
                                         fare file; nothing is written on any problem
  faretool info FILE.hy3                 stops, ticket numbers, fares and anything suspicious
  faretool routes FEED_DIR               the routes of a GTFS or GTFS-JP feed, one a line:
                                         route_id, suggested route number, short and long
                                         name, agency, trips, directions, most stops of a
                                         trip, and how many fares of the route resolve
  faretool import-gtfs FEED_DIR (--route ID | --all) [--direction D] [--number N] [--force]
                       (OUT_DIR | --fare-folder DIR --broadcast-folder DIR)
                                         fare file N.hy3 (into the fare folder) and broadcast
                                         script Ntp.csv (into the broadcast folder) of a route
                                         (--all: of every route, each with its suggested
                                         number); OUT_DIR takes both
  faretool reading FILE | - [--check]    the spoken reading of each entry of a broadcast script
                                         (with the yomi.csv beside it), or of each line of input;
                                         --check marks uncertain lines "?" with the words to give
                                         readings in yomi.csv
  faretool COMMAND --help                the help of a command
  faretool --version                     the version of faretool

A file that is there already is replaced only with --force; without it the
command names it and writes nothing. Exit status: 0 when the output is usable,
1 when it is not, 2 when the command line is wrong.
)");
}

// The default encoding named here is the first entry of kCsvEncodings; the two must change
// together.
QString toCsvHelp()
{
    return Msg::tr(R"(usage: faretool to-csv FILE.hy3 [OUT.csv] [--encoding E] [--force]

Writes the fare file as CSV for a spreadsheet or an editor, to OUT.csv or, without
it, to standard output: a header row "stop_name,ticket_number,data1,...", then one
row a stop; data1 to data40 are the fares of ticket numbers 1 to 40.

  --encoding E   utf-8-bom (the default: UTF-8 with a byte-order mark, which
                 spreadsheets open as UTF-8 by themselves), utf-8, or cp932
                 (Shift_JIS)
  --force        replace OUT.csv if it is there; without it nothing is written
  -h, --help     this help
)");
}

QString fromCsvHelp()
{
    return Msg::tr(R"(usage: faretool from-csv FILE.csv OUT.hy3 [--force]

Makes a fare file of a CSV in UTF-8 (with or without a byte-order mark) or
Shift_JIS, told apart from the bytes: a header row "stop_name,ticket_number,
data1,...", one row a stop, data1 to data40 the fares of ticket numbers 1 to 40;
columns left out read 0. Every problem is reported as FILE:LINE:COLUMN: PROBLEM,
and nothing is written on any problem. What info would say of the fare file is
told the same way (rows with fewer fields than the header, ticket numbers above
40, fares the panel's cells cannot show), and a route that cannot be set is
refused.

  --force        replace OUT.hy3 if it is there; without it nothing is written
  -h, --help     this help
)");
}

// Exit status 1 comes from two separate tests in info(): fareFileDefect for a file that is not
// whole, and unusable() for one that is whole but gives no route.
QString infoHelp()
{
    return Msg::tr(R"(usage: faretool info FILE.hy3

Lists the stops of a fare file with their ticket numbers, the range of its
fares, and anything suspicious: fares missing or falling along a ticket,
ticket numbers beyond the panel's 40 cells, fares its cells cannot show (above
9999 yen, or above 4999 yen with the late-night fare), which show as ----. Exit
status 1 when the file is no whole fare file or no route can be set from it.

  -h, --help     this help
)");
}

QString routesHelp()
{
    return Msg::tr(R"(usage: faretool routes FEED_DIR

Lists the routes of a GTFS or GTFS-JP feed (a folder), one a line, tab-separated:
route_id, the suggested route number, short and long name, agency, trips,
directions, the most stops of a trip, and whether its fares resolve (all, none or
resolved/pairs). The feed is checked first; problems are reported as
FILE:LINE: PROBLEM on standard error.

  -h, --help     this help
)");
}

// The limits told here are kept by importGtfs: the digits of --number, the values of --direction,
// and when OUT_DIR may be left out.
QString importHelp()
{
    return Msg::tr(R"(usage: faretool import-gtfs FEED_DIR (--route ID | --all) [OPTIONS] OUT_DIR
       faretool import-gtfs FEED_DIR (--route ID | --all) [OPTIONS]
                            --fare-folder DIR --broadcast-folder DIR

Imports a route of a GTFS or GTFS-JP feed as FD40 reads it: the fare file N.hy3
goes into the fare folder and the broadcast script Ntp.csv into the broadcast
folder, the two data folders of FD40's options. An installed FD40 keeps them in
~/.local/share/FD40/fare and ~/.local/share/FD40/broadcast. N is the route number
keyed on the console.

  --route ID               the route to import (its route_id; see faretool routes)
  --all                    every route, each under its suggested number
  --direction D            only the trips of direction_id D (0 or 1)
  --number N               the route number, 1 to 5 digits (default: the suggested
                           number of the route); with --route only
  --fare-folder DIR        the folder of the fare files (default: OUT_DIR)
  --broadcast-folder DIR   the folder of the broadcast scripts (default: OUT_DIR)
  --force                  replace files that are there already; without it the
                           import names them and writes nothing
  -h, --help               this help

Before the import the feed is checked; problems are reported as FILE:LINE: PROBLEM.
Nothing is written when a file the import needs is malformed or the route gives no
fare at all. All files of an import are put in place together.
)");
}

QString readingHelp()
{
    return Msg::tr(R"(usage: faretool reading FILE | - [--check]

Prints "<entry number><TAB><reading>" for every line of a broadcast script, read
exactly as FD40's speech reads it, with the yomi.csv beside the script; "-" reads
lines from standard input and answers each as soon as it is complete.

  --check        also mark the lines whose reading is uncertain with "?", naming
                 the words to give readings in yomi.csv
  -h, --help     this help
)");
}

// Why the bytes are no whole fare file, or "".
QString fareFileDefect(const QByteArray& bytes, std::vector<FareRow>* rows)
{
    // The record count is read and bounded before any record is parsed, because the parser is told
    // how many records to expect.
    const auto count = DataIo::fareCount(bytes);
    if (!count)
        return Msg::tr("too short for a record count: not a fare file");
    // Rejects counts that a fare table cannot hold, so bytes that are no fare file at all stop
    // here and not with a misleading message about a file that ends too early.
    if (*count < 1 || *count > FareTable::kRows)
        return Msg::tr("the record count is %1 (a fare file holds 1 to %2 stops): not a fare file").arg(*count).arg(FareTable::kRows);
    DataIo::FareFileError error;
    auto parsed = DataIo::parseFareRecords(bytes, *count, &error);
    if (!parsed)
        return Msg::tr("the file ends before its %1 records do: damaged or not a fare file").arg(*count);
    // rows may be null when only the verdict is wanted, as in info(). It is filled only when the
    // file is whole, so after a defect the caller's rows are as they were.
    if (rows)
        *rows = std::move(*parsed);
    return {};
}

// Nothing is returned for an unreadable file and for a defective one alike; the cause has been
// printed in both cases, so callers just give kFailed.
std::optional<std::vector<FareRow>> readFare(const QString& path)
{
    const auto bytes = readFile(path, DataIo::kMaxFareFileBytes);
    if (!bytes)
        return std::nullopt;
    std::vector<FareRow> rows;
    if (const QString defect = fareFileDefect(*bytes, &rows); !defect.isEmpty()) {
        fail(QStringLiteral("%1: %2").arg(path, defect));
        return std::nullopt;
    }
    return rows;
}

// The CSV encodings by their names on the command line; the first is the
// default, which spreadsheet programs recognise without being told.
const std::pair<const char*, TextEncoding> kCsvEncodings[] = {
    {"utf-8-bom", TextEncoding::Utf8WithBom},
    {"utf-8", TextEncoding::Utf8},
    {"cp932", TextEncoding::Cp932},
};

// Takes --force out of args.
bool takeForce(QStringList& args)
{
    // removeAll takes every repeat, so giving --force twice is the same as once. It has to run
    // before the arguments are counted, since a leftover --force would pass for a file name.
    return args.removeAll(QStringLiteral("--force")) > 0;
}

// Takes its own copy of args because the options are cut out of it until only file names are left.
// The output path is settled before the fare file is read, so a refused replacement ends the
// command early.
int toCsv(QStringList args)
{
    const bool force = takeForce(args);
    TextEncoding encoding = kCsvEncodings[0].second;
    if (const qsizetype at = args.indexOf(QStringLiteral("--encoding")); at >= 0) {
        // With --encoding as the last argument there is no value to read at at + 1. As --force is
        // already gone, "--encoding --force" ends here too.
        if (at + 1 >= args.size())
            return usageError(Msg::tr("%1 needs a value").arg(args[at]));
        const QString value = args[at + 1];
        // The names are compared exactly, case included: "utf-8" is known, "UTF-8" is refused.
        const auto known = std::find_if(std::begin(kCsvEncodings), std::end(kCsvEncodings),
                                        [&](const auto& e) { return value == QLatin1String(e.first); });
        if (known == std::end(kCsvEncodings))
            return usageError(Msg::tr("--encoding takes cp932, utf-8 or utf-8-bom, not \"%1\"").arg(value));
        encoding = known->second;
        // Removes the option together with its value. From a.hy3 --encoding cp932 b.csv, at is 1
        // and a.hy3 b.csv is left, so OUT.csv may stand before or after the option.
        args.remove(at, 2);
    }
    if (args.size() < 1 || args.size() > 2 || args[0].startsWith(u'-'))
        return usageError(Msg::tr("to-csv needs FILE.hy3 [OUT.csv] [--encoding cp932|utf-8|utf-8-bom] [--force]"));
    // Stays empty when the CSV goes to standard output. The name hides ToolIo's out() in this
    // function, so the stream cannot be reached by that name here.
    std::optional<QStringList> out;
    if (args.size() == 2 && !(out = outputPaths({ args[1] }, force)))
        return kFailed;
    const auto rows = readFare(args[0]);
    if (!rows)
        return kFailed;
    const QByteArray csv = encodeText(FareCsv::toCsv(*rows), encoding);
    // The CSV is already encoded, so it is written as raw bytes; the text stream would encode it a
    // second time.
    if (!out)
        return writeStandardOutput(csv) ? kOk : kFailed;
    return writeFile(out->front(), csv) ? kOk : kFailed;
}

// skip is the number of notes at the front that were shown before: with 5 notes and a skip of 3,
// the notes at index 3 and 4 are printed.
void printNotes(const QStringList& notes, qsizetype skip = 0)
{
    for (qsizetype i = skip; i < notes.size(); ++i)
        out() << Msg::tr("note: %1").arg(notes[i]) << '\n';
}

// Each stage must succeed before the next, and the file is written only at the very end, which is
// how a problem anywhere leaves OUT.hy3 untouched.
int fromCsv(QStringList args)
{
    const bool force = takeForce(args);
    if (args.size() != 2)
        return usageError(Msg::tr("from-csv needs FILE.csv OUT.hy3 [--force]"));
    // Checked before the CSV is read, so that a file already there is reported without going
    // through the whole conversion.
    const auto out = outputPaths({ args[1] }, force);
    if (!out)
        return kFailed;
    const auto bytes = readFile(args[0], kMaxCsvBytes);
    if (!bytes)
        return kFailed;
    const auto text = decodeTextOf(args[0], *bytes);
    if (!text)
        return kFailed;
    QStringList problems, notes;
    const auto rows = FareCsv::fromCsv(text->text, args[0], &problems, &notes);
    // Notes are printed whether or not the conversion gave rows. They go to standard output and
    // the problems to standard error.
    printNotes(notes);
    for (const QString& p : problems)
        err() << p << Qt::endl;
    // The missing rows decide the failure, not the number of problems, which is only told in the
    // message.
    if (!rows)
        return fail(Msg::tr("problems found: %1; nothing written").arg(problems.size()));
    return writeFile(out->front(), DataIo::serializeFareFile(*rows)) ? kOk : kFailed;
}

int info(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(Msg::tr("info needs FILE.hy3"));
    const auto bytes = readFile(args[0], DataIo::kMaxFareFileBytes);
    if (!bytes)
        return kFailed;
    // The report works on the raw bytes and is printed before the verdict, so a damaged file still
    // shows what could be found out about it.
    const FareCheck check = checkFareFile(*bytes);
    for (const QString& line : check.summary)
        out() << line << '\n';
    if (check.findings.isEmpty())
        out() << Msg::tr("nothing suspicious") << '\n';
    else
        out() << Msg::tr("findings: %1").arg(check.findings.size()) << '\n';
    for (const QString& line : check.findings)
        out() << "  " << line << '\n';
    out().flush();
    // The parsed rows are not needed here, hence nullptr. This test comes before unusable() so
    // that a file that is not whole gets the more exact message.
    if (const QString defect = fareFileDefect(*bytes, nullptr); !defect.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(args[0], defect));
    if (check.unusable())
        return fail(Msg::tr("%1: no route can be set from this file").arg(args[0]));
    return kOk;
}

// Handed to GtfsFeed::read as its callback. Steps go to standard error so that the table of routes
// on standard output can be piped on, and endl shows each one at once during a long read.
void progress(const QString& step)
{
    err() << step << "..." << Qt::endl;
}

// Reads and checks the feed; what the check finds goes to standard error,
// then, when the feed cannot be used, failure (given the feed's path). With
// onlyRoute, only what that route needs is kept.
std::optional<GtfsFeed> readFeed(const QString& dir, const QString& failure, const QString& onlyRoute = {})
{
    GtfsFeed feed = GtfsFeed::read(dir, progress, onlyRoute);
    // The findings are printed for a usable feed as well, as a feed can have some and still be
    // read.
    for (const QString& line : feed.lines())
        err() << line << '\n';
    err().flush();
    if (!feed.usable()) {
        // failure has to hold a %1 for the folder; each command passes its own sentence.
        fail(failure.arg(dir));
        return std::nullopt;
    }
    return feed;
}

QString fareState(const GtfsRouteInfo& r)
{
    if (!r.unusable.isEmpty())
        return QStringLiteral("-");
    // The test for no pairs must come before the comparison below: 0 resolved of 0 pairs are equal
    // numbers and would otherwise read "all".
    if (r.farePairs == 0 || r.resolvedPairs == 0)
        return Msg::tr("none");
    if (r.resolvedPairs == r.farePairs)
        return Msg::tr("all");
    // Only a partial result gets here, for example "12/20" for 12 resolved pairs of 20.
    return QStringLiteral("%1/%2").arg(r.resolvedPairs).arg(r.farePairs);
}

// Routes that cannot be imported are listed too, with "-" for their fares, and their reasons
// follow on standard error. They do not change the exit status: the list itself is complete.
int routes(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(Msg::tr("routes needs FEED_DIR"));
    const auto feed = readFeed(args[0], Msg::tr("%1: no routes listed: the feed has the problems above"));
    if (!feed)
        return kFailed;
    const auto list = GtfsImporter(*feed).routes();
    // The tabs here and in the row below must give the same nine columns in the same order.
    out() << Msg::tr("route_id\tnumber\tshort name\tlong name\tagency\ttrips\tdirections\tmost stops\tfares") << '\n';
    for (const GtfsRouteInfo& r : list)
        out() << r.routeId << '\t' << (r.number > 0 ? QString::number(r.number) : QStringLiteral("-")) << '\t'
              << r.shortName << '\t' << r.longName << '\t' << r.agency << '\t' << r.trips << '\t'
              << r.directions.join(u',') << '\t' << r.mostStops << '\t' << fareState(r) << '\n';
    // Puts the whole table out before the reasons, so that the two streams do not mix on a
    // terminal.
    out().flush();
    for (const GtfsRouteInfo& r : list)
        if (!r.unusable.isEmpty())
            err() << Msg::tr("route %1 cannot be imported: %2").arg(r.routeId, r.unusable) << '\n';
    err().flush();
    return kOk;
}


// Adds one route's fare file and script to the output; false (with the
// reason on standard error) when the route gives nothing usable or a file
// cannot be written. The notes of the feed check, shown already, are skipped.
bool importOne(const GtfsImporter& importer, const QString& routeId, std::optional<int> direction,
               const QString& farePath, const QString& scriptPath, qsizetype feedNotes, FileAccess::FileSet& output,
               QStringList& wrote, QStringList& spoken)
{
    QString error;
    // The route is worked out entirely in memory. Files are only handed to output further down,
    // and commitOutput puts them in place later.
    const auto route = importer.importRoute(routeId, direction, &error);
    if (!route) {
        fail(Msg::tr("route %1 not imported: %2").arg(routeId, error));
        return false;
    }
    // Nothing that FD40 or `reading` would refuse to read.
    const QByteArray script = broadcastScriptBytes(route->script);
    // Tested before either file is added, so a script that is too large leaves no fare file of its
    // route in the output.
    if (script.size() > BroadcastScriptFormat::kMaxFileBytes) {
        // Looks for the name to blame for the size. max_element gives the first of several equally
        // long names, and it needs at least one row.
        const auto longest = std::max_element(route->rows.cbegin(), route->rows.cend(),
                                              [](const FareRow& a, const FareRow& b) { return a.StopName.size() < b.StopName.size(); });
        // The route name is blamed when it is as long as the longest stop name or longer.
        // Otherwise the distance from the first row is the stop's index, which works only while
        // stopIds runs parallel to rows.
        const QString field = route->routeName.size() >= longest->StopName.size()
            ? Msg::tr("%1 of route %2 has %3 characters").arg(route->routeNameField, routeId).arg(route->routeName.size())
            : Msg::tr("stop_name of stop %1 has %2 characters")
                  .arg(route->stopIds[static_cast<size_t>(longest - route->rows.cbegin())])
                  .arg(longest->StopName.size());
        fail(Msg::tr("route %1 not imported: %2: its broadcast script would be %3 bytes, more than the %4 MB FD40 reads")
                 .arg(routeId, field)
                 .arg(script.size())
                 .arg(BroadcastScriptFormat::kMaxFileBytes >> 20));
        return false;
    }
    // Both added even after a failure, so that both are named as not written.
    const bool fare = output.add(farePath, DataIo::serializeFareFile(route->rows));
    // The add stands first in the condition because || stops at the first true operand: with !fare
    // in front, a failed fare file would keep the script from being added and named.
    if (!output.add(scriptPath, script) || !fare)
        return false;
    out() << Msg::tr("route %1 (%2), trip %3: %4 stops").arg(routeId, route->routeName, route->tripId).arg(route->rows.size()) << '\n';
    // Only collected here, as nothing is in place yet; commitOutput prints these lines once it is
    // true.
    wrote << Msg::tr("wrote %1 and %2").arg(farePath, scriptPath);
    // The warnings are taken to begin with the feed's own findings, which readFeed has printed;
    // feedNotes jumps over them.
    printNotes(route->warnings, feedNotes);
    // The names are gathered over all routes, so that yomi.csv is merged once for the whole
    // import.
    spoken << route->spokenNames();
    return true;
}

// Puts every file of the import in place at once; on a failure none is,
// and every file not written is named.
bool commitOutput(FileAccess::FileSet& output, const QStringList& wrote)
{
    // importOne prints no message when an add fails, so the user learns of it through this report:
    // the file that failed first, then everything that was held back with it.
    if (const FileAccess::WriteResult written = output.commit(); !written.ok()) {
        fail(Msg::tr("%1: cannot be written: %2").arg(output.failedPath(), writeCause(written)));
        fail(Msg::tr("not written: %1").arg(output.notWritten().join(QStringLiteral(", "))));
        return false;
    }
    // Printed only after the commit has succeeded, so no file is claimed as written when none is.
    for (const QString& line : wrote)
        out() << line << '\n';
    return true;
}

// The feed's readings of the names the scripts speak, merged into the
// yomi.csv beside the scripts (path). A yomi.csv that cannot be read is left alone.
void addFeedReadings(const GtfsFeed& feed, const QStringList& names, const QString& path,
                     FileAccess::FileSet& output, QStringList& wrote)
{
    // The rest of this function never stops the import: names without a usable reading and a
    // yomi.csv that cannot be updated each give a note, and the fare files and scripts go ahead
    // without it.
    const GtfsReadings::Found found = GtfsReadings::read(feed, names);
    for (const FeedFinding& f : found.findings)
        err() << f.toString() << '\n';
    for (const QString& name : found.twoWays)
        out() << Msg::tr("note: the feed reads %1 more than one way; no reading written for it").arg(name) << '\n';
    for (const QString& name : found.notKana)
        out() << Msg::tr("note: the feed's reading of %1 is not kana; no reading written for it").arg(name) << '\n';
    for (const QString& name : found.noEntry)
        out() << Msg::tr("note: %1 holds a comma or #, which yomi.csv cannot; no reading written for it").arg(name) << '\n';
    // Names read in two ways are enough to go on even without a single new reading, because merge
    // is given all the names and can also remove entries.
    if (found.readings.isEmpty() && found.twoWays.isEmpty())
        return;
    const FileAccess::ReadResult old = FileAccess::readRegularFile(path, UserReadings::kMaxFileBytes);
    // A yomi.csv that is not there is no obstacle, as one is then made. With any other failure the
    // old content is unknown, and writing would lose it.
    if (!old.ok() && old.error != FileAccess::ReadError::NotFound) {
        out() << Msg::tr("note: %1 not updated with the feed's readings: %2").arg(path, readFailure(old)) << '\n';
        return;
    }
    // The merge works on text; bytes that do not decode are left as they are.
    if (old.ok() && !decodeText(old.bytes).ok()) {
        out() << Msg::tr("note: %1 not updated with the feed's readings: not a text file").arg(path) << '\n';
        return;
    }
    const GtfsReadings::Merged merged = GtfsReadings::merge(old.bytes, found.readings, names);
    // Even an old file within the limit can grow past it through the merge. The old one then
    // stays, since FD40 would not read the larger one.
    if (merged.bytes.size() > UserReadings::kMaxFileBytes) {
        out() << Msg::tr(
            "note: %1 not updated with the feed's readings: it would be larger than %2 KB, which FD40 reads")
                     .arg(path, QString::number(UserReadings::kMaxFileBytes >> 10))
              << '\n';
        return;
    }
    if (merged.reencoded)
        out() << Msg::tr("note: %1 is now UTF-8 with a byte-order mark, for names Shift_JIS cannot hold").arg(path) << '\n';
    // Goes into the same set as the fare files and scripts, so it is put in place with them or not
    // at all. A failed add is not said here but left to commitOutput.
    if (output.add(path, merged.bytes))
        wrote << Msg::tr("wrote %1: the feed's readings, %2 new, %3 updated, %4 removed; %5 left to your own")
                     .arg(path, QString::number(merged.added), QString::number(merged.updated),
                         QString::number(merged.removed), QString::number(merged.userOwned));
}

// Runs in a fixed order: the command line is checked in full, the feed is read, the routes and
// their numbers are planned, the target files are checked, every file is collected in one FileSet,
// and a single commit puts them in place. An error in an early stage therefore leaves the folders
// as they were.
int importGtfs(QStringList args)
{
    QString routeId, number, outDir;
    // Optional, so that a folder that was not given can be told from one that was; OUT_DIR stands
    // in for the missing ones.
    std::optional<QString> fareFolder, broadcastFolder;
    std::optional<int> direction;
    bool all = false, force = false;
    QStringList positional;
    const QStringList withValue{ "--route", "--direction", "--number", "--fare-folder", "--broadcast-folder" };
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        // One test for every option with a value, so each takeFirst below has something to take.
        // The value is taken whatever it looks like, so a route_id may begin with "-".
        if (withValue.contains(a) && args.isEmpty())
            return usageError(Msg::tr("%1 needs a value").arg(a));
        if (a == "--route") {
            routeId = args.takeFirst();
        } else if (a == "--all") {
            all = true;
        } else if (a == "--force") {
            force = true;
        } else if (a == "--direction") {
            const QString value = args.takeFirst();
            bool ok = false;
            direction = value.toInt(&ok);
            // toInt gives 0 when it fails, so without ok a value such as "x" would pass as
            // direction 0.
            if (!ok || (*direction != 0 && *direction != 1))
                return usageError(Msg::tr("--direction takes 0 or 1 (the direction_id of the trips), not \"%1\"").arg(value));
        } else if (a == "--number") {
            number = args.takeFirst();
        } else if (a == "--fare-folder") {
            fareFolder = args.takeFirst();
        } else if (a == "--broadcast-folder") {
            broadcastFolder = args.takeFirst();
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return usageError(Msg::tr("unknown option \"%1\"").arg(a));
        } else {
            positional << a;
        }
    }
    // With only one of the two folder options OUT_DIR is still needed for the other kind of file,
    // so two positional arguments are expected.
    const qsizetype folders = (fareFolder && broadcastFolder) ? 1 : 2; // the feed, and OUT_DIR unless both are given
    // all equals !routeId.isEmpty() when both --route and --all are given or neither is, so
    // exactly one of them passes. An empty route_id counts as not given.
    if (positional.size() != folders || all == !routeId.isEmpty())
        return usageError(fareFolder && broadcastFolder && positional.size() == 2
                              ? Msg::tr("OUT_DIR is not used when --fare-folder and --broadcast-folder are both given")
                              : Msg::tr("import-gtfs needs FEED_DIR, --route ID or --all, and OUT_DIR or "
                                        "--fare-folder DIR --broadcast-folder DIR"));
    if (all && !number.isEmpty())
        return usageError(Msg::tr("--all gives each route its suggested number; --number goes with --route"));
    std::optional<int> keyed;
    if (!number.isEmpty()) {
        bool numeric = false;
        const int value = number.toInt(&numeric);
        // The length is that of the text as typed: "00012" is accepted as 12, while "000012" is
        // refused although its value is the same.
        if (!numeric || value < 1 || number.size() > 5)
            return usageError(Msg::tr("the route number \"%1\" cannot be keyed on the console (1 to 5 digits)").arg(number));
        keyed = value;
    }
    // When both folder options are given there is no second argument; outDir stays empty and
    // value_or below does not use it.
    if (positional.size() == 2)
        outDir = positional[1];
    const ImportFolders into{ fareFolder.value_or(outDir), broadcastFolder.value_or(outDir) };

    // With --all routeId is empty, which makes readFeed keep every route.
    const auto feed = readFeed(positional[0], Msg::tr("%1: the feed cannot be imported; nothing written"), routeId);
    if (!feed)
        return kFailed;
    const qsizetype feedNotes = feed->findings.size(); // already shown
    const GtfsImporter importer(*feed);
    const auto numbers = importer.routeNumbers();

    // The routes to import with their numbers; those without one are said.
    std::vector<std::pair<QString, int>> planned;
    QStringList skipped;
    std::vector<GtfsRouteInfo> list;
    if (!all) {
        // Asked before the number is looked up, so that a mistyped route_id is not reported as a
        // route without a number.
        if (const QString unknown = importer.noSuchRoute(routeId); !unknown.isEmpty())
            return fail(unknown);
        // --number wins over the suggestion. A route without a suggested number gives 0, which the
        // next test refuses.
        if (!keyed)
            keyed = numbers.value(routeId, 0);
        if (*keyed <= 0)
            return fail(Msg::tr("route %1 has no route number the console can key; give one with --number").arg(routeId));
        planned.emplace_back(routeId, *keyed);
    } else {
        list = importer.routes();
        for (const GtfsRouteInfo& r : list) {
            if (r.number > 0) {
                planned.emplace_back(r.routeId, r.number);
                continue;
            }
            // fail is called for its message alone and its status is dropped: with --all, one
            // route without a number does not stop the others.
            fail(Msg::tr("route %1 not imported: no route number is left").arg(r.routeId));
            skipped << r.routeId;
        }
    }
    // Kept in the order of planned, as the files are matched to the routes by position.
    QList<int> plannedNumbers;
    for (const auto& [id, n] : planned)
        plannedNumbers << n;
    // Nothing replaced without a word: checked before anything is written.
    const auto paths = outputPaths(into.routeFiles(plannedNumbers), force);
    // The folders are made only after outputPaths has agreed, so a refused import does not leave
    // empty folders behind.
    if (!paths || !into.make())
        return kFailed;

    FileAccess::FileSet output;
    QStringList wrote, spoken;
    int imported = 0;
    for (size_t i = 0; i < planned.size(); ++i) {
        const QString& id = planned[i].first;
        // The paths come in pairs, fare file then script: the third route (i = 2) has indexes 4
        // and 5. After a failure, a single route that was refused ends the command at once, its
        // reason said. With --all the route is skipped and the rest go on. A file that could not
        // be added goes on to the commit in either case, so that the files not written get named.
        if (importOne(importer, id, direction, (*paths)[qsizetype(2 * i)], (*paths)[qsizetype(2 * i + 1)], feedNotes,
                      output, wrote, spoken))
            ++imported;
        else if (!all && output.error().ok())
            return kFailed;
        else
            skipped << id;
    }
    // The feed's readings go beside the scripts, where the speech reads them.
    if (imported > 0)
        addFeedReadings(*feed, spoken, into.broadcastFile(QStringLiteral("yomi.csv")), output, wrote);
    // Also reached with nothing imported, since a failed add still has to be reported.
    if (!commitOutput(output, wrote))
        return kFailed;
    if (all) {
        // list holds every route of the feed, also those without a number: of 10 routes, 2 without
        // a number and 1 refused give "imported 7 of 10".
        out() << Msg::tr("imported %1 of %2 routes").arg(imported).arg(list.size()) << '\n';
        if (!skipped.isEmpty())
            out() << Msg::tr("not imported: %1").arg(skipped.join(u' ')) << '\n';
    }
    // With --all a single imported route is enough for status 0; the skipped ones are named above.
    return imported > 0 ? kOk : kFailed;
}

// Joins a command's name, code and help, so that main() finds all three with one search. The
// lambdas in the table capture nothing and so convert to plain function pointers; they also fit
// commands that take a const reference to this one signature.
struct Command {
    const char* name;
    int (*run)(QStringList args);
    QString (*help)();
};
// One entry a command, with its own help; usage() lists them all.
const Command kCommands[] = {
    {"to-csv", [](QStringList a) { return toCsv(std::move(a)); }, toCsvHelp},
    {"from-csv", [](QStringList a) { return fromCsv(std::move(a)); }, fromCsvHelp},
    {"info", [](QStringList a) { return info(a); }, infoHelp},
    {"routes", [](QStringList a) { return routes(a); }, routesHelp},
    {"import-gtfs", [](QStringList a) { return importGtfs(std::move(a)); }, importHelp},
    {"reading", [](QStringList a) { return runReading(a); }, readingHelp},
};

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the translations are installed and the arguments read; both belong to the
    // application object.
    QCoreApplication app(argc, argv);
    // Has to come before the first message, as tr() gives the untranslated text until its
    // translation is installed.
    installToolTranslation(QStringLiteral("faretool"));
    installToolTranslation(QStringLiteral("fare")); // the fare library's messages

    QStringList args = app.arguments().mid(1);
    // Help that was asked for is an answer: standard output and status 0. The same text after an
    // empty command line is a complaint: standard error and status 2.
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h") {
        (args.isEmpty() ? err() : out()) << usage();
        return args.isEmpty() ? kUsage : kOk;
    }
    if (args[0] == "--version" || args[0] == "-v") {
        out() << "faretool " << AppInfo::version() << Qt::endl;
        return kOk;
    }
    // Translated and encoded now, while there is memory: doing either after an allocation has
    // failed would itself need memory.
    const QString outOfMemory = Msg::tr("out of memory: the system could not give the memory the work needs; stopped");
    installOutOfMemoryExit(("faretool: " + outOfMemory).toLocal8Bit());
    const QString command = args.takeFirst();
    for (const Command& c : kCommands)
        if (command == QLatin1String(c.name)) {
            // Help wins wherever it stands among the arguments, before the command runs, so it
            // also works on an otherwise incomplete command line and touches no file.
            if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
                out() << c.help();
                return kOk;
            }
            // Catches the bad_alloc that reaches main() as an exception and gives the same message
            // as the exit installed above. The status is kFailed, as the output is not usable.
            try {
                return c.run(args);
            } catch (const std::bad_alloc&) {
                return fail(outOfMemory);
            }
        }
    // Reached only when no name in the table matched, because every match returns inside the loop.
    // The message comes first and the usage after it, both on standard error.
    usageError(Msg::tr("unknown command \"%1\"").arg(command));
    err() << usage();
    return kUsage;
}
