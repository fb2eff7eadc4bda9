// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/FareCsv.h"

#include "fare/CsvTable.h"
#include "fare/FareCheck.h"
#include "platform/base/Cp932.h"

#include <QCoreApplication>

#include <algorithm>

namespace FareCsv {
namespace {
// Turns fare rows into CSV text and back. toCsv sizes the columns to the data and quotes names
// where needed. fromCsv has CsvTable split the text, converts the fields by position, and collects
// problems across the rows instead of ending at the first bad value; only a text that cannot be
// split ends it at once. What bars the file goes to found and the rest to told, and rows are
// returned only when found is empty.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(FareCsv)
};

QString quoted(const QString& field)
{
    // Page breaks too: unquoted, one before a record is read as none of it.
    const auto special = [](QChar c) { return QStringView(u",\"\n\r\f\v").contains(c); };
    if (std::none_of(field.begin(), field.end(), special))
        return field;
    QString q = field;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}
} // namespace

QString toCsv(const std::vector<FareRow>& rows)
{
    // Columns up to the last one that holds anything, and at least the 40 fares.
    int columns = 40;
    // Each row is searched from the right, and only beyond the width reached so far: after a row
    // that ends at data52, the next is looked at from the last column down to data53. A -1 counts
    // as data.
    for (const FareRow& row : rows)
        for (int k = FareRow::kDataColumns; k > columns; --k)
            if (row.Data(k) != 0) {
                columns = k;
                break;
            }
    QString out = QStringLiteral("stop_name,ticket_number");
    for (int k = 1; k <= columns; ++k)
        out += QStringLiteral(",data%1").arg(k);
    out += u'\n';
    for (const FareRow& row : rows) {
        out += quoted(row.StopName) + u',' + QString::number(row.TicketNumber);
        for (int k = 1; k <= columns; ++k)
            out += u',' + QString::number(row.Data(k));
        out += u'\n';
    }
    return out;
}

// Either list may be null. A list that is given is replaced, not added to; notes is left untouched
// when the text cannot be split.
std::optional<std::vector<FareRow>> fromCsv(const QString& text, const QString& fileName, QStringList* problems,
                                            QStringList* notes)
{
    QStringList found, told;
    // "FILE:LINE:COLUMN: what", into the problems or the notes; in one pass,
    // so that a % in the file's name or the text is left as it is.
    auto at = [&](QStringList& list, int line, int column, const QString& what) {
        list << QStringLiteral("%1:%2:%3: %4")
                    .arg(fileName, QString::number(line), QString::number(column), what);
    };
    auto problem = [&](int line, int column, const QString& what) { at(found, line, column, what); };
    QString error;
    const auto table = CsvTable::parse(text, &error);
    if (!table) {
        // The parser's error already names line and column, so only the file name goes before it.
        found << fileName + QStringLiteral(": ") + error;
        if (problems)
            *problems = found;
        return std::nullopt;
    }
    // The size is tested first, so that both names exist when they are read. Names of later
    // columns are not checked, as the data goes by position.
    if (table->header().size() < 2 || table->header()[0] != QStringLiteral("stop_name")
        || table->header()[1] != QStringLiteral("ticket_number"))
        problem(1, 1, Msg::tr("the header must begin with stop_name,ticket_number"));
    if (table->header().size() > 2 + FareRow::kDataColumns)
        problem(1, 3 + FareRow::kDataColumns, Msg::tr("at most %1 data columns").arg(FareRow::kDataColumns));
    if (table->rows().size() > static_cast<size_t>(FareTable::kRows))
        problem(table->rows()[FareTable::kRows].line, 1,
                Msg::tr("at most %1 stops; this file has %2").arg(FareTable::kRows).arg(table->rows().size()));

    std::vector<FareRow> rows;
    for (const CsvTable::Row& r : table->rows()) {
        FareRow row;
        row.StopName = r.fields.value(0);
        // The byte length is measured only for a name that Shift_JIS can hold.
        if (!isCp932Representable(row.StopName))
            problem(r.line, 1, Msg::tr("the stop name \"%1\" has characters that Shift_JIS cannot hold").arg(row.StopName));
        else if (LenB_ASCII(row.StopName) > 65535)
            problem(r.line, 1, Msg::tr("the stop name is longer than 65535 bytes"));
        if (r.fields.size() > 2 + FareRow::kDataColumns)
            problem(r.line, 3 + FareRow::kDataColumns, Msg::tr("more than %1 data columns").arg(FareRow::kDataColumns));
        else if (r.fields.size() < table->header().size())
            at(told, r.line, int(r.fields.size()) + 1,
                Msg::tr("the row has %1 fields, the header %2: the columns left out read 0")
                    .arg(r.fields.size())
                    .arg(table->header().size()));
        // The bound keeps c - 1 within the data columns, even for a row already reported as too
        // long.
        for (int c = 1; c < std::min<qsizetype>(r.fields.size(), 2 + FareRow::kDataColumns); ++c) {
            const QString field = r.fields[c].trimmed();
            // A blank field is no error: the new row keeps its initial value there.
            if (field.isEmpty())
                continue;
            bool ok = false;
            const int v = field.toInt(&ok);
            // Checked before the cast to 16 bits, which would turn 40000 into -25536.
            if (!ok || v < -32768 || v > 32767) {
                problem(r.line, c + 1, Msg::tr("\"%1\" is not a whole number from -32768 to 32767").arg(field));
                continue;
            }
            if (c == 1)
                row.TicketNumber = static_cast<qint16>(v);
            else
                row.Data(c - 1) = static_cast<qint16>(v);
        }
        // Added even after a bad field, so that rows and the table's rows keep the same index; the
        // line lookup below relies on it.
        rows.push_back(row);
    }
    // What faretool info would say of the fare file, at the CSV's lines and columns.
    if (found.isEmpty())
        for (const FareFinding& f : checkFareRows(rows).at) {
            QStringList& list = f.unusable ? found : told;
            // The line comes from the table because a quoted line break makes a row span several
            // lines. The name and ticket number come before the fares, so the fare of ticket 5 is
            // field 7.
            if (f.row > 0)
                at(list, table->rows()[static_cast<size_t>(f.row - 1)].line, f.ticket > 0 ? f.ticket + 2 : 1,
                    f.text);
            else
                list << fileName + QStringLiteral(": ") + f.text;
        }
    if (problems)
        *problems = found;
    if (notes)
        *notes = told;
    if (!found.isEmpty())
        return std::nullopt;
    return rows;
}

} // namespace FareCsv
