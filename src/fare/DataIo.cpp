// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/DataIo.h"

#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"

#include <QtEndian>

#include <algorithm>
#include <stdexcept>

namespace DataIo {
namespace {
// Turns the bytes of a fare file into rows and back, and holds the one table and route state that
// the process shares. A file is a little-endian 16-bit count followed by records, each a name
// length, the name in Shift_JIS, a ticket number and 150 values. Both decoders first walk the name
// lengths with recordsEnd and decode records once that walk has succeeded, so a file cut short
// changes no row. The caller reads the bytes, takes the count from them and passes both on.
constexpr int kRecordFixedBytes = 2 + 2 + FareRow::kDataColumns * 2; // 304 + L

// Going through unsigned char keeps a low byte of 0x80 or more from spreading its sign into the
// high byte: 2C 01 gives 300, FF FF gives -1.
qint16 readInt16(const char* p)
{
    const auto lo = static_cast<unsigned char>(p[0]);
    const auto hi = static_cast<unsigned char>(p[1]);
    return static_cast<qint16>(static_cast<quint16>(lo | (hi << 8)));
}

void appendInt16(QByteArray& out, qint16 v)
{
    const auto u = static_cast<quint16>(v);
    out.append(static_cast<char>(u & 0xFF));
    out.append(static_cast<char>(u >> 8));
}
} // namespace

FareTable& fareTable()
{
    static FareTable table;
    return table;
}

RouteState& routeState()
{
    static RouteState state;
    return state;
}

void SetFareField(FareTable& table, int row, int column, const QVariant& value)
{
    if (row < 1 || row > FareTable::kRows)
        throw std::out_of_range("fare table row out of range");
    FareRow& r = table.row(row);
    if (column == 1) {
        r.StopName = value.toString();
    } else if (column == 2) {
        // A value that does not convert to a number is stored as 0.
        r.TicketNumber = static_cast<qint16>(value.toInt());
    } else if (column >= 3 && column <= FareRow::kDataColumns + 2) {
        r.Data(column - 2) = static_cast<qint16>(value.toInt());
    } else {
        throw std::out_of_range("fare table column out of range");
    }
}

void ClearFareTable(FareTable& table)
{
    for (int r = 1; r <= FareTable::kRows; ++r)
        table.row(r) = FareRow{};
}

std::optional<QByteArray> readFareBytes(const QString& path, FareFileError* error)
{
    const FileAccess::ReadResult read = FileAccess::readRegularFile(path, kMaxFareFileBytes);
    if (!read.ok()) {
        if (error)
            *error = {FileAccess::classicCode(read.error), FileAccess::describe(read)};
        return std::nullopt;
    }
    return read.bytes;
}

std::optional<qint16> fareCount(const QByteArray& bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    // The count is signed, so 0x8000 and above read as negative; both decoders take that as no
    // records.
    return readInt16(bytes.constData());
}

namespace {
// Where the first count records end, or nothing when the file is shorter
// than its count (error then says which record is cut short).
std::optional<qsizetype> recordsEnd(const QByteArray& bytes, int count, FareFileError* error)
{
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 2;
    for (int i = 0; i < count; ++i) {
        // The length word must be present before it can be read, so the order of the two tests
        // matters. With a name of 6 bytes the record needs 304 + 6 = 310 bytes from pos.
        const bool whole = size - pos >= 2
            && size - pos >= kRecordFixedBytes + static_cast<quint16>(readInt16(data + pos));
        if (!whole) {
            if (error)
                *error = {62, QStringLiteral("データが途中で終わっています（%1件中%2件目のレコードが欠けています）。")
                                  .arg(count)
                                  .arg(i + 1)};
            return std::nullopt;
        }
        pos += kRecordFixedBytes + static_cast<quint16>(readInt16(data + pos));
    }
    return pos;
}

// One whole record at p into row; the position after it.
const char* decodeRecord(const char* p, FareRow& row)
{
    // Nothing is bounds-checked here: recordsEnd must have accepted the record first. The length
    // is taken as unsigned, so names of 32768 to 65535 bytes decode too.
    const auto nameLength = static_cast<quint16>(readInt16(p));
    fromCp932(QByteArrayView(p + 2, nameLength), row.StopName);
    p += 2 + nameLength;
    row.TicketNumber = readInt16(p);
    qFromLittleEndian<qint16>(p + 2, FareRow::kDataColumns, row.DataColumns.data());
    // p already stands past the length word and the name, so 302 of the 304 fixed bytes remain.
    return p + kRecordFixedBytes - 2;
}
} // namespace

std::optional<std::vector<FareRow>> parseFareRecords(const QByteArray& bytes, int count,
                                                     FareFileError* error, qsizetype* consumed)
{
    // Set before the early returns: with a count of 0 or less, or a file cut short, the caller
    // sees the 2 count bytes as used, or fewer if the input is shorter.
    if (consumed)
        *consumed = std::min<qsizetype>(bytes.size(), 2);
    if (count <= 0)
        return std::vector<FareRow>();
    const std::optional<qsizetype> end = recordsEnd(bytes, count, error);
    if (!end)
        return std::nullopt;
    std::vector<FareRow> rows(static_cast<size_t>(count));
    const char* p = bytes.constData() + 2;
    for (FareRow& row : rows)
        p = decodeRecord(p, row);
    if (consumed)
        *consumed = *end;
    return rows;
}

bool decodeFareRecords(const QByteArray& bytes, int count, FareTable& table, FareFileError* error)
{
    // Tested with the full count, before it is limited to the table: a file of 310 records cut
    // short in the last one is refused, although 301 rows would be stored.
    if (count > 0 && !recordsEnd(bytes, count, error))
        return false;
    count = std::min(count, FareTable::kRows);
    const char* p = bytes.constData() + 2;
    for (int r = 1; r <= FareTable::kRows; ++r) {
        if (r <= count)
            p = decodeRecord(p, table.row(r));
        else
            table.row(r) = FareRow{};
    }
    return true;
}

QByteArray serializeFareFile(const std::vector<FareRow>& rows)
{
    QByteArray out;
    appendInt16(out, static_cast<qint16>(rows.size()));
    for (const FareRow& row : rows) {
        const QByteArray name = toCp932(row.StopName);
        // The length counts encoded bytes, not characters. 40000 is stored with the bits of
        // -25536, and decodeRecord gets 40000 back through quint16.
        appendInt16(out, static_cast<qint16>(static_cast<quint16>(name.size())));
        out.append(name);
        appendInt16(out, row.TicketNumber);
        for (qint16 v : row.DataColumns)
            appendInt16(out, v);
    }
    return out;
}

bool writeFareFile(const QString& path, const std::vector<FareRow>& rows, QString* error)
{
    const FileAccess::WriteResult written = FileAccess::writeFileAtomically(path, serializeFareFile(rows));
    if (!written.ok() && error)
        *error = FileAccess::describe(written);
    return written.ok();
}

} // namespace DataIo
