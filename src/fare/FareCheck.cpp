// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/FareCheck.h"

#include "fare/DataIo.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {
// Decodes a fare file and reports in plain lines what it holds and what looks inconsistent. The
// count and the record lengths come first, and a failure there ends the check, since there are no
// rows to look at. One pass over the rows then gathers the fare range and the tickets issued, and
// a second follows each ticket down the stops after its issue to find gaps and falling fares.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(FareCheck)
};

constexpr int kCells = 40;

// The first row where ticket k can be shown: the row after the stop that
// issues it, or 0 when no stop issues it.
int firstRowOfTicket(const std::vector<FareRow>& rows, int k)
{
    // i counts from 0 and rows from 1, so the issuing stop is row i + 1 and the next is i + 2. If
    // the last stop issues the ticket, the result lies past the end and the caller's loop does not
    // run.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].TicketNumber == k)
            return static_cast<int>(i) + 2;
    return 0;
}
} // namespace

FareCheck checkFareFile(const QByteArray& bytes)
{
    FareCheck out;
    const auto count = DataIo::fareCount(bytes);
    if (!count) {
        out.findings << Msg::tr("the file is shorter than its 2-byte record count");
        return out;
    }
    out.summary << Msg::tr("records: %1").arg(*count);
    if (*count <= 0) {
        out.findings << Msg::tr("the record count is %1: the route cannot be set").arg(*count);
        return out;
    }
    // The check goes on after this finding, so rows beyond the table's limit are examined as well.
    if (*count > FareTable::kRows)
        out.findings << Msg::tr("%1 records: at most %2 can be set").arg(*count).arg(FareTable::kRows);

    DataIo::FareFileError error;
    qsizetype used = 0;
    auto parsed = DataIo::parseFareRecords(bytes, *count, &error, &used);
    if (!parsed) {
        out.findings << Msg::tr("the file ends before its %1 records do").arg(*count);
        return out;
    }
    const std::vector<FareRow>& rows = *parsed;
    if (used < bytes.size())
        out.findings << Msg::tr("%1 bytes after the last record are ignored").arg(bytes.size() - used);

    // The bounds start crossed; if no fare above 0 is found they stay so, and the range line is
    // left out.
    int lowest = 32767, highest = -32768;
    std::map<int, int> tickets;
    for (size_t i = 0; i < rows.size(); ++i) {
        const FareRow& row = rows[i];
        out.summary << Msg::tr("%1\t%2\tticket %3").arg(i + 1, 3).arg(row.StopName).arg(row.TicketNumber);
        if (row.TicketNumber > 0)
            ++tickets[row.TicketNumber];
        for (int k = 1; k <= kCells; ++k) {
            const int v = row.Data(k);
            if (v > 0) {
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        }
    }
    if (highest >= lowest)
        out.summary << Msg::tr("fares: %1 to %2 yen").arg(lowest).arg(highest);
    out.summary << Msg::tr("ticket numbers in use: %1").arg(tickets.size());

    for (int k = 1; k <= kCells; ++k) {
        const int from = firstRowOfTicket(rows, k);
        if (from == 0)
            continue;
        // Holds the last fare seen for this ticket. Rows without a fare leave it alone, so 200, 0,
        // 180 reports both the gap and 180 as less than 200.
        int previous = 0;
        for (int r = from; r <= static_cast<int>(rows.size()); ++r) {
            const int v = rows[static_cast<size_t>(r - 1)].Data(k);
            const QString where = Msg::tr("row %1 (%2), ticket %3").arg(r).arg(rows[static_cast<size_t>(r - 1)].StopName).arg(k);
            if (v == -1 || v == 0) {
                // A ticket shares its number with later stops: those rows show no fare.
                if (rows[static_cast<size_t>(r - 1)].TicketNumber == k)
                    continue;
                out.findings << where + Msg::tr(": no fare (%1)").arg(v);
                continue;
            }
            if (v < previous)
                out.findings << where + Msg::tr(": %1 yen is less than %2 yen at the stop before").arg(v).arg(previous);
            previous = v;
        }
    }
    // The map is ordered by ticket number, so these findings come out in ascending order.
    for (const auto& [ticket, stops] : tickets)
        if (ticket > kCells)
            out.findings << Msg::tr("ticket %1 is beyond the panel's %2 cells").arg(ticket).arg(kCells);
    return out;
}
