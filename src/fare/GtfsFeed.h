// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/CsvTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the check of a feed found, as "file:line: problem". A fatal finding
// means the feed (or a file the import needs) cannot be used at all.
struct FeedFinding {
    QString file; // the path, or "" for the feed as a whole
    int line = 0; // 0: the file as a whole
    QString text;
    bool fatal = false;
    QString toString() const;
};

// How readFeedFile reads one CSV file of a feed.
struct FeedFileReading {
    QStringList columns; // the fields kept; every one when empty
    // The records worth splitting into fields, told by their text; every one when empty.
    std::function<bool(QStringView record)> wanted;
    std::function<void()> opened; // the file is there and is read now
    std::function<void(const CsvTable& header, CsvTable::Row&& row)> row;
    // What the reading found at a line (0: the file as a whole); a fatal
    // finding ends the reading.
    std::function<void(int line, const QString& text, bool fatal)> report;
};

enum class FeedFileResult { Read, Missing, Failed };

// Reads one CSV file of a feed a piece at a time, so in the memory of a piece
// whatever its size: UTF-8 or else Shift_JIS (a note says so), a binary file
// or one in neither refused at its line. header, when given, gets the file's
// header row (no rows).
FeedFileResult readFeedFile(const QString& path, const FeedFileReading& how, CsvTable* header = nullptr);

// A row of stop_times.txt as the import keeps it.
struct GtfsCall {
    int stop;     // into GtfsFeed::stopIds
    int sequence;
    int pickupType;
};

// A row of fare_rules.txt, each field an index into GtfsFeed::texts (0: blank).
struct GtfsFareRule {
    int fare, route, origin, destination, contains;
};

// The files of a GTFS (or GTFS-JP) feed that the import reads, each checked
// while it is read: missing files and columns, rows with more or fewer fields
// than the header, text that is neither UTF-8 nor Shift_JIS, ids defined
// twice or named where nothing defines them, parent stations that lead back
// to themselves, and stop sequences that are no whole number or repeat
// within their trip (a trip's rows may come in any order).
//
// The files are read a piece at a time. Of stop_times.txt and fare_rules.txt,
// by far the largest, only the rows are kept that the routes asked for need,
// in a compact form: a feed read for one route takes memory of that route.
class GtfsFeed {
public:
    using Progress = std::function<void(const QString&)>;
    // With onlyRoute, the calls and fare rules of other routes are checked and dropped.
    static GtfsFeed read(const QString& dir, const Progress& progress = {}, const QString& onlyRoute = {});

    QString dir;
    CsvTable agency, routes, trips, stops, fareAttributes;
    // Fares v2.
    CsvTable fareLegRules, fareProducts, stopAreas, routeNetworks, riderCategories;
    // The calls of each trip kept, in the order of the file.
    QHash<QString, std::vector<GtfsCall>> callsOfTrip;
    // The stop ids of stops.txt in its order (a repeated id at its first
    // place), then those only stop_times.txt names.
    std::vector<QString> stopIds;
    std::vector<GtfsFareRule> fareRules;
    QStringList texts{QString()};
    bool hasFareRules = false; // fare_rules.txt has rows, kept or not
    bool hasFareRulesFile = false;
    std::vector<FeedFinding> findings;

    const QString& text(int index) const { return texts[index]; }
    bool usable() const;
    QStringList lines(bool fatalOnly = false) const;
};
