// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsImport.h"

#include "fare/DataIo.h"
#include "platform/base/Cp932.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace {
// Holds nothing but tr(), so that the free functions and the importer, which are no QObjects, look
// up their messages in one translation context, GtfsImport.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsImport)
};

// The count of boarding stops above which importRoute lets neighbours share a ticket number.
// Numbers beyond it are still written to data columns, with a warning.
constexpr int kTicketCells = 40;
constexpr int kHighestRouteNumber = 99999; // five keys on the console
constexpr int kLargestFare = 32767;        // 16 bits in the fare file

// A price in hundredths as the feed gives it: 160, or 1.50.
QString priceText(int hundredths)
{
    if (hundredths % 100 == 0)
        return QString::number(hundredths / 100);
    // The fraction is padded to two digits, so 105 gives 1.05 and not 1.5.
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// The route id or short name as a console number, when it is one.
std::optional<int> keyable(const QString& text)
{
    // Five digits at most keep toInt() well within an int. Leading zeros are taken, so 007 becomes
    // 7, and 0 passes here too: routeNumbers() refuses it there.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// The edit distance of two ids, for the ids nearest to a mistyped one.
int editDistance(QStringView a, QStringView b)
{
    // One row of the distance table is enough: before step i, row[j] is the distance of the first
    // i-1 characters of a to the first j of b. It starts as 0, 1, 2, ..., the insertions needed
    // from an empty text. Two swapped characters count as two edits: 12 and 21 are 2 apart.
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        // diagonal carries the value up and to the left, which the write to row[j] would otherwise
        // have lost by the next column.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[static_cast<size_t>(j)];
            // The cheapest of dropping a character of a, adding one of b, or replacing one by the
            // other, which costs nothing where they are equal.
            row[static_cast<size_t>(j)] = std::min({above + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}
} // namespace

// Indexes the trips by route and the stops by id, so that the later lookups need not walk the
// tables. stopById_ holds pointers to the rows of feed.stops, so the feed must outlive the
// importer and its stops must not change meanwhile. Of a stop_id given twice, the later row is the
// one found.
GtfsImporter::GtfsImporter(const GtfsFeed& feed)
    : feed_(feed)
    , fares_(feed)
{
    const int tRoute = feed.trips.column("route_id");
    for (size_t i = 0; i < feed.trips.rows().size(); ++i)
        tripsOfRoute_[feed.trips.field(feed.trips.rows()[i], tRoute)].push_back(static_cast<int>(i));
    const int sId = feed.stops.column("stop_id");
    for (const auto& r : feed.stops.rows())
        stopById_.insert(feed.stops.field(r, sId), &r);
}

// Picks the trip that stands for the whole route and returns its calls in travel order. trips gets
// the number of trips that match the direction, so the caller can tell a route without trips (0)
// from one whose trip has no calls. Without a direction the trips of both directions compete.
std::vector<GtfsImporter::Call> GtfsImporter::representativeTrip(const QString& routeId, std::optional<int> direction,
                                                                 QString* tripId, int* trips) const
{
    const CsvTable& t = feed_.trips;
    const int tTrip = t.column("trip_id"), tDir = t.column("direction_id");
    // Static, because callsOf returns a reference and needs an empty list that outlives the call
    // for trips without calls.
    static const std::vector<GtfsCall> none;
    auto callsOf = [&](const QString& trip) -> const std::vector<GtfsCall>& {
        const auto it = feed_.callsOfTrip.constFind(trip);
        return it == feed_.callsOfTrip.cend() ? none : *it;
    };
    // The trip with the most stops, the first of them in the file.
    tripId->clear();
    size_t most = 0;
    *trips = 0;
    for (const int row : tripsOfRoute_.value(routeId)) {
        const auto& r = t.rows()[static_cast<size_t>(row)];
        // The field is compared as text, so a trip with a blank direction_id is passed over once a
        // direction is asked for, 0 included.
        if (direction && t.field(r, tDir) != QString::number(*direction))
            continue;
        ++*trips;
        const QString id = t.field(r, tTrip);
        const size_t size = callsOf(id).size();
        // The test for an empty id lets the first trip in even with no calls, so that a message
        // can name it. Only a greater count replaces it: of trips with 10, 12 and 12 calls the
        // second is taken.
        if (tripId->isEmpty() || size > most) {
            *tripId = id;
            most = size;
        }
    }
    std::vector<Call> calls;
    for (const GtfsCall& c : callsOf(*tripId))
        calls.push_back({c.sequence, feed_.stopIds[static_cast<size_t>(c.stop)], c.pickupType});
    // The rows of a trip may come in any order in the file. The stable sort leaves calls with the
    // same sequence as the file has them.
    std::stable_sort(calls.begin(), calls.end(), [](const Call& a, const Call& b) { return a.sequence < b.sequence; });
    return calls;
}

// Lists the routes with what an import of them would find: the stops of the longest trip in either
// direction, and for how many pairs of its stops a fare is known.
std::vector<GtfsRouteInfo> GtfsImporter::routes() const
{
    const CsvTable& r = feed_.routes;
    const CsvTable& t = feed_.trips;
    QHash<QString, QString> agencyName;
    for (const auto& a : feed_.agency.rows())
        agencyName.insert(feed_.agency.field(a, feed_.agency.column("agency_id")),
                          feed_.agency.field(a, feed_.agency.column("agency_name")));
    QHash<QString, std::set<QString>> directions;
    const int tRoute = t.column("route_id"), tDir = t.column("direction_id");
    for (const auto& row : t.rows())
        directions[t.field(row, tRoute)].insert(t.field(row, tDir));

    std::vector<GtfsRouteInfo> out;
    const int rId = r.column("route_id"), rShort = r.column("route_short_name"), rLong = r.column("route_long_name"),
              rAgency = r.column("agency_id");
    for (const auto& row : r.rows()) {
        GtfsRouteInfo info;
        info.routeId = r.field(row, rId);
        info.shortName = r.field(row, rShort);
        info.longName = r.field(row, rLong);
        // An agency_id that agency.txt does not have is shown as it stands, in place of a name.
        const QString agency = r.field(row, rAgency);
        // A feed of one agency may leave agency_id out.
        info.agency = agencyName.value(agency, agencyName.size() == 1 && agency.isEmpty() ? agencyName.cbegin().value() : agency);
        // A blank direction_id is listed as "-", so that it stays visible beside 0 and 1.
        for (const QString& d : directions.value(info.routeId))
            info.directions << (d.isEmpty() ? QStringLiteral("-") : d);
        QString trip;
        const auto calls = representativeTrip(info.routeId, std::nullopt, &trip, &info.trips);
        info.mostStops = static_cast<int>(calls.size());
        // Such a route stays in the list with the reason, but its fares are not resolved and both
        // pair counts keep their initial values.
        if (calls.size() > static_cast<size_t>(GtfsFares::kMaxStops)) {
            info.unusable = tooManyStops(trip, calls.size());
            out.push_back(info);
            continue;
        }
        std::vector<QString> stopIds;
        for (const Call& c : calls)
            stopIds.push_back(c.stopId);
        const GtfsFares::Result fares = fares_.resolve(info.routeId, stopIds);
        // Only pairs in the direction of travel count, so 4 stops give 3 + 2 + 1 = 6 pairs.
        for (int i = 0; i < fares.stops; ++i)
            for (int j = i + 1; j < fares.stops; ++j) {
                ++info.farePairs;
                if (fares.at(i, j) != GtfsFares::kMissing)
                    ++info.resolvedPairs;
            }
        out.push_back(info);
    }

    // The numbers come last because they depend on all the routes together: a number is free only
    // when no other route has claimed it.
    const QHash<QString, int> numbers = routeNumbers();
    for (GtfsRouteInfo& info : out)
        info.number = numbers.value(info.routeId);
    return out;
}

// Gives each route id a console number that no other has, or 0 when none is left. With the ids 12,
// A1, A2 and the short names 5, 12 and blank, the first route takes 12 from its id, A1 finds 12
// taken, and A1 and A2 then get 1 and 2.
QHash<QString, int> GtfsImporter::routeNumbers() const
{
    // The route id where it can be keyed, else the short name, else the
    // lowest number still free, in the order of routes.txt.
    const CsvTable& r = feed_.routes;
    const int rId = r.column("route_id"), rShort = r.column("route_short_name");
    QHash<QString, int> out;
    std::set<int> used;
    // The pass over all ids ends before the one over short names begins, so a short name cannot
    // take a number that is another route's id.
    for (const int column : {rId, rShort})
        for (const auto& row : r.rows()) {
            const QString id = r.field(row, rId);
            // The insert into used must stay the last condition: it claims the number, and a route
            // that already has one must not claim a second.
            if (const auto n = keyable(r.field(row, column)); !out.contains(id) && n && *n > 0 && used.insert(*n).second)
                out.insert(id, *n);
        }
    int next = 1;
    for (const auto& row : r.rows()) {
        const QString id = r.field(row, rId);
        if (out.contains(id))
            continue;
        while (used.count(next))
            ++next;
        // Past the highest number that can be keyed the route gets 0. The same 0 is what routes()
        // would show for an id not in the table.
        out.insert(id, next <= kHighestRouteNumber ? next : 0);
        used.insert(next);
    }
    return out;
}

// Returns an empty text when the route exists. An id found in trips.txt alone is enough, and so is
// one in routes.txt alone: that one fails later in importRoute, with the message that it has no
// trip.
QString GtfsImporter::noSuchRoute(const QString& routeId) const
{
    if (tripsOfRoute_.contains(routeId))
        return {};
    const CsvTable& r = feed_.routes;
    const int rId = r.column("route_id");
    std::vector<std::pair<int, QString>> near;
    for (const auto& row : r.rows()) {
        const QString id = r.field(row, rId);
        if (id == routeId)
            return {};
        near.emplace_back(editDistance(routeId, id), id);
    }
    // The nearest few, in the order of routes.txt among equals.
    constexpr size_t kShown = 5;
    // Sorted by distance alone and stably, since comparing the whole pair would put equals in the
    // order of their ids.
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ids;
    for (size_t i = 0; i < near.size() && i < kShown; ++i)
        ids << near[i].second;
    // Without any row in routes.txt there is nothing to suggest.
    if (ids.isEmpty())
        return Msg::tr("no such route %1: routes.txt has no route_id %1 and trips.txt no trip of it").arg(routeId);
    return Msg::tr("no such route %1: routes.txt has no route_id %1 and trips.txt no trip of it; the nearest ids: %2")
        .arg(routeId, ids.join(QStringLiteral(", ")));
}

QString GtfsImporter::tooManyStops(const QString& tripId, size_t stops)
{
    return Msg::tr("trip %1 has %2 stops; a fare file holds at most %3").arg(tripId).arg(stops).arg(FareTable::kRows);
}

// Called once not a single fare was found; the first reason that holds is the one given. Missing
// prices are blamed only when there are no leg rules either, as those do not need
// fare_attributes.txt.
QString GtfsImporter::whyNoFare() const
{
    if (!feed_.hasFareRulesFile && feed_.fareLegRules.header().isEmpty())
        return Msg::tr("the feed has neither fare_rules.txt nor fare_leg_rules.txt");
    if (feed_.hasFareRulesFile && feed_.fareAttributes.header().isEmpty() && feed_.fareLegRules.header().isEmpty())
        return Msg::tr("fare_attributes.txt, which gives the prices of fare_rules.txt, is missing");
    return Msg::tr("no fare rule applies to the route or to the zones of its stops");
}

// Turns the representative trip of a route into the rows of a fare file and its announcements:
// first the trip, then its fares, the ticket numbers, the rows and the script, each step using the
// ones before. A failure returns nothing and drops the warnings gathered so far; only the reason
// goes to error, which may be null.
std::optional<GtfsRoute> GtfsImporter::importRoute(const QString& routeId, std::optional<int> direction, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (const QString unknown = noSuchRoute(routeId); !unknown.isEmpty())
        return fail(unknown);
    GtfsRoute out;
    const CsvTable& r = feed_.routes;
    for (const auto& row : r.rows())
        if (r.field(row, r.column("route_id")) == routeId) {
            out.routeNameField = QStringLiteral("route_long_name");
            out.routeName = r.field(row, r.column("route_long_name"));
            // routeNameField tells which field the name came from. Both names may be blank, and a
            // route known from trips.txt alone has neither; the greeting below then has its own
            // wording.
            if (out.routeName.isEmpty()) {
                out.routeNameField = QStringLiteral("route_short_name");
                out.routeName = r.field(row, r.column("route_short_name"));
            }
        }

    int trips = 0;
    const std::vector<Call> trip = representativeTrip(routeId, direction, &out.tripId, &trips);
    if (trips == 0)
        return fail(direction ? Msg::tr("route %1 has no trip in direction %2").arg(routeId).arg(*direction)
                              : Msg::tr("route %1 has no trip in trips.txt").arg(routeId));
    // A fare needs a stop to board at and a later one to leave at. The loops and the script below
    // rely on there being two.
    if (trip.size() < 2)
        return fail(Msg::tr("trip %1 of route %2 has fewer than two stops").arg(out.tripId, routeId));
    const int n = static_cast<int>(trip.size());
    if (n > FareTable::kRows)
        return fail(tooManyStops(out.tripId, trip.size()));

    for (const FeedFinding& f : feed_.findings)
        out.warnings << f.toString();
    for (const Call& c : trip) {
        out.stopIds.push_back(c.stopId);
        if (!stopById_.contains(c.stopId))
            out.warnings << Msg::tr("stop %1 is not in stops.txt").arg(c.stopId);
    }
    const GtfsFares::Result fares = fares_.resolve(routeId, out.stopIds);
    auto fare = [&](int from, int to) { return fares.at(from, to); };
    // A route with some fares missing is still imported, with warnings; one with none at all is
    // refused. The search ends at the first fare found.
    bool any = false;
    for (int i = 0; i < n && !any; ++i)
        for (int j = i + 1; j < n && !any; ++j)
            any = fare(i, j) != GtfsFares::kMissing;
    if (!any)
        return fail(Msg::tr("route %1: not one fare between its %2 stops can be found: %3").arg(routeId).arg(n).arg(whyNoFare()));
    if (fares.byLegRules)
        out.warnings << Msg::tr("the fares come from fare_leg_rules.txt (no rule of fare_rules.txt covers the route)");
    if (fares.several)
        out.warnings << Msg::tr("for %1 pairs of stops several fares apply; the cheapest is used").arg(fares.several);

    // Ticket numbers: one per boarding stop; with more boarding stops than the
    // panel has cells, neighbours whose fares to every later stop agree share one.
    std::vector<int> ticket(static_cast<size_t>(n), 0);
    std::vector<int> issuer; // ticket number - 1 → the stop whose fares it shows
    std::vector<int> boarding;
    // The last stop is left out, since no later stop has a fare from it. A pickup_type of 1 means
    // no boarding there in GTFS, so both kinds keep ticket number 0.
    for (int i = 0; i < n - 1; ++i)
        if (trip[static_cast<size_t>(i)].pickupType != 1)
            boarding.push_back(i);
    // Sharing applies to the whole trip or not at all: with 40 boarding stops or fewer each has
    // its own number, even where fares agree.
    const bool merge = static_cast<int>(boarding.size()) > kTicketCells;
    for (size_t b = 0; b < boarding.size(); ++b) {
        const int stop = boarding[b];
        bool same = false;
        // Comparing with the boarding stop just before is enough for a whole run of stops: what
        // lies after this stop also lies after the previous one, so agreement carries on from the
        // issuer. Two missing fares count as agreeing. The first boarding stop has none before it
        // and so gets a number of its own.
        if (merge && b > 0) {
            const int prev = boarding[b - 1];
            same = true;
            for (int j = stop + 1; j < n && same; ++j)
                same = fare(prev, j) == fare(stop, j);
        }
        if (!same)
            issuer.push_back(stop);
        // The size is the number of the issuer just added, or of the last one when shared. If
        // stops 0 and 1 agree and 2 differs, they get 1, 1 and 2, and issuer holds 0 and 2.
        ticket[static_cast<size_t>(stop)] = static_cast<int>(issuer.size());
    }
    if (merge)
        out.warnings << Msg::tr("%1 boarding stops are more than the panel's %2 ticket numbers: stops whose fares to every later stop agree share a number; ticket numbers used: %3")
                            .arg(boarding.size()).arg(kTicketCells).arg(issuer.size());
    if (static_cast<int>(issuer.size()) > kTicketCells)
        out.warnings << Msg::tr("ticket numbers %1 to %2 cannot be shown on the panel's %3 cells; their fares are kept in data columns %1 to %2")
                            .arg(kTicketCells + 1).arg(issuer.size()).arg(kTicketCells);
    // Each ticket number takes one data column of every row, so this must be checked before the
    // rows are filled.
    if (static_cast<int>(issuer.size()) > FareRow::kDataColumns)
        return fail(Msg::tr("%1 ticket numbers do not fit into %2 data columns").arg(issuer.size()).arg(FareRow::kDataColumns));

    int missing = 0;
    QStringList missingStops;
    // Fares the fare file or the panel cannot take as the feed gives them, each named.
    QStringList rounded, beyondPanel, beyondFile;
    // One row per stop of the trip. Column t + 1 holds what a passenger with ticket number t + 1
    // pays on leaving at this stop.
    for (int row = 0; row < n; ++row) {
        FareRow fareRow;
        // Null for a stop that stops.txt lacks; its id then serves as the name.
        const auto* stop = stopById_.value(trip[static_cast<size_t>(row)].stopId);
        fareRow.StopName = stop ? feed_.stops.field(*stop, feed_.stops.column("stop_name")) : trip[static_cast<size_t>(row)].stopId;
        // The limit is on encoded bytes, not characters: a kanji takes two. A longer name is
        // refused and not cut.
        if (const qsizetype bytes = toCp932(fareRow.StopName).size(); bytes > DataIo::kMaxStopNameBytes)
            return fail(Msg::tr("stop_name of stop %1 is %2 bytes in Shift_JIS; a fare file holds at most %3")
                            .arg(trip[static_cast<size_t>(row)].stopId).arg(bytes).arg(DataIo::kMaxStopNameBytes));
        if (!isCp932Representable(fareRow.StopName))
            out.warnings << Msg::tr("stop name \"%1\" has characters that Shift_JIS cannot hold; they become ?").arg(fareRow.StopName);
        fareRow.TicketNumber = static_cast<qint16>(ticket[static_cast<size_t>(row)]);
        for (size_t t = 0; t < issuer.size(); ++t) {
            const int from = issuer[t];
            // With issuers 0, 2 and 3, row 2 gets a fare in column 1 alone. The skip also ensures
            // that the row of the boarding stop, whose name is read below, is already in out.rows.
            if (from >= row)
                continue; // not yet issued: the cell stays blank
            const int f = fare(from, row);
            int yen = kMissingFare;
            // missing counts cells, while missingStops names a stop once however many of its cells
            // lack a fare.
            if (f == kMissingFare) {
                ++missing;
                if (!missingStops.contains(fareRow.StopName))
                    missingStops << fareRow.StopName;
            } else {
                // From hundredths to whole yen, halves going up: 16049 gives 160 and 16050 gives
                // 161.
                yen = (f + 50) / 100;
                const QString ride = QStringLiteral("%1→%2 %3")
                                         .arg(out.rows[static_cast<size_t>(from)].StopName, fareRow.StopName, priceText(f));
                if (f % 100 != 0)
                    rounded << ride;
                // Tested on the rounded amount, before the cast to 16 bits below, which would
                // otherwise wrap: 32768 yen is written as no fare, 32767 is kept. Such a fare is
                // named in this list and not also among those beyond the panel.
                if (yen > kLargestFare) {
                    beyondFile << ride;
                    yen = kMissingFare;
                } else if (yen > FareRow::kShownWhole && static_cast<int>(t) < kTicketCells) {
                    beyondPanel << ride;
                }
            }
            // The data columns are numbered from 1, as the ticket numbers are, while t counts from
            // 0.
            fareRow.Data(static_cast<int>(t) + 1) = static_cast<qint16>(yen);
        }
        out.rows.push_back(fareRow);
    }
    if (missing)
        out.warnings << Msg::tr("%1 fares have no fare rule in the feed and are written as -1 (at %2)")
                            .arg(missing).arg(missingStops.join(QStringLiteral("、")));
    const QString list = QStringLiteral("、");
    if (!rounded.isEmpty())
        out.warnings << Msg::tr("route %1: %2 fares have a fraction of a yen, which a fare file cannot hold, and are rounded to whole yen: %3")
                            .arg(routeId).arg(rounded.size()).arg(rounded.join(list));
    if (!beyondPanel.isEmpty())
        out.warnings << Msg::tr("route %1: %2 fares are above %3 yen, more than the panel's four digits "
                                "show; they are written, and the cells show ---- for them: %4")
                            .arg(routeId)
                            .arg(beyondPanel.size())
                            .arg(FareRow::kShownWhole)
                            .arg(beyondPanel.join(list));
    if (!beyondFile.isEmpty())
        out.warnings << Msg::tr("route %1: %2 fares are above %3 yen, more than a fare file holds, and are written as -1 (no fare): %4")
                            .arg(routeId).arg(beyondFile.size()).arg(kLargestFare).arg(beyondFile.join(list));

    // Counted by name and not by stop id, so a loop that returns to its first stop and two stops
    // of the same name are both reported.
    QHash<QString, int> seen;
    for (const FareRow& row : out.rows)
        ++seen[row.StopName];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > 1)
            out.warnings << Msg::tr("the stop name %1 comes %2 times on this trip").arg(it.key()).arg(it.value());

    // The announcement tape: a greeting, then "next stop" at each departure,
    // which also steps the fares on. It is spoken, so it stays Japanese.
    out.script.push_back({QStringLiteral("ご乗車ありがとうございます。%1です。").arg(out.routeName.isEmpty() ? QStringLiteral("このバス") : out.routeName), 0, 0});
    // The first stop is not announced, as the trip begins there. A trip of 3 stops gives a
    // greeting, two stop lines and a farewell, and the fares step on twice.
    for (int row = 1; row < n; ++row) {
        const bool last = row == n - 1;
        const QString name = out.rows[static_cast<size_t>(row)].StopName;
        out.script.push_back({last ? QStringLiteral("次は、終点、%1です。").arg(name) : QStringLiteral("次は、%1です。").arg(name), 1, 1});
    }
    out.script.push_back({QStringLiteral("ご乗車ありがとうございました。お忘れ物のないようご注意ください。"), 0, 0});
    return out;
}

// Reads the feed for this one route and imports it. A feed that cannot be used ends here with its
// fatal findings alone.
std::optional<GtfsRoute> importGtfsRoute(const GtfsImportRequest& request, QString* error,
                                         const std::function<void(const QString&)>& progress)
{
    const GtfsFeed feed = GtfsFeed::read(request.feedDir, progress, request.routeId);
    if (!feed.usable()) {
        if (error)
            *error = feed.lines(true).join(u'\n');
        return std::nullopt;
    }
    QString why;
    auto route = GtfsImporter(feed).importRoute(request.routeId, request.direction, &why);
    // On success the findings are among the route's warnings. On failure those are gone, so the
    // findings are put before the reason here.
    if (!route && error) {
        // What the check found may tell why.
        QStringList all = feed.lines();
        all << why;
        *error = all.join(u'\n');
    }
    return route;
}

// The route name comes first, then the stop names in travel order. A name that comes twice keeps
// its first place.
QStringList GtfsRoute::spokenNames() const
{
    QStringList names { routeName };
    for (const FareRow& row : rows)
        names << row.StopName;
    names.removeDuplicates();
    return names;
}

// Writes one line per announcement, as text, step flag and sound flag, in Shift_JIS with CR LF at
// the end.
QByteArray broadcastScriptBytes(const std::vector<BroadcastLine>& lines)
{
    QByteArray out;
    for (const BroadcastLine& line : lines) {
        QString text = line.text;
        // A comma would end the field early, so such a text is put in quotes. Quotes within it
        // become apostrophes and are not doubled: A"B",C is written as "A'B',C".
        if (text.contains(u',') || text.contains(u'"'))
            text = u'"' + text.replace(u'"', QStringLiteral("'")) + u'"';
        out += toCp932(QStringLiteral("%1,%2,%3").arg(text).arg(line.stepFlag).arg(line.soundFlag));
        out += "\r\n";
    }
    return out;
}
