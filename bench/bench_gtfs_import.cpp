// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Importing one route from a large feed: 400 routes of 20 trips over 30
// stops, 9 MB of stop times, fares by zone pair. Goals: reading and
// checking the feed and importing a route 500 ms; a route of a feed already
// read 5 ms.
#include "fare/GtfsImport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// These give 2000 stops, 8000 trips, 240,000 stop times and 1600 fares.
constexpr int kRoutes = 400, kTrips = 20, kStops = 30, kZones = 40;

// A short write aborts the run, because a truncated feed would give figures for a different amount
// of work.
void write(const QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        std::abort();
}

// Builds the feed on the first call and returns the same folder afterwards, so both benchmarks
// read identical files. The static QTemporaryDir removes them when the program exits.
const QTemporaryDir& largeFeed()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (made)
        return dir;
    made = true;
    QByteArray routes = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    QByteArray trips = "route_id,service_id,trip_id,direction_id\n";
    QByteArray times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n";
    QByteArray stops = "stop_id,stop_name,stop_lat,stop_lon,zone_id\n";
    // Zones repeat every 40 stops: S41 lies in Z1, as S1 does.
    for (int s = 0; s < kRoutes * 5; ++s)
        stops += QStringLiteral("S%1,停留所%1,42.3,140.9,Z%2\n").arg(s).arg(s % kZones).toUtf8();
    // Route r starts at stop 5r, so neighbouring routes share 25 of their 30 stops. R7 runs from
    // S35 to S64.
    for (int r = 0; r < kRoutes; ++r) {
        routes += QByteArray("R") + QByteArray::number(r) + ",A,," + QStringLiteral("系統%1").arg(r).toUtf8() + ",3\n";
        for (int t = 0; t < kTrips; ++t) {
            const QByteArray trip = "T" + QByteArray::number(r) + "_" + QByteArray::number(t);
            // Even trips get direction 0 and odd ones 1, ten of each per route, over the same
            // stops in the same order.
            trips += "R" + QByteArray::number(r) + ",W," + trip + "," + QByteArray::number(t % 2) + "\n";
            for (int s = 0; s < kStops; ++s) {
                // Minutes run from 10 to 39, so they stay two digits and within the hour.
                const QByteArray at = QByteArray("08:") + QByteArray::number(10 + s) + ":00";
                // The modulo wraps the last routes round to the first stops: R399 starts at S1995
                // and its sixth stop is S0.
                times += trip + "," + at + "," + at + ",S" + QByteArray::number((r * 5 + s) % (kRoutes * 5)) + ","
                    + QByteArray::number(s + 1) + ",0,0\n";
            }
        }
    }
    QByteArray attributes = "fare_id,price,currency_type,payment_method,transfers\n";
    QByteArray rules = "fare_id,route_id,origin_id,destination_id,contains_id\n";
    // Covers every ordered pair, a zone with itself included. Z3 to Z7 costs 150 + 10 * 4 = 190;
    // the dearest pair costs 540. The rules leave route_id empty, which in GTFS applies them to
    // all routes.
    for (int a = 0; a < kZones; ++a)
        for (int b = 0; b < kZones; ++b) {
            const QByteArray id = "F" + QByteArray::number(a) + "_" + QByteArray::number(b);
            attributes += id + "," + QByteArray::number(150 + 10 * std::abs(a - b)) + ",JPY,0,0\n";
            rules += id + ",,Z" + QByteArray::number(a) + ",Z" + QByteArray::number(b) + ",\n";
        }
    write(dir, "routes.txt", routes);
    write(dir, "trips.txt", trips);
    write(dir, "stop_times.txt", times);
    write(dir, "stops.txt", stops);
    write(dir, "fare_attributes.txt", attributes);
    write(dir, "fare_rules.txt", rules);
    return dir;
}
} // namespace

static void BM_ImportRouteFromLargeFeed(benchmark::State& s)
{
    // Generating the feed happens here, outside the timed loop.
    const QString dir = largeFeed().path();
    s.counters["stop_times_MB"] = static_cast<double>(QFileInfo(dir + "/stop_times.txt").size()) / 1e6;
    for (auto _ : s) {
        QString error;
        // Starts from the folder each time, so reading the files is part of every iteration.
        auto route = importGtfsRoute({dir, QStringLiteral("R7"), std::nullopt}, &error);
        if (!route)
            s.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_ImportRouteFromLargeFeed)->Unit(benchmark::kMillisecond);

static void BM_ImportRouteOfFeedRead(benchmark::State& s)
{
    // Reading is done once before the loop, leaving only the import of the route to be timed. The
    // feed is declared before the importer built on it and so outlives it.
    const GtfsFeed feed = GtfsFeed::read(largeFeed().path());
    const GtfsImporter importer(feed);
    for (auto _ : s) {
        QString error;
        auto route = importer.importRoute(QStringLiteral("R7"), std::nullopt, &error);
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_ImportRouteOfFeedRead)->Unit(benchmark::kMillisecond);
