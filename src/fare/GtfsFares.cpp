// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsFares.h"

#include <QMap>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace {
// A price in hundredths of the currency, so that a fare with cents is known
// as such; a price no fare can be (below 0, or beyond any fare) gives none.
std::optional<int> hundredths(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The upper bound keeps the product below inside int: 1e7 * 100 is 1,000,000,000, and an int
    // holds up to 2,147,483,647.
    if (!ok || v < 0 || v > 1e7)
        return std::nullopt;
    // Rounded, not cut off: "1.15" times 100 comes out just below 115 in binary floating point,
    // and truncation would make it 114.
    return qRound(v * 100);
}
} // namespace

// Turns the feed's tables into hashes once, so that resolve does lookups and no table scan.
// Nothing here keeps a reference to feed; texts_ is held as a member because each Rule stores
// indexes into it.
GtfsFares::GtfsFares(const GtfsFeed& feed)
    : texts_(feed.texts)
{
    const CsvTable& st = feed.stops;
    const int sId = st.column("stop_id"), sZone = st.column("zone_id"), sParent = st.column("parent_station");
    for (const auto& r : st.rows()) {
        const QString id = st.field(r, sId);
        zoneOfStop_.insert(id, st.field(r, sZone));
        parentOfStop_.insert(id, st.field(r, sParent));
    }

    // Holds usable prices only. A fare whose price hundredths refuses has no entry, and the loop
    // over the fare rules then drops each rule of that fare.
    QHash<QString, int> price;
    const CsvTable& fa = feed.fareAttributes;
    for (const auto& r : fa.rows())
        if (const auto p = hundredths(fa.field(r, fa.column("price"))))
            price.insert(fa.field(r, fa.column("fare_id")), *p);

    // One contains group is spread over several rows, one zone to a row. Rows that agree in fare,
    // route, origin and destination fill the same set: three rows with contains_id A, B and C
    // become one group with zones {A, B, C}.
    std::map<std::tuple<int, int, int, int>, ContainsGroup> groups; // (fare, route, origin, destination)
    for (const GtfsFareRule& r : feed.fareRules) {
        const auto p = price.constFind(feed.text(r.fare));
        if (p == price.cend())
            continue;
        const QString &route = feed.text(r.route), &origin = feed.text(r.origin), &dest = feed.text(r.destination);
        // Index 0 is the empty text (see FeedReader::intern), so this row has no contains_id and
        // is a plain rule.
        if (r.contains == 0) {
            rules_[route].push_back({*p, r.origin, r.destination});
        } else {
            ContainsGroup& g = groups[{r.fare, r.route, r.origin, r.destination}];
            g.price = *p;
            g.origin = origin;
            g.destination = dest;
            g.zones.insert(feed.text(r.contains));
        }
    }
    for (auto& [key, group] : groups)
        contains_[feed.text(std::get<1>(key))].push_back(std::move(group));

    // Fares v2: the cheapest amount of each product for the default rider.
    const CsvTable& rc = feed.riderCategories;
    QSet<QString> defaultRiders;
    for (const auto& r : rc.rows())
        if (rc.field(r, rc.column("is_default_fare_category")) == QLatin1String("1"))
            defaultRiders.insert(rc.field(r, rc.column("rider_category_id")));
    const CsvTable& fp = feed.fareProducts;
    // Lowest amount per product: forDefault from rows with no rider category or a default one,
    // forAny from all rows with a usable amount. Rows of 250 and 200 for one product leave 20000.
    QHash<QString, int> forDefault, forAny;
    for (const auto& r : fp.rows()) {
        const auto amount = hundredths(fp.field(r, fp.column("amount")));
        if (!amount)
            continue;
        const QString id = fp.field(r, fp.column("fare_product_id"));
        const QString rider = fp.field(r, fp.column("rider_category_id"));
        auto keepLower = [&](QHash<QString, int>& m) {
            auto it = m.find(id);
            if (it == m.end() || *amount < *it)
                m.insert(id, *amount);
        };
        keepLower(forAny);
        if (rider.isEmpty() || defaultRiders.contains(rider))
            keepLower(forDefault);
    }
    const CsvTable& lr = feed.fareLegRules;
    const int lNet = lr.column("network_id"), lFrom = lr.column("from_area_id"), lTo = lr.column("to_area_id"),
              lFromTime = lr.column("from_timeframe_group_id"), lToTime = lr.column("to_timeframe_group_id"),
              lPriority = lr.column("rule_priority"), lProduct = lr.column("fare_product_id");
    // Decided by the presence of the column, not by its values: a feed with the column but blank
    // cells still follows the priority reading in resolveByLegs.
    hasPriority_ = lPriority >= 0;
    for (const auto& r : lr.rows()) {
        const QString product = lr.field(r, lProduct);
        // A product sold only to other rider categories has no default amount and falls back to
        // its lowest amount for anyone. A product with no usable amount gives kMissing, and its
        // rule is left out, so its network and areas do not count as named either.
        const int p = forDefault.value(product, forAny.value(product, kMissing));
        if (p == kMissing)
            continue;
        // A rule is timed when either end names a timeframe. An empty priority becomes 0, since
        // toInt gives 0 for text that is no number.
        LegRule rule{lr.field(r, lNet), lr.field(r, lFrom), lr.field(r, lTo),
                     !lr.field(r, lFromTime).isEmpty() || !lr.field(r, lToTime).isEmpty(), lr.field(r, lPriority).toInt(), p};
        ruleNetworks_.insert(rule.network);
        ruleFromAreas_.insert(rule.from);
        ruleToAreas_.insert(rule.to);
        legRules_.push_back(rule);
    }
    const CsvTable& sa = feed.stopAreas;
    for (const auto& r : sa.rows())
        areasOfStop_[sa.field(r, sa.column("stop_id"))] << sa.field(r, sa.column("area_id"));
    const CsvTable& rn = feed.routeNetworks;
    for (const auto& r : rn.rows())
        networksOfRoute_[rn.field(r, rn.column("route_id"))] << rn.field(r, rn.column("network_id"));
    if (const int c = feed.routes.column("network_id"); c >= 0)
        for (const auto& r : feed.routes.rows())
            if (const QString n = feed.routes.field(r, c); !n.isEmpty())
                networksOfRoute_[feed.routes.field(r, feed.routes.column("route_id"))] << n;
}

