// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsTrip.h"

#include "fare/CsvTable.h"
#include "fare/GtfsFeed.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {
// Gives the free functions below a tr() with the translation context "GtfsTrip".
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsTrip)
};
} // namespace

// Splits the text by pattern and adds up the parts without wrapping at a day, so "25:10:05" gives
// 90605.
std::optional<int> gtfsSeconds(const QString& text)
{
    // Built once and kept for later calls. Three hour digits at most keep the sum well inside an
    // int; minutes or seconds above 59 do not match.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,3}):([0-5]\\d):([0-5]\\d)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

QString gtfsTimeText(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Collects the calls in the row callback while readFeedFile runs, then checks the outcome, from
// missing file to missing calls, before sorting.
std::optional<std::vector<TripCall>> readTripCalls(const QString& feedDir, const QString& tripId, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString path = QDir(feedDir).filePath(QStringLiteral("stop_times.txt"));
    std::vector<TripCall> calls;
    // Holds the first fatal finding or bad row; once it is set, later rows are skipped and the
    // whole read fails.
    QString problem;
    int cTrip = -1, cArrival = -1, cDeparture = -1, cStop = -1, cSequence = -1;
    FeedFileReading how;
    how.columns = { QStringLiteral("trip_id"), QStringLiteral("arrival_time"), QStringLiteral("departure_time"),
        QStringLiteral("stop_id"), QStringLiteral("stop_sequence") };
    // Only records that name the trip somewhere are split into fields.
    how.wanted = [&](QStringView record) { return record.contains(tripId); };
    // Findings that are not fatal are dropped here and do not stop the import.
    how.report = [&](int line, const QString& text, bool fatal) {
        if (fatal && problem.isEmpty())
            problem = FeedFinding { path, line, text }.toString();
    };
    how.row = [&](const CsvTable& table, CsvTable::Row&& row) {
        if (cTrip < 0) {
            cTrip = table.column(QStringLiteral("trip_id"));
            cArrival = table.column(QStringLiteral("arrival_time"));
            cDeparture = table.column(QStringLiteral("departure_time"));
            cStop = table.column(QStringLiteral("stop_id"));
            cSequence = table.column(QStringLiteral("stop_sequence"));
        }
        // The record filter is a plain substring test: for trip "12" it also passes trip "112" or
        // a stop "12". This exact comparison picks the real rows.
        if (!problem.isEmpty() || table.field(row, cTrip) != tripId)
            return;
        bool number = false;
        TripCall call;
        call.sequence = table.field(row, cSequence).toInt(&number);
        if (!number) {
            problem = Msg::tr("%1: stop_sequence \"%2\" of trip %3 is no number").arg(path, table.field(row, cSequence), tripId);
            return;
        }
        call.stopId = table.field(row, cStop);
        // A blank time and a malformed one both become -1, which fillTripTimes can fill later.
        call.arrival = gtfsSeconds(table.field(row, cArrival)).value_or(-1);
        call.departure = gtfsSeconds(table.field(row, cDeparture)).value_or(-1);
        calls.push_back(call);
    };
    CsvTable header;
    const FeedFileResult read = readFeedFile(path, how, &header);
    if (read == FeedFileResult::Missing)
        return fail(Msg::tr("%1: no such file").arg(path));
    if (!problem.isEmpty() || read != FeedFileResult::Read)
        return fail(problem);
    // Asks the header, because the indexes above stay -1 when no row reached the callback. The
    // time columns are not demanded.
    if (header.column(QStringLiteral("trip_id")) < 0 || header.column(QStringLiteral("stop_id")) < 0
        || header.column(QStringLiteral("stop_sequence")) < 0)
        return fail(Msg::tr("%1: trip_id, stop_id or stop_sequence is missing").arg(path));
    if (calls.empty())
        return fail(Msg::tr("%1 has no stop of trip %2").arg(path, tripId));
    // Rows need not be in stop order in the file; calls with equal numbers keep their file order.
    std::stable_sort(
        calls.begin(), calls.end(), [](const TripCall& a, const TripCall& b) { return a.sequence < b.sequence; });
    return calls;
}

// Works in two passes, first within each call, then across the gaps. Calls may already have been
// changed when it returns false.
bool fillTripTimes(std::vector<TripCall>& calls)
{
    for (TripCall& c : calls) {
        if (c.arrival < 0)
            c.arrival = c.departure;
        if (c.departure < 0)
            c.departure = c.arrival;
    }
    // Gaps are filled only between two timed calls, so both ends must have a time.
    if (calls.empty() || calls.front().departure < 0 || calls.back().arrival < 0)
        return false;
    // Index of the latest timed call; the check above guarantees that call 0 is one.
    size_t timed = 0;
    for (size_t i = 1; i < calls.size(); ++i) {
        if (calls[i].arrival < 0)
            continue;
        // Spread the gap between the timed calls evenly over the calls in it.
        const int from = calls[timed].departure;
        const int to = calls[i].arrival;
        // At least 1, since timed is behind i. With departure 100, arrival 200 and two untimed
        // calls between, steps is 3 and they get 133 and 166; multiplying before dividing keeps
        // rounding from adding up.
        const auto steps = static_cast<int>(i - timed);
        for (size_t j = timed + 1; j < i; ++j)
            calls[j].arrival = calls[j].departure = from + (to - from) * static_cast<int>(j - timed) / steps;
        timed = i;
    }
    return true;
}
