// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/GtfsTrip.h"

#include "fare/CsvTable.h"
#include "platform/base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsTrip)
};

// The header and those records of a CSV text that mention needle anywhere.
// Records are split where a line ends outside quotes, so a quoted field that
// holds a line break stays in its record.
QByteArray recordsMentioning(const QByteArray& bytes, const QByteArray& needle)
{
    QByteArray out;
    qsizetype start = 0;
    bool quoted = false;
    bool header = true;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        if (!end && bytes[i] == '"')
            quoted = !quoted;
        if (end || (bytes[i] == '\n' && !quoted)) {
            const QByteArrayView record(bytes.constData() + start, i - start);
            if (header || record.contains(needle)) {
                out += record;
                out += '\n';
            }
            header = false;
            start = i + 1;
        }
    }
    return out;
}
} // namespace

std::optional<int> gtfsSeconds(const QString& text)
{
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

std::optional<std::vector<TripCall>> readTripCalls(const QString& feedDir, const QString& tripId, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString path = QDir(feedDir).filePath(QStringLiteral("stop_times.txt"));
    const FileAccess::ReadResult file = FileAccess::readRegularFile(path, CsvTable::kMaxFileBytes);
    if (!file.ok())
        return fail(QStringLiteral("%1: %2").arg(path, FileAccess::describe(file)));

    QString why;
    const auto table = CsvTable::parse(QString::fromUtf8(recordsMentioning(file.bytes, tripId.toUtf8())), &why,
        { QStringLiteral("trip_id"), QStringLiteral("arrival_time"), QStringLiteral("departure_time"),
            QStringLiteral("stop_id"), QStringLiteral("stop_sequence") });
    if (!table)
        return fail(QStringLiteral("%1: %2").arg(path, why));
    const int cTrip = table->column(QStringLiteral("trip_id"));
    const int cArrival = table->column(QStringLiteral("arrival_time"));
    const int cDeparture = table->column(QStringLiteral("departure_time"));
    const int cStop = table->column(QStringLiteral("stop_id"));
    const int cSequence = table->column(QStringLiteral("stop_sequence"));
    if (cTrip < 0 || cStop < 0 || cSequence < 0)
        return fail(Msg::tr("%1: trip_id, stop_id or stop_sequence is missing").arg(path));

    std::vector<TripCall> calls;
    for (const CsvTable::Row& row : table->rows()) {
        if (table->field(row, cTrip) != tripId)
            continue;
        bool number = false;
        TripCall call;
        call.sequence = table->field(row, cSequence).toInt(&number);
        if (!number)
            return fail(Msg::tr("%1: stop_sequence \"%2\" of trip %3 is no number")
                            .arg(path, table->field(row, cSequence), tripId));
        call.stopId = table->field(row, cStop);
        call.arrival = gtfsSeconds(table->field(row, cArrival)).value_or(-1);
        call.departure = gtfsSeconds(table->field(row, cDeparture)).value_or(-1);
        calls.push_back(call);
    }
    if (calls.empty())
        return fail(Msg::tr("%1 has no stop of trip %2").arg(path, tripId));
    std::stable_sort(
        calls.begin(), calls.end(), [](const TripCall& a, const TripCall& b) { return a.sequence < b.sequence; });
    return calls;
}

bool fillTripTimes(std::vector<TripCall>& calls)
{
    for (TripCall& c : calls) {
        if (c.arrival < 0)
            c.arrival = c.departure;
        if (c.departure < 0)
            c.departure = c.arrival;
    }
    if (calls.empty() || calls.front().departure < 0 || calls.back().arrival < 0)
        return false;
    size_t timed = 0;
    for (size_t i = 1; i < calls.size(); ++i) {
        if (calls[i].arrival < 0)
            continue;
        // Spread the gap between the timed calls evenly over the calls in it.
        const int from = calls[timed].departure;
        const int to = calls[i].arrival;
        const auto steps = static_cast<int>(i - timed);
        for (size_t j = timed + 1; j < i; ++j)
            calls[j].arrival = calls[j].departure = from + (to - from) * static_cast<int>(j - timed) / steps;
        timed = i;
    }
    return true;
}