// Gives at least one name, which resolveByRules relies on when it calls front(). The station is
// looked up one level up, not further.
QStringList GtfsFares::zonesOf(const QString& stopId) const
{
    // The stop's zone, else its station's; GTFS-JP feeds without zones name
    // the stop (or the station) itself in their rules.
    QString zone = zoneOfStop_.value(stopId);
    const QString parent = parentOfStop_.value(stopId);
    if (zone.isEmpty() && !parent.isEmpty())
        zone = zoneOfStop_.value(parent);
    if (!zone.isEmpty())
        return {zone};
    // The stop comes before its station: resolveByRules puts just the first name into the set of
    // zones passed, while either name may match an origin or destination.
    QStringList own{stopId};
    if (!parent.isEmpty())
        own << parent;
    return own;
}

QStringList GtfsFares::areasOf(const QString& stopId) const
{
    // The station's areas stand in only when the stop has no row of its own in stop_areas.txt; the
    // two lists are not joined.
    const auto it = areasOfStop_.constFind(stopId);
    if (it != areasOfStop_.cend())
        return *it;
    return areasOfStop_.value(parentOfStop_.value(stopId));
}

GtfsFares::Result GtfsFares::resolve(const QString& routeId, const std::vector<QString>& stopIds) const
{
    Result out;
    if (stopIds.size() > static_cast<size_t>(kMaxStops))
        return out;
    out.stops = static_cast<int>(stopIds.size());
    // Every cell starts as kMissing and the resolvers fill only those with to > from. For 3 stops
    // those are indexes 1, 2 and 5; the diagonal and the way back stay kMissing.
    out.fare.assign(static_cast<size_t>(out.stops) * static_cast<size_t>(out.stops), kMissing);
    // The choice is made for the whole route, not per pair: once one priced rule covers the route,
    // a pair without a rule stays kMissing even if a leg rule would price it.
    const bool byRules = rules_.contains(routeId) || rules_.contains(QString()) || contains_.contains(routeId)
        || contains_.contains(QString());
    if (byRules) {
        std::vector<QStringList> zones;
        for (const QString& id : stopIds)
            zones.push_back(zonesOf(id));
        resolveByRules(routeId, zones, out);
    } else if (!legRules_.empty()) {
        out.byLegRules = true;
        resolveByLegs(routeId, stopIds, out);
    }
    return out;
}

