// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GTFS feed made from the input: the pieces between NUL bytes are its files
// in a fixed order (an empty piece leaves the file out). Any feed either
// imports or says why, and an import is a fare file the program can set.
#include "FuzzSupport.h"

#include "fare/GtfsImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
const char* const kFiles[] = {"routes.txt", "trips.txt", "stop_times.txt", "stops.txt", "fare_attributes.txt",
                              "fare_rules.txt", "fare_leg_rules.txt", "fare_products.txt", "stop_areas.txt",
                              "route_networks.txt", "rider_categories.txt", "agency.txt"};
QTemporaryDir* feedDir;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    feedDir = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> pieces = fuzz::bytes(data, size).split('\0');
    const QDir dir(feedDir->path());
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const QString path = dir.filePath(QString::fromLatin1(kFiles[i]));
        QFile::remove(path);
        if (static_cast<qsizetype>(i) >= pieces.size() || pieces[static_cast<qsizetype>(i)].isEmpty())
            continue;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(pieces[static_cast<qsizetype>(i)]) != pieces[static_cast<qsizetype>(i)].size())
            fuzz::broken("the feed file is written");
    }

    const GtfsFeed feed = GtfsFeed::read(dir.path());
    if (!feed.usable()) {
        fuzz::check(!feed.lines(true).isEmpty(), "an unusable feed says why");
        return 0;
    }
    const GtfsImporter importer(feed);
    const auto routes = importer.routes();
    for (size_t i = 0; i < routes.size() && i < 4; ++i) {
        fuzz::check(routes[i].resolvedPairs <= routes[i].farePairs, "no more fares than pairs");
        QString error;
        const auto route = importer.importRoute(routes[i].routeId, std::nullopt, &error);
        if (!route) {
            fuzz::check(!error.isEmpty(), "a refused route says why");
            continue;
        }
        fuzz::check(route->rows.size() >= 2 && route->rows.size() <= static_cast<size_t>(FareTable::kRows), "a fare file of 2 to 301 stops");
        fuzz::check(route->rows.size() == route->stopIds.size(), "one row a stop");
        fuzz::check(route->script.size() == route->rows.size() + 1, "one script line a stop after the first, and two more");
    }
    return 0;
}
