// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/TripPlaces.h"

#include "fare/GtfsFeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
// Gathers the coordinates of a trip's stops and, where possible, the line it drives from a GTFS
// feed directory. Three passes run in order over stops.txt, trips.txt and shapes.txt, since the
// trip's row gives the shape id that the last pass filters by. Stops are required, so a fatal
// finding there or a stop without a position ends in an error. The shape is optional: without a
// usable one the result still comes back, holding the stops alone.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(TripPlaces)
};

// More points than any real shape has: a file with more is not a shape.
constexpr size_t kMostShapePoints = 200000;

std::optional<GeoPoint> place(const QString& lat, const QString& lon)
{
    bool latOk = false, lonOk = false;
    const GeoPoint p { lat.trimmed().toDouble(&latOk), lon.trimmed().toDouble(&lonOk) };
    if (!latOk || !lonOk || !std::isfinite(p.lat) || !std::isfinite(p.lon) || std::abs(p.lat) > 90
        || std::abs(p.lon) > 180 || (p.lat == 0 && p.lon == 0))
        return std::nullopt;
    return p;
}

// Reads the rows of one file of the feed that wanted lets through; the first
// fatal finding, when there is one, in problem.
FeedFileResult readRows(const QString& path, const QStringList& columns, const std::function<bool(QStringView)>& wanted,
    const std::function<void(const CsvTable&, const CsvTable::Row&)>& row, QString* problem)
{
    FeedFileReading how;
    how.columns = columns;
    how.wanted = wanted;
    // Keeps just the first fatal finding, so a problem string that already holds text is left as
    // it is; callers must clear it before reusing it for another file.
    how.report = [&](int line, const QString& text, bool fatal) {
        if (fatal && problem->isEmpty())
            *problem = FeedFinding { path, line, text }.toString();
    };
    how.row = [&](const CsvTable& table, CsvTable::Row&& r) { row(table, r); };
    return readFeedFile(path, how);
}
} // namespace

// error is written without a null check, so callers must pass a valid string.
std::optional<TripPlaces> readTripPlaces(
    const QString& feedDir, const QString& tripId, const std::vector<QString>& stopIds, QString* error)
{
    const QDir dir(feedDir);
    TripPlaces out;
    QString problem;

    struct Stop {
        std::optional<GeoPoint> at;
        QString parent;
    };
    QHash<QString, Stop> stops;
    const QString stopsPath = dir.filePath(QStringLiteral("stops.txt"));
    const auto read = readRows(
        stopsPath,
        { QStringLiteral("stop_id"), QStringLiteral("stop_lat"), QStringLiteral("stop_lon"),
            QStringLiteral("parent_station") },
        {},
        [&](const CsvTable& t, const CsvTable::Row& r) {
            // insert replaces an earlier entry, so when a stop_id occurs twice the later row
            // counts.
            stops.insert(t.field(r, t.column(QStringLiteral("stop_id"))),
                { place(t.field(r, t.column(QStringLiteral("stop_lat"))), t.field(r, t.column(QStringLiteral("stop_lon")))),
                    t.field(r, t.column(QStringLiteral("parent_station"))) });
        },
        &problem);
    if (read == FeedFileResult::Missing)
        problem = Msg::tr("%1: no such file").arg(stopsPath);
    if (!problem.isEmpty()) {
        *error = problem;
        return std::nullopt;
    }
    for (const QString& id : stopIds) {
        const Stop stop = stops.value(id);
        // Looks one level up only: the parent's own parent is not consulted.
        const std::optional<GeoPoint> at = stop.at ? stop.at : stops.value(stop.parent).at;
        if (!at) {
            *error = Msg::tr("%1: stop %2 has no stop_lat and stop_lon, nor has its parent station").arg(stopsPath, id);
            return std::nullopt;
        }
        out.stops.push_back(*at);
    }

    // The trip's shape, where trips.txt names one and shapes.txt has it.
    QString shapeId;
    readRows(
        dir.filePath(QStringLiteral("trips.txt")), { QStringLiteral("trip_id"), QStringLiteral("shape_id") },
        [&](QStringView record) { return record.contains(tripId); },
        [&](const CsvTable& t, const CsvTable::Row& r) {
            if (t.field(r, t.column(QStringLiteral("trip_id"))) == tripId)
                shapeId = t.field(r, t.column(QStringLiteral("shape_id"))).trimmed();
        },
        &problem);
    if (shapeId.isEmpty())
        return out;
    struct ShapePoint {
        int sequence;
        GeoPoint at;
    };
    std::vector<ShapePoint> points;
    bool unusable = false;
    const QString shapesPath = dir.filePath(QStringLiteral("shapes.txt"));
    // Drops any finding from trips.txt, which would otherwise make the check after the next read
    // reject a good shape.
    problem.clear();
    const auto shapes = readRows(
        shapesPath,
        { QStringLiteral("shape_id"), QStringLiteral("shape_pt_lat"), QStringLiteral("shape_pt_lon"),
            QStringLiteral("shape_pt_sequence") },
        [&](QStringView record) { return record.contains(shapeId); },
        [&](const CsvTable& t, const CsvTable::Row& r) {
            if (unusable || t.field(r, t.column(QStringLiteral("shape_id"))).trimmed() != shapeId)
                return;
            bool number = false;
            const int sequence = t.field(r, t.column(QStringLiteral("shape_pt_sequence"))).toInt(&number);
            const auto at = place(t.field(r, t.column(QStringLiteral("shape_pt_lat"))),
                t.field(r, t.column(QStringLiteral("shape_pt_lon"))));
            // One bad row rejects the whole shape, because leaving the point out would silently
            // bend the path.
            if (!number || !at || points.size() >= kMostShapePoints)
                unusable = true;
            else
                points.push_back({ sequence, *at });
        },
        &problem);
    if (shapes == FeedFileResult::Missing || !problem.isEmpty() || unusable || points.size() < 2) {
        out.notes << Msg::tr("shape %1 of trip %2 is not in shapes.txt or not usable: the lines between the stops stand for it")
                         .arg(shapeId, tripId);
        return out;
    }
    // Rows may come in any order: sequences 10, 2, 5 become 2, 5, 10. Points with equal sequence
    // numbers keep their order in the file.
    std::stable_sort(points.begin(), points.end(), [](const ShapePoint& a, const ShapePoint& b) { return a.sequence < b.sequence; });
    for (const ShapePoint& p : points)
        out.shape.push_back(p.at);
    return out;
}
