// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// The fare-data module: the table and route state of the route that is set,
// and the ".hy3" fare file.
namespace DataIo {

// The process-wide table and state.
FareTable& fareTable();
RouteState& routeState();

// Stores one field of a row (1..301): column 1 the stop name, 2 the ticket
// number, 3..152 Data(column - 2). Throws std::out_of_range otherwise.
void SetFareField(FareTable& table, int row, int column, const QVariant& value);
void ClearFareTable(FareTable& table);

// Why reading a fare file failed, with the classic error number of the file
// layer (53 file not found, 76 path not found, 75 access error, 57 device
// input/output error, 62 input past end of file).
struct FareFileError {
    int code = 0;
    QString description; // Japanese, names the cause; the caller adds the path
};

// The longest stop name of a record, in Shift_JIS bytes: its length is 16 bits.
constexpr int kMaxStopNameBytes = 0xFFFF;
// The largest fare file there can be: the count and 301 records, each with
// the longest stop name.
constexpr qint64 kMaxFareFileBytes = 2 + qint64(FareTable::kRows) * (2 + 2 + FareRow::kDataColumns * 2 + kMaxStopNameBytes);

// The raw bytes of a fare file; the file is opened and closed within the call.
// Only an ordinary file of at most kMaxFareFileBytes is read (68 for a FIFO,
// socket or device, 7 for a larger file).
std::optional<QByteArray> readFareBytes(const QString& path, FareFileError* error);
// The 16-bit record count at offset 0 (nothing when fewer than 2 bytes).
std::optional<qint16> fareCount(const QByteArray& bytes);
// The first count records after the count. A file shorter than its count is
// damaged: nothing is returned and error says which record is cut short.
// consumed, when given, receives the bytes used up to the end of the last record.
std::optional<std::vector<FareRow>> parseFareRecords(const QByteArray& bytes, int count,
                                                     FareFileError* error, qsizetype* consumed = nullptr);

// The same straight into rows 1..count of the table (the first 301 of a
// longer file), each row's name decoded into its own buffer; the rows after
// them are cleared. A file shorter than its count leaves the table as it was.
bool decodeFareRecords(const QByteArray& bytes, int count, FareTable& table, FareFileError* error);

// The fare file of these rows (count = number of rows).
QByteArray serializeFareFile(const std::vector<FareRow>& rows);
bool writeFareFile(const QString& path, const std::vector<FareRow>& rows, QString* error = nullptr);

} // namespace DataIo
