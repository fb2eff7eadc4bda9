// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <optional>
#include <vector>

// One call of a trip at a stop, with its times in seconds after midnight of
// the service day (GTFS times pass 24:00:00 after midnight); -1 where the
// feed gives none.
struct TripCall {
    int sequence = 0;
    QString stopId;
    int arrival = -1;
    int departure = -1;
};

// The calls of one trip from the feed's stop_times.txt, in stop order. Only
// the trip's own rows are parsed, so a large feed costs its file's size and
// no more. Nothing, with the reason in error, when the file cannot be read
// or holds no call of the trip.
std::optional<std::vector<TripCall>> readTripCalls(const QString& feedDir, const QString& tripId, QString* error);

// "H:MM:SS" or "HH:MM:SS" (hours may pass 23) as seconds; nothing for any
// other text.
std::optional<int> gtfsSeconds(const QString& text);
// Seconds as "HH:MM:SS", hours past 23 kept.
QString gtfsTimeText(int seconds);

// Gives every call both times: a missing arrival is the departure and the
// other way round; calls without either get times spread evenly between the
// timed calls around them. false when the first or the last call has no
// time at all.
bool fillTripTimes(std::vector<TripCall>& calls);
