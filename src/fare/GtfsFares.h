// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"
#include "fare/GtfsFeed.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

// The fare between two stops of a trip, from fare_rules.txt (a blank route,
// origin or destination matches any; contains_id rules apply when the ride
// passes through exactly their zones) or, for a route no such rule covers,
// from fare_leg_rules.txt by area and network. When several fares apply the
// cheapest is taken: each of them is a ticket the rider may buy for that
// ride, and a feed that lists a general and a special fare for the same ride
// means the rider pays the lower one.
class GtfsFares {
public:
    explicit GtfsFares(const GtfsFeed& feed);

    static constexpr int kMissing = -1;
    // The table of a trip takes stops² fares: only a trip a fare file can
    // hold is resolved.
    static constexpr int kMaxStops = FareTable::kRows;
    struct Result {
        int stops = 0;
        // stops × stops, from row to column, in hundredths of the currency
        // (16000 for 160 yen); kMissing where none applies.
        std::vector<int> fare;
        int several = 0;       // pairs to which more than one price applied
        bool byLegRules = false;
        int at(int from, int to) const { return fare[static_cast<size_t>(from * stops + to)]; }
    };
    // A trip of more than kMaxStops stops gives a Result of no stops.
    Result resolve(const QString& routeId, const std::vector<QString>& stopIds) const;

private:
    // A feed may hold millions: the zones are indexes into texts_.
    struct Rule {
        int price;
        int origin, destination;
    };
    struct ContainsGroup {
        int price;
        QString origin, destination;
        QSet<QString> zones;
    };
    struct LegRule {
        QString network, from, to;
        bool timed;
        int priority;
        int price;
    };
    QStringList zonesOf(const QString& stopId) const;
    QStringList areasOf(const QString& stopId) const;
    void resolveByRules(const QString& routeId, const std::vector<QStringList>& zones, Result& out) const;
    void resolveByLegs(const QString& routeId, const std::vector<QString>& stopIds, Result& out) const;

    QStringList texts_;
    // fare_rules: the plain rules and contains groups of each route, "" for those of every route.
    QHash<QString, std::vector<Rule>> rules_;
    QHash<QString, std::vector<ContainsGroup>> contains_;
    QHash<QString, QString> zoneOfStop_, parentOfStop_;
    // Fares v2.
    std::vector<LegRule> legRules_;
    QHash<QString, QStringList> areasOfStop_, networksOfRoute_;
    QSet<QString> ruleNetworks_, ruleFromAreas_, ruleToAreas_;
    bool hasPriority_ = false;
};
