// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"
#include "fare/GtfsFares.h"
#include "fare/GtfsFeed.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Builds a route's fare file and broadcast script from a GTFS (or GTFS-JP)
// feed: the stops of one representative trip, the fares between them.
struct GtfsImportRequest {
    QString feedDir;
    QString routeId;
    std::optional<int> direction; // direction_id of the trips to consider
};

struct BroadcastLine {
    QString text;
    int stepFlag = 0;
    int soundFlag = 0;
};

struct GtfsRoute {
    QString routeName;
    QString routeNameField; // the column of routes.txt it comes from
    QString tripId;
    std::vector<QString> stopIds;
    std::vector<FareRow> rows;
    std::vector<BroadcastLine> script;
    QStringList warnings; // what the data lacks or the panel cannot show
    // The names the script speaks: the route's and its stops'.
    QStringList spokenNames() const;
};

// One route of a feed as the route list shows it.
struct GtfsRouteInfo {
    QString routeId;
    int number = 0; // a route number the console can key, unique within the feed
    QString shortName, longName, agency;
    int trips = 0;
    QStringList directions;
    int mostStops = 0;
    int farePairs = 0;     // pairs of stops of the representative trip
    int resolvedPairs = 0; // of them, those with a fare
    QString unusable;      // why the route cannot be imported, when that is known from the list alone
};

// The marker for a fare the feed does not give.
constexpr qint16 kMissingFare = -1;

// The routes and imports of one feed read once.
class GtfsImporter {
public:
    explicit GtfsImporter(const GtfsFeed& feed);
    std::vector<GtfsRouteInfo> routes() const;
    // The suggested route number of each route id; 0 when none is left.
    QHash<QString, int> routeNumbers() const;
    // "" when routes.txt or trips.txt knows the route id, else "no such route"
    // with the ids nearest to it.
    QString noSuchRoute(const QString& routeId) const;
    // Nothing, with the reason in error, when the route cannot give a usable fare file.
    std::optional<GtfsRoute> importRoute(const QString& routeId, std::optional<int> direction, QString* error) const;

private:
    struct Call {
        int sequence;
        QString stopId;
        int pickupType;
    };
    std::vector<Call> representativeTrip(const QString& routeId, std::optional<int> direction, QString* tripId, int* trips) const;
    QString whyNoFare() const;
    static QString tooManyStops(const QString& tripId, size_t stops);

    const GtfsFeed& feed_;
    GtfsFares fares_;
    QHash<QString, std::vector<int>> tripsOfRoute_; // rows of trips.txt
    QHash<QString, const CsvTable::Row*> stopById_;
};

// Reads and checks the feed (keeping only what the route needs), then imports the route.
std::optional<GtfsRoute> importGtfsRoute(const GtfsImportRequest& request, QString* error,
                                         const std::function<void(const QString&)>& progress = {});

// The broadcast script as the program reads it: Shift_JIS, CR LF lines.
QByteArray broadcastScriptBytes(const std::vector<BroadcastLine>& lines);
