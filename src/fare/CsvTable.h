// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// A comma-separated UTF-8 text with a header row, as GTFS feeds and our fare
// CSV files are written: fields may be quoted, quotes inside doubled, a BOM
// and CR LF or LF line ends are accepted.
class CsvTable {
public:
    struct Row {
        QStringList fields;
        int line = 0;  // 1-based line of the file where the row starts
        int width = 0; // fields in the file, kept or not
    };

    // Parses the text; on a malformed text returns nothing and sets error
    // ("line L, column C: ..."). With columns, only the fields of those
    // columns are kept (a large feed has many it never reads); column() then
    // gives their place among the kept ones.
    static std::optional<CsvTable> parse(const QString& text, QString* error, const QStringList& columns = {});
    static std::optional<CsvTable> read(const QString& path, QString* error);
    // The largest file read: the stop times of the largest operators' feeds
    // are a few hundred MB; the table in memory takes about ten times
    // the file's kept columns.
    static constexpr qint64 kMaxFileBytes = qint64(512) << 20;

    const QStringList& header() const { return header_; }
    const std::vector<Row>& rows() const { return rows_; }
    int headerLine() const { return headerLine_; }
    // Index of a header column, or -1.
    int column(const QString& name) const { return index_.value(name, -1); }
    // The field of a row by column name; "" when the column or field is missing.
    QString field(const Row& row, int column) const
    {
        return column >= 0 && column < row.fields.size() ? row.fields[column] : QString();
    }
    void setRows(std::vector<Row>&& rows) { rows_ = std::move(rows); }

private:
    friend class CsvReader;
    QStringList header_;
    QHash<QString, int> index_;
    std::vector<Row> rows_;
    int headerLine_ = 1;
};

// Parses a text that comes in pieces, each of whole records (a newline
// inside quotes is no end of a record): the header, then each row handed
// on, so that a file of any size is read in the memory of one piece.
class CsvReader {
public:
    explicit CsvReader(QStringList columns = {}) : columns_(std::move(columns)) {}
    using RowSink = std::function<void(CsvTable::Row&& row)>;
    // The piece's first line is the one after the last piece's; false,
    // with error as parse sets it, on a malformed piece.
    bool read(QStringView piece, const RowSink& sink, QString* error);
    // Only the records wanted picks by their text are split into fields and
    // handed on (the header always is): a file read for a few of its rows
    // costs little more than its reading.
    void setWanted(std::function<bool(QStringView record)> wanted) { wanted_ = std::move(wanted); }
    // The header and its columns, rows empty; empty before the first record.
    const CsvTable& table() const { return table_; }
    int nextLine() const { return line_; }

private:
    QStringList columns_;
    std::function<bool(QStringView record)> wanted_;
    std::vector<bool> keep_; // by place in the row; empty: every field
    CsvTable table_;
    bool inHeader_ = true;
    int line_ = 1;
};