void GtfsFares::resolveByRules(const QString& routeId, const std::vector<QStringList>& zones, Result& out) const
{
    // The cheapest plain rule of each (origin, destination), "" matching any.
    QHash<std::pair<QString, QString>, std::pair<int, int>> plain; // → (lowest, highest)
    std::vector<const ContainsGroup*> groups;
    // Takes the rules of the route and those of every route, stored under "". With an empty
    // routeId both are the same list, so the loop ends after one pass.
    for (const QString& route : {routeId, QString()}) {
        static const std::vector<Rule> none;
        const auto routeRules = rules_.constFind(route);
        for (const Rule& r : routeRules == rules_.cend() ? none : *routeRules) {
            const std::pair<QString, QString> key{texts_[r.origin], texts_[r.destination]};
            auto it = plain.find(key);
            if (it == plain.end())
                plain.insert(key, {r.price, r.price});
            else
                *it = {std::min(it->first, r.price), std::max(it->second, r.price)};
        }
        if (const auto it = contains_.constFind(route); it != contains_.cend())
            for (const ContainsGroup& g : *it)
                groups.push_back(&g);
        if (routeId.isEmpty())
            break;
    }
    // Adding "" to the zones makes the lookup try the wildcards too. From zone A to zone B the
    // keys are (A,B), (A,""), ("",B) and ("","").
    const QStringList any{QString()};
    const int n = out.stops;
    for (int i = 0; i < n; ++i) {
        const QStringList from = zones[static_cast<size_t>(i)] + any;
        // Grows along the ride and is kept from one j to the next. With zones A, A, B, C and i = 0
        // it is {A}, {A,B}, then {A,B,C}.
        QSet<QString> passed(zones[static_cast<size_t>(i)].cbegin(), zones[static_cast<size_t>(i)].cbegin() + 1);
        for (int j = i + 1; j < n; ++j) {
            const QStringList& toZones = zones[static_cast<size_t>(j)];
            passed.insert(toZones.front());
            // Prices are 0 or more, so a high still at -1 means that nothing applied; a fare of 0
            // counts as a price.
            int low = std::numeric_limits<int>::max(), high = -1;
            for (const QString& o : from)
                for (const QString& d : toZones + any)
                    if (const auto it = plain.constFind({o, d}); it != plain.cend()) {
                        low = std::min(low, it->first);
                        high = std::max(high, it->second);
                    }
            for (const ContainsGroup* g : groups) {
                // The sets must be equal, not just overlap: a group of {A,C} does not price a ride
                // through A, B and C. Comparing sizes first skips most of the set comparisons.
                if (g->zones.size() != passed.size() || g->zones != passed)
                    continue;
                if ((!g->origin.isEmpty() && !from.contains(g->origin)) || (!g->destination.isEmpty() && !toZones.contains(g->destination)))
                    continue;
                low = std::min(low, g->price);
                high = std::max(high, g->price);
            }
            if (high < 0)
                continue;
            out.fare[static_cast<size_t>(i * n + j)] = low;
            if (high != low)
                ++out.several;
        }
    }
}

void GtfsFares::resolveByLegs(const QString& routeId, const std::vector<QString>& stopIds, Result& out) const
{
    // Without rule_priority an empty field matches only the values that no
    // other rule names; with it, an empty field matches anything and only the
    // rules of the highest priority count.
    const QStringList networks = networksOfRoute_.value(routeId);
    // Example without priorities: one rule has an empty from_area_id, another names "center". A
    // stop in "center" matches just the second, a stop in "suburb" just the first. A stop in no
    // area matches the empty field, because none_of is true for an empty list.
    auto matches = [&](const QString& field, const QStringList& values, const QSet<QString>& named) {
        if (!field.isEmpty())
            return values.contains(field);
        if (hasPriority_)
            return true;
        return std::none_of(values.cbegin(), values.cend(), [&](const QString& v) { return named.contains(v); });
    };
    // The rules are narrowed in stages, by network once, by origin per i and by destination per
    // pair, so the innermost loop sees the fewest. The pointers lead into legRules_, which does
    // not change here.
    std::vector<const LegRule*> forRoute;
    for (const LegRule& r : legRules_)
        if (matches(r.network, networks, ruleNetworks_))
            forRoute.push_back(&r);
    const int n = out.stops;
    std::vector<QStringList> areas;
    for (const QString& id : stopIds)
        areas.push_back(areasOf(id));
    for (int i = 0; i < n; ++i) {
        std::vector<const LegRule*> fromHere;
        for (const LegRule* r : forRoute)
            if (matches(r->from, areas[static_cast<size_t>(i)], ruleFromAreas_))
                fromHere.push_back(r);
        for (int j = i + 1; j < n; ++j) {
            std::vector<const LegRule*> found;
            for (const LegRule* r : fromHere)
                if (matches(r->to, areas[static_cast<size_t>(j)], ruleToAreas_))
                    found.push_back(r);
            // Fares of a time of day count only where no all-day fare applies.
            if (std::any_of(found.begin(), found.end(), [](const LegRule* r) { return !r->timed; }))
                std::erase_if(found, [](const LegRule* r) { return r->timed; });
            // Works on what the timed filter left. An all-day rule of priority 1 beside a timed
            // one of priority 5 therefore wins, because the timed rule is already gone.
            if (hasPriority_ && !found.empty()) {
                const int top = (*std::max_element(found.begin(), found.end(), [](auto a, auto b) { return a->priority < b->priority; }))->priority;
                std::erase_if(found, [top](const LegRule* r) { return r->priority != top; });
            }
            if (found.empty())
                continue;
            // Both iterators are dereferenced, so found must not be empty here. A pair counts once
            // in several, however many different prices it has.
            const auto [lo, hi] = std::minmax_element(found.begin(), found.end(), [](auto a, auto b) { return a->price < b->price; });
            out.fare[static_cast<size_t>(i * n + j)] = (*lo)->price;
            if ((*hi)->price != (*lo)->price)
                ++out.several;
        }
    }
}
