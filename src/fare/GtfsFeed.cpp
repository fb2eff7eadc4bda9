// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsFeed.h"

#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringDecoder>

#include <optional>

namespace {
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsFeed)
};

// A defect that repeats is shown at its first few places, then counted.
constexpr int kShownPerDefect = 5;

// Whether a defect of the file stops the import: the files of trips and
// stops always; fare rules and prices when they are there; the Fares v2
// files when there are no fare rules; the agency names never.
enum class Need { Required, Fares, FaresV2, Names };

struct FeedFile {
    CsvTable GtfsFeed::*table;
    const char* name;
    Need need;
    std::initializer_list<const char*> columns; // required
    std::initializer_list<const char*> read;    // kept besides them
};

// The 1-based line of a byte offset.
int lineOf(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<int>(QByteArrayView(bytes).first(offset).count('\n')) + 1;
}

// The text of UTF-8 bytes, or nothing when they are not UTF-8.
std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    // A sequence cut off at the end shows only when more follows.
    (void)decoder.decode(QByteArrayView("\n"));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The offset of the first line that is not UTF-8.
qsizetype firstInvalidUtf8(QByteArrayView bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!decodeUtf8(bytes.sliced(start, end - start)))
            return start;
        start = end + 1;
    }
    return 0;
}
} // namespace

QString FeedFinding::toString() const
{
    if (file.isEmpty())
        return text;
    if (line <= 0)
        return QStringLiteral("%1: %2").arg(file, text);
    return QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text);
}

bool GtfsFeed::usable() const
{
    return std::none_of(findings.begin(), findings.end(), [](const FeedFinding& f) { return f.fatal; });
}

QStringList GtfsFeed::lines(bool fatalOnly) const
{
    QStringList out;
    for (const FeedFinding& f : findings)
        if (f.fatal || !fatalOnly)
            out << f.toString();
    return out;
}

