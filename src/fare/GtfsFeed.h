// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/CsvTable.h"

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

// The files of a GTFS (or GTFS-JP) feed that the import reads, each checked
// while it is read: missing files and columns, rows with more or fewer fields
// than the header, text that is not UTF-8, and fare rules that name what
// nothing defines.
class GtfsFeed {
public:
    using Progress = std::function<void(const QString&)>;
    static GtfsFeed read(const QString& dir, const Progress& progress = {});

    QString dir;
    CsvTable agency, routes, trips, stopTimes, stops, fareAttributes, fareRules;
    // Fares v2.
    CsvTable fareLegRules, fareProducts, stopAreas, routeNetworks, riderCategories;
    std::vector<FeedFinding> findings;

    bool usable() const;
    QStringList lines(bool fatalOnly = false) const;

private:
    void check();
};
