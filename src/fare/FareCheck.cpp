// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/FareCheck.h"

#include "fare/DataIo.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <set>

namespace {
// Finds what would keep a route from being set and what would show badly on the panel.
// checkFareRows takes rows already in memory; checkFareFile first decodes raw bytes, stops early
// when they yield no rows, and adds a summary. Both pass the rows to checkRows, and each finding
// goes through add, which fills the two result lists of FareCheck together. Rows are numbered from
// 1 in the findings, so the vector index is one less.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(FareCheck)
};

constexpr int kCells = 40;

// The first row where ticket k can be shown: the row after the stop that
// issues it, or 0 when no stop issues it.
int firstRowOfTicket(const std::vector<FareRow>& rows, int k)
{
    // The issuing stop at index i is row i + 1, so its first fare stands in row i + 2: a ticket
    // issued at index 0 starts at row 2. When the last stop issues it, the result lies one past
    // the end and the loop in checkRows makes no pass.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].TicketNumber == k)
            return static_cast<int>(i) + 2;
    return 0;
}

// Keeps findings[i] and at[i] about the same finding. A row above 0 must exist in rows, as its
// stop name is looked up; callers without rows pass row 0. The finding is moved last because the
// line is built from its text.
void add(FareCheck& out, const std::vector<FareRow>& rows, FareFinding finding)
{
    QString where;
    if (finding.row > 0 && finding.ticket > 0)
        where = Msg::tr("row %1 (%2), ticket %3")
                    .arg(finding.row)
                    .arg(rows[static_cast<size_t>(finding.row - 1)].StopName)
                    .arg(finding.ticket);
    else if (finding.row > 0)
        where = Msg::tr("row %1 (%2)").arg(finding.row).arg(rows[static_cast<size_t>(finding.row - 1)].StopName);
    out.findings << (where.isEmpty() ? finding.text : where + QStringLiteral(": ") + finding.text);
    out.at.push_back(std::move(finding));
}

void checkRows(const std::vector<FareRow>& rows, FareCheck& out)
{
    const int count = static_cast<int>(rows.size());
    // routeSet raises the section to at least 1 and refuses one above the count less one, which is
    // 0 here.
    if (count == 1)
        add(out, rows, {0, 0, Msg::tr("one stop: a route set needs a section below the number of stops, so the route cannot be set"), true});

    // A set, so that a number issued at several stops is reported once.
    std::set<int> beyondCells; // ticket numbers, in order
    for (const FareRow& row : rows)
        if (row.TicketNumber > kCells)
            beyondCells.insert(row.TicketNumber);
    for (int k = 1; k <= kCells; ++k) {
        const int from = firstRowOfTicket(rows, k);
        // A ticket that no stop issues has no fares to miss, so its column is left out.
        if (from == 0)
            continue;
        // Holds the last real fare, since rows without one are skipped: 200, 0, 180 gives "no
        // fare" for the second row and still compares 180 with 200 at the third.
        int previous = 0;
        for (int r = from; r <= count; ++r) {
            const int v = rows[static_cast<size_t>(r - 1)].Data(k);
            if (v == -1 || v == 0) {
                // A ticket shares its number with later stops: those rows show no fare.
                if (rows[static_cast<size_t>(r - 1)].TicketNumber == k)
                    continue;
                add(out, rows, {r, k, Msg::tr("no fare (%1)").arg(v)});
                continue;
            }
            if (v < previous)
                add(out, rows, {r, k, Msg::tr("%1 yen is less than %2 yen at the stop before").arg(v).arg(previous)});
            previous = v;
        }
    }
    // Whatever the row: the panel shows every fare cell of the stop.
    for (int r = 1; r <= count; ++r)
        for (int k = 1; k <= kCells; ++k) {
            // Held as int, so doubling cannot overflow: 32767 gives 65534. A fare already too wide
            // gets the first finding only, not the late-night one as well.
            const int v = rows[static_cast<size_t>(r - 1)].Data(k);
            if (v > FareRow::kShownWhole)
                add(out, rows, {r, k, Msg::tr("%1 yen has more digits than the panel's four: the cell shows ---- instead").arg(v)});
            else if (2 * v > FareRow::kShownWhole)
                add(out, rows, {r, k, Msg::tr("%1 yen doubles to %2 with the late-night fare: the cell then shows ---- instead").arg(v).arg(2 * v)});
        }
    // One less than the first fare row is the issuing stop, which exists because the number came
    // from a row. The finding's ticket stays 0, so fromCsv points at the start of the line and not
    // at a data column.
    for (const int ticket : beyondCells)
        add(out, rows,
            { firstRowOfTicket(rows, ticket) - 1, 0,
                Msg::tr("ticket %1 is beyond the panel's %2 cells").arg(ticket).arg(kCells) });
}
} // namespace

bool FareCheck::unusable() const
{
    return std::any_of(at.begin(), at.end(), [](const FareFinding& f) { return f.unusable; });
}

FareCheck checkFareRows(const std::vector<FareRow>& rows)
{
    FareCheck out;
    if (rows.empty())
        add(out, rows, {0, 0, Msg::tr("no stops: the route cannot be set"), true});
    if (rows.size() > static_cast<size_t>(FareTable::kRows))
        add(out, rows, {0, 0, Msg::tr("%1 records: at most %2 can be set").arg(rows.size()).arg(FareTable::kRows), true});
    // Safe to run with no rows too: its loops then make no pass.
    checkRows(rows, out);
    return out;
}

FareCheck checkFareFile(const QByteArray& bytes)
{
    FareCheck out;
    const auto count = DataIo::fareCount(bytes);
    if (!count) {
        add(out, {}, {0, 0, Msg::tr("the file is shorter than its 2-byte record count"), true});
        return out;
    }
    out.summary << Msg::tr("records: %1").arg(*count);
    // The count is a signed 16-bit number and can be negative, so both cases end here, before any
    // record is parsed.
    if (*count <= 0) {
        add(out, {}, {0, 0, Msg::tr("the record count is %1: the route cannot be set").arg(*count), true});
        return out;
    }
    // Too many records do not end the check; they are still parsed, listed and checked.
    if (*count > FareTable::kRows)
        add(out, {}, {0, 0, Msg::tr("%1 records: at most %2 can be set").arg(*count).arg(FareTable::kRows), true});

    DataIo::FareFileError error;
    qsizetype used = 0;
    auto parsed = DataIo::parseFareRecords(bytes, *count, &error, &used);
    if (!parsed) {
        add(out, {}, {0, 0, Msg::tr("the file ends before its %1 records do").arg(*count), true});
        return out;
    }
    const std::vector<FareRow>& rows = *parsed;
    if (used < bytes.size())
        add(out, rows, {0, 0, Msg::tr("%1 bytes after the last record are ignored").arg(bytes.size() - used)});

    // Crossed starting values: with no fare above 0, highest stays below lowest and the line of
    // fares is left out. A single fare makes both equal and is shown.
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
    checkRows(rows, out);
    return out;
}