GtfsFeed GtfsFeed::read(const QString& dir, const Progress& progress)
{
    GtfsFeed feed;
    feed.dir = dir;
    if (const QFileInfo info(dir); info.isFile()) {
        // Feeds are published as ZIP archives.
        const bool zip = FileAccess::readRegularFile(dir, 1 << 20).bytes.startsWith("PK\x03\x04");
        feed.findings.push_back({dir, 0, zip ? Msg::tr("a ZIP archive: unpack it into a folder and give the folder")
                                             : Msg::tr("a file, not the folder of a feed"), true});
        return feed;
    } else if (!info.isDir()) {
        feed.findings.push_back({dir, 0, Msg::tr("no such folder (a feed is a folder of routes.txt, trips.txt, stop_times.txt, stops.txt and its fare files)"), true});
        return feed;
    }
    static const FeedFile feedFiles[] = {
        {&GtfsFeed::agency, "agency.txt", Need::Names, {"agency_name"}, {"agency_id"}},
        {&GtfsFeed::routes, "routes.txt", Need::Required, {"route_id"}, {"agency_id", "route_short_name", "route_long_name", "network_id"}},
        {&GtfsFeed::trips, "trips.txt", Need::Required, {"route_id", "trip_id"}, {"direction_id"}},
        {&GtfsFeed::stopTimes, "stop_times.txt", Need::Required, {"trip_id", "stop_id", "stop_sequence"}, {"pickup_type"}},
        {&GtfsFeed::stops, "stops.txt", Need::Required, {"stop_id"}, {"stop_name", "zone_id", "parent_station"}},
        {&GtfsFeed::fareAttributes, "fare_attributes.txt", Need::Fares, {"fare_id", "price"}, {}},
        {&GtfsFeed::fareRules, "fare_rules.txt", Need::Fares, {"fare_id"}, {"route_id", "origin_id", "destination_id", "contains_id"}},
        {&GtfsFeed::fareLegRules, "fare_leg_rules.txt", Need::FaresV2, {"fare_product_id"},
         {"network_id", "from_area_id", "to_area_id", "from_timeframe_group_id", "to_timeframe_group_id", "rule_priority"}},
        {&GtfsFeed::fareProducts, "fare_products.txt", Need::FaresV2, {"fare_product_id", "amount"}, {"rider_category_id"}},
        {&GtfsFeed::stopAreas, "stop_areas.txt", Need::FaresV2, {"area_id", "stop_id"}, {}},
        {&GtfsFeed::routeNetworks, "route_networks.txt", Need::FaresV2, {"network_id", "route_id"}, {}},
        {&GtfsFeed::riderCategories, "rider_categories.txt", Need::FaresV2, {"rider_category_id"}, {"is_default_fare_category"}},
    };
    for (const FeedFile& feedFile : feedFiles) {
        const QString name = QString::fromLatin1(feedFile.name);
        const QString path = QDir(dir).filePath(name);
        const bool needed = feedFile.need == Need::Required || feedFile.need == Need::Fares
            || (feedFile.need == Need::FaresV2 && feed.fareRules.rows().empty());
        // A defect of a file the import can do without is only a note.
        auto fatal = [&](int line, const QString& text) { feed.findings.push_back({path, line, text, needed}); };
        FileAccess::ReadResult file = FileAccess::readRegularFile(path, CsvTable::kMaxFileBytes);
        if (file.error == FileAccess::ReadError::NotFound) {
            if (feedFile.need == Need::Required)
                fatal(0, Msg::tr("the feed has no such file; it is required"));
            continue;
        }
        if (!file.ok()) {
            fatal(0, Msg::tr("cannot be read: %1").arg(file.detail));
            continue;
        }
        if (progress)
            progress(Msg::tr("reading %1").arg(name));

        QString text;
        QByteArrayView bytes(file.bytes);
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        if (auto utf8 = decodeUtf8(bytes)) {
            text = std::move(*utf8);
        } else {
            const qsizetype bad = firstInvalidUtf8(bytes);
            text = fromCp932(bytes);
            const int line = lineOf(bytes.toByteArray(), bad);
            // The converter marks what it cannot read with U+FFFD or U+001A.
            if (text.contains(QChar::ReplacementCharacter) || text.count(QChar(0x1A)) > bytes.count('\x1A')) {
                fatal(line, Msg::tr("the text is neither UTF-8 nor Shift_JIS (code page 932); the file is refused"));
                continue;
            }
            feed.findings.push_back({path, line, Msg::tr("the text is not UTF-8; it is read as Shift_JIS (code page 932)"), false});
        }

        file.bytes = QByteArray(); // the text and the table are big enough

        QStringList columns;
        for (const auto* list : {&feedFile.columns, &feedFile.read})
            for (const char* c : *list)
                columns << QString::fromLatin1(c);
        QString why;
        auto table = CsvTable::parse(text, &why, columns);
        text.clear();
        if (!table) {
            fatal(0, why);
            continue;
        }
        if (table->header().isEmpty()) {
            fatal(1, Msg::tr("the file is empty: it has no header row"));
            continue;
        }
        bool columnsOk = true;
        for (const char* column : feedFile.columns)
            if (table->column(QString::fromLatin1(column)) < 0) {
                fatal(table->headerLine(), Msg::tr("the header has no column %1").arg(QString::fromLatin1(column)));
                columnsOk = false;
            }
        const qsizetype width = table->header().size();
        int wrong = 0;
        for (const CsvTable::Row& row : table->rows()) {
            if (row.width == width)
                continue;
            if (++wrong <= kShownPerDefect)
                fatal(row.line, Msg::tr("the row has %1 fields, the header %2").arg(row.width).arg(width));
        }
        if (wrong > kShownPerDefect)
            fatal(0, Msg::tr("%1 more rows have a different number of fields than the header").arg(wrong - kShownPerDefect));
        if (columnsOk && wrong == 0)
            feed.*feedFile.table = std::move(*table);
    }
    if (feed.usable())
        feed.check();
    return feed;
}

