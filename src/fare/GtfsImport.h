// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Builds a route's fare file and broadcast script from a GTFS (or GTFS-JP)
// feed: the stops of one representative trip, fares through fare_rules zones.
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
    QString tripId;
    std::vector<QString> stopIds;
    std::vector<FareRow> rows;
    std::vector<BroadcastLine> script;
    QStringList warnings; // what the data lacks or the panel cannot show
};

// The marker for a fare the feed does not give.
constexpr qint16 kMissingFare = -1;

std::optional<GtfsRoute> importGtfsRoute(const GtfsImportRequest& request, QString* error,
                                         const std::function<void(const QString&)>& progress = {});

// The broadcast script as the program reads it: Shift_JIS, CR LF lines.
QByteArray broadcastScriptBytes(const std::vector<BroadcastLine>& lines);
