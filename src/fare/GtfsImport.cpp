// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsImport.h"

#include "fare/CsvTable.h"
#include "platform/base/Cp932.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <map>

namespace {
constexpr int kTicketCells = 40;

struct Feed {
    CsvTable routes, trips, stopTimes, stops, fareRules, fareAttributes;
};

std::optional<CsvTable> readTable(const QString& dir, const QString& name, bool required, QString* error,
                                  const std::function<void(const QString&)>& progress)
{
    const QString path = QDir(dir).filePath(name);
    if (!QFileInfo::exists(path)) {
        if (required && error)
            *error = QStringLiteral("%1: the feed has no %2").arg(dir, name);
        return required ? std::nullopt : std::optional<CsvTable>(CsvTable{});
    }
    if (progress)
        progress(QStringLiteral("reading %1").arg(name));
    QString why;
    auto table = CsvTable::read(path, &why);
    if (!table && error)
        *error = QStringLiteral("%1: %2").arg(path, why);
    return table;
}

QString stopName(const CsvTable& stops, const QHash<QString, const CsvTable::Row*>& byId, const QString& id)
{
    const auto* row = byId.value(id);
    return row ? stops.field(*row, stops.column("stop_name")) : id;
}
} // namespace

std::optional<GtfsRoute> importGtfsRoute(const GtfsImportRequest& request, QString* error,
                                         const std::function<void(const QString&)>& progress)
{
    Feed feed;
    for (auto [table, name, required] : {std::tuple{&feed.routes, "routes.txt", false},
             std::tuple{&feed.trips, "trips.txt", true}, std::tuple{&feed.stopTimes, "stop_times.txt", true},
             std::tuple{&feed.stops, "stops.txt", true}, std::tuple{&feed.fareRules, "fare_rules.txt", false},
             std::tuple{&feed.fareAttributes, "fare_attributes.txt", false}}) {
        auto t = readTable(request.feedDir, QString::fromLatin1(name), required, error, progress);
        if (!t)
            return std::nullopt;
        *table = std::move(*t);
    }

    GtfsRoute out;
    for (const auto& r : feed.routes.rows())
        if (feed.routes.field(r, feed.routes.column("route_id")) == request.routeId) {
            out.routeName = feed.routes.field(r, feed.routes.column("route_long_name"));
            if (out.routeName.isEmpty())
                out.routeName = feed.routes.field(r, feed.routes.column("route_short_name"));
        }

    // Trips of the route (and direction).
    QStringList tripIds;
    const int tRoute = feed.trips.column("route_id"), tTrip = feed.trips.column("trip_id"),
              tDir = feed.trips.column("direction_id");
    for (const auto& r : feed.trips.rows()) {
        if (feed.trips.field(r, tRoute) != request.routeId)
            continue;
        if (request.direction && feed.trips.field(r, tDir) != QString::number(*request.direction))
            continue;
        tripIds << feed.trips.field(r, tTrip);
    }
    if (tripIds.isEmpty()) {
        if (error)
            *error = request.direction ? QStringLiteral("route %1 has no trip in direction %2").arg(request.routeId).arg(*request.direction)
                                       : QStringLiteral("route %1 has no trip in trips.txt").arg(request.routeId);
        return std::nullopt;
    }

    // The representative trip: the one with the most stops, the first of them in the file.
    struct Call {
        int sequence;
        QString stopId;
        int pickupType;
    };
    QHash<QString, std::vector<Call>> calls;
    const QSet<QString> wanted(tripIds.begin(), tripIds.end());
    const int sTrip = feed.stopTimes.column("trip_id"), sStop = feed.stopTimes.column("stop_id"),
              sSeq = feed.stopTimes.column("stop_sequence"), sPick = feed.stopTimes.column("pickup_type");
    for (const auto& r : feed.stopTimes.rows()) {
        const QString trip = feed.stopTimes.field(r, sTrip);
        if (wanted.contains(trip))
            calls[trip].push_back({feed.stopTimes.field(r, sSeq).toInt(), feed.stopTimes.field(r, sStop),
                                   feed.stopTimes.field(r, sPick).toInt()});
    }
    for (const QString& trip : tripIds)
        if (calls.value(trip).size() > calls.value(out.tripId).size())
            out.tripId = trip;
    std::vector<Call> trip = calls.value(out.tripId);
    std::stable_sort(trip.begin(), trip.end(), [](const Call& a, const Call& b) { return a.sequence < b.sequence; });
    if (trip.size() < 2) {
        if (error)
            *error = QStringLiteral("trip %1 of route %2 has fewer than two stops").arg(out.tripId, request.routeId);
        return std::nullopt;
    }
    const int n = static_cast<int>(trip.size());
    if (n > FareTable::kRows) {
        if (error)
            *error = QStringLiteral("trip %1 has %2 stops; a fare file holds at most %3").arg(out.tripId).arg(n).arg(FareTable::kRows);
        return std::nullopt;
    }

    QHash<QString, const CsvTable::Row*> stopById;
    for (const auto& r : feed.stops.rows())
        stopById.insert(feed.stops.field(r, feed.stops.column("stop_id")), &r);
    std::vector<QString> zones;
    for (const Call& c : trip) {
        out.stopIds.push_back(c.stopId);
        const auto* row = stopById.value(c.stopId);
        zones.push_back(row ? feed.stops.field(*row, feed.stops.column("zone_id")) : QString());
        if (!row)
            out.warnings << QStringLiteral("stop %1 is not in stops.txt").arg(c.stopId);
    }

    // Fares: the rule of this route wins over one without a route.
    QHash<QString, int> price;
    for (const auto& r : feed.fareAttributes.rows())
        price.insert(feed.fareAttributes.field(r, feed.fareAttributes.column("fare_id")),
                     qRound(feed.fareAttributes.field(r, feed.fareAttributes.column("price")).toDouble()));
    std::map<std::pair<QString, QString>, std::pair<int, bool>> fareOf; // (origin, destination) → (fare, for this route)
    int conflicts = 0;
    const int fId = feed.fareRules.column("fare_id"), fRoute = feed.fareRules.column("route_id"),
              fOrigin = feed.fareRules.column("origin_id"), fDest = feed.fareRules.column("destination_id");
    for (const auto& r : feed.fareRules.rows()) {
        const QString route = feed.fareRules.field(r, fRoute);
        if (!route.isEmpty() && route != request.routeId)
            continue;
        const QString id = feed.fareRules.field(r, fId);
        if (!price.contains(id))
            continue;
        const auto key = std::pair{feed.fareRules.field(r, fOrigin), feed.fareRules.field(r, fDest)};
        const bool own = !route.isEmpty();
        auto it = fareOf.find(key);
        if (it == fareOf.end() || (own && !it->second.second)) {
            fareOf[key] = {price.value(id), own};
        } else if (own == it->second.second && it->second.first != price.value(id)) {
            ++conflicts;
        }
    }
    if (conflicts)
        out.warnings << QStringLiteral("%1 fare rules give a second, different price for the same stops; the first one is used").arg(conflicts);

    auto fare = [&](int from, int to) -> int { // 0-based stop indices
        auto it = fareOf.find({zones[static_cast<size_t>(from)], zones[static_cast<size_t>(to)]});
        return it == fareOf.end() ? kMissingFare : it->second.first;
    };

    // Ticket numbers: one per boarding stop; with more boarding stops than the
    // panel has cells, neighbours whose fares to every later stop agree share one.
    std::vector<int> ticket(static_cast<size_t>(n), 0);
    std::vector<int> issuer; // ticket number - 1 → the stop whose fares it shows
    std::vector<int> boarding;
    for (int i = 0; i < n - 1; ++i)
        if (trip[static_cast<size_t>(i)].pickupType != 1)
            boarding.push_back(i);
    const bool merge = static_cast<int>(boarding.size()) > kTicketCells;
    for (size_t b = 0; b < boarding.size(); ++b) {
        const int stop = boarding[b];
        bool same = false;
        if (merge && b > 0) {
            const int prev = boarding[b - 1];
            same = true;
            for (int j = stop + 1; j < n && same; ++j)
                same = fare(prev, j) == fare(stop, j);
        }
        if (!same)
            issuer.push_back(stop);
        ticket[static_cast<size_t>(stop)] = static_cast<int>(issuer.size());
    }
    if (merge)
        out.warnings << QStringLiteral("%1 boarding stops are more than the panel's %2 ticket numbers: stops whose fares to every later stop agree share a number, giving %3 ticket numbers")
                            .arg(boarding.size()).arg(kTicketCells).arg(issuer.size());
    if (static_cast<int>(issuer.size()) > kTicketCells)
        out.warnings << QStringLiteral("ticket numbers %1 to %2 cannot be shown on the panel's %3 cells; their fares are kept in data columns %1 to %2")
                            .arg(kTicketCells + 1).arg(issuer.size()).arg(kTicketCells);
    if (static_cast<int>(issuer.size()) > FareRow::kDataColumns) {
        if (error)
            *error = QStringLiteral("%1 ticket numbers do not fit into %2 data columns").arg(issuer.size()).arg(FareRow::kDataColumns);
        return std::nullopt;
    }

    int missing = 0;
    QStringList missingStops;
    for (int r = 0; r < n; ++r) {
        FareRow row;
        row.StopName = stopName(feed.stops, stopById, trip[static_cast<size_t>(r)].stopId);
        if (!isCp932Representable(row.StopName))
            out.warnings << QStringLiteral("stop name \"%1\" has characters that Shift_JIS cannot hold; they become ?").arg(row.StopName);
        row.TicketNumber = static_cast<qint16>(ticket[static_cast<size_t>(r)]);
        for (size_t t = 0; t < issuer.size(); ++t) {
            const int from = issuer[t];
            if (from >= r)
                continue; // not yet issued: the cell stays blank
            const int f = fare(from, r);
            if (f == kMissingFare) {
                ++missing;
                if (!missingStops.contains(row.StopName))
                    missingStops << row.StopName;
            }
            row.Data(static_cast<int>(t) + 1) = static_cast<qint16>(std::clamp(f, -32768, 32767));
        }
        out.rows.push_back(row);
    }
    if (missing)
        out.warnings << QStringLiteral("%1 fares have no fare rule in the feed and are written as -1 (at %2)")
                            .arg(missing).arg(missingStops.join(QStringLiteral("、")));

    QHash<QString, int> seen;
    for (const FareRow& row : out.rows)
        ++seen[row.StopName];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > 1)
            out.warnings << QStringLiteral("the stop name %1 comes %2 times on this trip").arg(it.key()).arg(it.value());

    // The announcement tape: a greeting, then "next stop" at each departure,
    // which also steps the fares on.
    out.script.push_back({QStringLiteral("ご乗車ありがとうございます。%1です。").arg(out.routeName.isEmpty() ? QStringLiteral("このバス") : out.routeName), 0, 0});
    for (int r = 1; r < n; ++r) {
        const bool last = r == n - 1;
        const QString name = out.rows[static_cast<size_t>(r)].StopName;
        out.script.push_back({last ? QStringLiteral("次は、終点、%1です。").arg(name) : QStringLiteral("次は、%1です。").arg(name), 1, 1});
    }
    out.script.push_back({QStringLiteral("ご乗車ありがとうございました。お忘れ物のないようご注意ください。"), 0, 0});
    return out;
}

QByteArray broadcastScriptBytes(const std::vector<BroadcastLine>& lines)
{
    QByteArray out;
    for (const BroadcastLine& line : lines) {
        QString text = line.text;
        if (text.contains(u',') || text.contains(u'"'))
            text = u'"' + text.replace(u'"', QStringLiteral("'")) + u'"';
        out += toCp932(QStringLiteral("%1,%2,%3").arg(text).arg(line.stepFlag).arg(line.soundFlag));
        out += "\r\n";
    }
    return out;
}