void GtfsFeed::check()
{
    const QString rulesPath = QDir(dir).filePath(QStringLiteral("fare_rules.txt"));
    const QString stopsPath = QDir(dir).filePath(QStringLiteral("stops.txt"));
    if (!fareRules.rows().empty() && fareAttributes.header().isEmpty()) {
        findings.push_back({QDir(dir).filePath(QStringLiteral("fare_attributes.txt")), 0,
                            Msg::tr("the feed has no such file, so the fares of fare_rules.txt have no price"), false});
    }

    QSet<QString> routeIds, fareIds, zoneIds, stopIds;
    for (const auto& r : routes.rows())
        routeIds.insert(routes.field(r, routes.column("route_id")));
    for (const auto& r : fareAttributes.rows())
        fareIds.insert(fareAttributes.field(r, fareAttributes.column("fare_id")));
    const int sId = stops.column("stop_id"), sZone = stops.column("zone_id");
    for (const auto& r : stops.rows()) {
        stopIds.insert(stops.field(r, sId));
        if (const QString z = stops.field(r, sZone); !z.isEmpty())
            zoneIds.insert(z);
    }

    const int fId = fareRules.column("fare_id"), fRoute = fareRules.column("route_id");
    const int zoneColumns[] = {fareRules.column("origin_id"), fareRules.column("destination_id"), fareRules.column("contains_id")};
    QSet<QString> namedZones;
    int unknownRoutes = 0, unknownFares = 0, unknownZones = 0;
    for (const auto& r : fareRules.rows()) {
        const QString fare = fareRules.field(r, fId);
        if (!fareAttributes.header().isEmpty() && !fareIds.contains(fare) && ++unknownFares <= kShownPerDefect)
            findings.push_back({rulesPath, r.line, Msg::tr("fare_id %1 is not in fare_attributes.txt").arg(fare), false});
        const QString route = fareRules.field(r, fRoute);
        if (!route.isEmpty() && !routeIds.contains(route) && ++unknownRoutes <= kShownPerDefect)
            findings.push_back({rulesPath, r.line, Msg::tr("route_id %1 is not in routes.txt").arg(route), false});
        for (const int c : zoneColumns) {
            const QString zone = fareRules.field(r, c);
            if (zone.isEmpty())
                continue;
            namedZones.insert(zone);
            // Some feeds name the stop itself where its zone belongs.
            if (!zoneIds.contains(zone) && !stopIds.contains(zone) && ++unknownZones <= kShownPerDefect)
                findings.push_back({rulesPath, r.line, Msg::tr("zone %1 is the zone_id of no stop in stops.txt").arg(zone), false});
        }
    }
    auto more = [&](const QString& path, int count, const QString& what) {
        if (count > kShownPerDefect)
            findings.push_back({path, 0, Msg::tr("%1 more rows: %2").arg(count - kShownPerDefect).arg(what), false});
    };
    more(rulesPath, unknownFares, Msg::tr("fare_id not in fare_attributes.txt"));
    more(rulesPath, unknownRoutes, Msg::tr("route_id not in routes.txt"));
    more(rulesPath, unknownZones, Msg::tr("zone of no stop"));

    // Zones only matter when some rule is by zone.
    if (namedZones.isEmpty())
        return;
    int unmatched = 0;
    for (const auto& r : stops.rows()) {
        const QString zone = stops.field(r, sZone);
        if (zone.isEmpty() || namedZones.contains(zone))
            continue;
        if (++unmatched <= kShownPerDefect)
            findings.push_back({stopsPath, r.line,
                                Msg::tr("zone_id \"%1\" of stop %2 matches no fare rule").arg(zone, stops.field(r, sId)), false});
    }
    more(stopsPath, unmatched, Msg::tr("zone_id that matches no fare rule"));
}
