// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// faretool: converts, checks and imports fare data for FD40.
#include "fare/DataIo.h"
#include "fare/FareCsv.h"
#include "fare/FareCheck.h"
#include "fare/GtfsImport.h"
#include "ReadingCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {
const char* kUsage = R"(usage:
  faretool to-csv FILE.hy3 [OUT.csv]     fare file to UTF-8 CSV (standard output without OUT)
  faretool from-csv FILE.csv OUT.hy3     UTF-8 CSV to fare file; nothing is written on any problem
  faretool info FILE.hy3                 stops, ticket numbers, fares and anything suspicious
  faretool import-gtfs FEED_DIR --route ID [--direction D] [--number N] OUT_DIR
                                         fare file N.hy3 and broadcast script NtpN.csv of one
                                         route of a GTFS or GTFS-JP feed; N is the route number
                                         keyed on the console (default: the route id when it
                                         has at most 5 digits)
  faretool reading FILE | -              the spoken reading of each entry of a broadcast script
                                         (with the yomi.csv beside it), or of each line of input

The CSV has a header row "stop_name,ticket_number,data1,...": one row a stop,
data1 to data40 the fares of ticket numbers 1 to 40; columns left out read 0.
)";

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

int fail(const QString& message)
{
    err() << "faretool: " << message << Qt::endl;
    return 1;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* why)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        *why = f.errorString();
        return false;
    }
    return true;
}

std::optional<std::vector<FareRow>> readFare(const QString& path)
{
    DataIo::FareFileError error;
    const auto bytes = DataIo::readFareBytes(path, &error);
    if (!bytes) {
        fail(QStringLiteral("%1: %2").arg(path, error.description));
        return std::nullopt;
    }
    const auto count = DataIo::fareCount(*bytes);
    if (!count) {
        fail(QStringLiteral("%1: too short for a record count").arg(path));
        return std::nullopt;
    }
    auto rows = DataIo::parseFareRecords(*bytes, *count, &error);
    if (!rows)
        fail(QStringLiteral("%1: %2").arg(path, error.description));
    return rows;
}

int toCsv(const QStringList& args)
{
    if (args.size() < 1 || args.size() > 2)
        return fail(QStringLiteral("to-csv needs FILE.hy3 [OUT.csv]"));
    const auto rows = readFare(args[0]);
    if (!rows)
        return 1;
    const QByteArray csv = FareCsv::toCsv(*rows).toUtf8();
    if (args.size() == 1) {
        out() << QString::fromUtf8(csv);
        return 0;
    }
    QString why;
    if (!writeFile(args[1], csv, &why))
        return fail(QStringLiteral("%1: %2").arg(args[1], why));
    return 0;
}

int fromCsv(const QStringList& args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("from-csv needs FILE.csv OUT.hy3"));
    QFile f(args[0]);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(args[0], f.errorString()));
    QStringList problems;
    const auto rows = FareCsv::fromCsv(QString::fromUtf8(f.readAll()), args[0], &problems);
    for (const QString& p : problems)
        err() << p << Qt::endl;
    if (!rows)
        return fail(QStringLiteral("%1 problems; nothing written").arg(problems.size()));
    QString why;
    if (!writeFile(args[1], DataIo::serializeFareFile(*rows), &why))
        return fail(QStringLiteral("%1: %2").arg(args[1], why));
    return 0;
}

int info(const QStringList& args)
{
    if (args.size() != 1)
        return fail(QStringLiteral("info needs FILE.hy3"));
    DataIo::FareFileError error;
    const auto bytes = DataIo::readFareBytes(args[0], &error);
    if (!bytes)
        return fail(QStringLiteral("%1: %2").arg(args[0], error.description));
    const FareCheck check = checkFareFile(*bytes);
    for (const QString& line : check.summary)
        out() << line << '\n';
    if (check.findings.isEmpty()) {
        out() << "nothing suspicious\n";
        return 0;
    }
    out() << check.findings.size() << " findings:\n";
    for (const QString& line : check.findings)
        out() << "  " << line << '\n';
    return 0;
}

int importGtfs(QStringList args)
{
    GtfsImportRequest request;
    QString number;
    QStringList positional;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if ((a == "--route" || a == "--direction" || a == "--number") && args.isEmpty())
            return fail(a + QStringLiteral(" needs a value"));
        if (a == "--route") {
            request.routeId = args.takeFirst();
        } else if (a == "--direction") {
            bool ok = false;
            request.direction = args.takeFirst().toInt(&ok);
            if (!ok)
                return fail(QStringLiteral("--direction takes 0 or 1"));
        } else if (a == "--number") {
            number = args.takeFirst();
        } else {
            positional << a;
        }
    }
    if (positional.size() != 2 || request.routeId.isEmpty())
        return fail(QStringLiteral("import-gtfs needs FEED_DIR --route ID OUT_DIR"));
    request.feedDir = positional[0];
    const QString outDir = positional[1];
    if (number.isEmpty())
        number = request.routeId;
    bool numeric = false;
    const qlonglong value = number.toLongLong(&numeric);
    if (!numeric || value < 0 || number.size() > 5)
        return fail(QStringLiteral("the route number \"%1\" cannot be keyed on the console (at most 5 digits); give one with --number").arg(number));

    QString error;
    const auto route = importGtfsRoute(request, &error, [](const QString& step) { err() << step << "..." << Qt::endl; });
    if (!route)
        return fail(error);
    if (!QDir().mkpath(outDir))
        return fail(QStringLiteral("%1: cannot create the folder").arg(outDir));
    const QString stem = QString::number(value);
    const QString farePath = QDir(outDir).filePath(stem + ".hy3");
    const QString scriptPath = QDir(outDir).filePath(stem + "tp.csv");
    QString why;
    if (!writeFile(farePath, DataIo::serializeFareFile(route->rows), &why))
        return fail(QStringLiteral("%1: %2").arg(farePath, why));
    if (!writeFile(scriptPath, broadcastScriptBytes(route->script), &why))
        return fail(QStringLiteral("%1: %2").arg(scriptPath, why));
    out() << QStringLiteral("route %1 (%2), trip %3: %4 stops\n").arg(request.routeId, route->routeName, route->tripId).arg(route->rows.size());
    out() << "wrote " << farePath << " and " << scriptPath << '\n';
    for (const QString& w : route->warnings)
        out() << "note: " << w << '\n';
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == "--help" || args[0] == "-h") {
        (args.isEmpty() ? err() : out()) << kUsage;
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    if (command == "to-csv")
        return toCsv(args);
    if (command == "from-csv")
        return fromCsv(args);
    if (command == "info")
        return info(args);
    if (command == "import-gtfs")
        return importGtfs(args);
    if (command == "reading")
        return runReading(args);
    fail(QStringLiteral("unknown command \"%1\"").arg(command));
    err() << kUsage;
    return 2;
}
