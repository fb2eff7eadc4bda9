// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/CsvTable.h"

#include "platform/base/FileAccess.h"

#include <QCoreApplication>

// Takes one field per pass of the main loop. The first record that is not blank becomes the header
// in table_, later ones go to sink as they end. Line count, header state and column choice live in
// members, so another call carries on from there; the end of text ends a record, so a text must
// not stop inside one. On false, records already given to sink stay there.
bool CsvReader::read(QStringView text, const RowSink& sink, QString* error)
{
    if (inHeader_ && line_ == 1 && text.startsWith(u'\uFEFF'))
        text = text.mid(1);

    // Feeds run to millions of fields: an unquoted field is copied in one
    // piece, only quoted ones are built character by character.
    CsvTable::Row current;
    int& line = line_;
    current.line = line;
    qsizetype lineStart = 0;
    const qsizetype size = text.size();
    qsizetype i = 0;
    qsizetype recordStart = 0;
    qsizetype width = 0; // of the last record: the next is most likely as wide
    std::vector<bool>& keep = keep_;
    auto endRecord = [&] {
        // A blank line is no record.
        const QStringView span = text.mid(recordStart, i - recordStart);
        // Tests the raw span, not the field, so a line holding only "" still counts as a record.
        if (current.width == 1 && (span.isEmpty() || span == u"\r")) {
            current = CsvTable::Row{};
            return;
        }
        width = current.fields.size();
        if (inHeader_) {
            inHeader_ = false;
            if (!columns_.isEmpty())
                for (const QString& name : current.fields)
                    keep.push_back(columns_.contains(name.trimmed()));
            table_.header_ = current.fields;
            table_.headerLine_ = current.line;
            for (QString& name : table_.header_)
                name = name.trimmed();
            // c counts the columns of the file, place the fields a row really stores. With header
            // A,B,C and columns A and C wanted, C is found at place 1.
            for (int c = 0, place = 0; c < table_.header_.size(); ++c) {
                if (!keep.empty() && !keep[static_cast<size_t>(c)])
                    continue;
                // The first of two equal names wins; place still advances, because the second
                // one's field is stored too.
                if (!table_.index_.contains(table_.header_[c]))
                    table_.index_.insert(table_.header_[c], place);
                ++place;
            }
            width = table_.index_.size();
        } else {
            sink(std::move(current));
        }
        current = CsvTable::Row{};
        current.fields.reserve(width);
    };
    // Counts the field as well as judging it, so it must run exactly once per field, dropped ones
    // included. With chosen columns, fields beyond the header's width are dropped.
    auto kept = [&] {
        const qsizetype place = current.width++;
        return inHeader_ || keep.empty() || (place < static_cast<qsizetype>(keep.size()) && keep[static_cast<size_t>(place)]);
    };
    // The pass at i == size is needed for a last empty field: "a," gives two fields.
    while (i <= size) {
        if (current.width == 0) {
            // A page break (form feed, vertical tab) before a record is none
            // of its text; a line of nothing else is a blank one.
            while (i < size && (text[i] == u'\f' || text[i] == u'\v'))
                ++i;
            current.line = line;
            recordStart = i;
            if (wanted_ && !inHeader_) {
                // The record ends at the first line end outside quotes; one
                // whose quote is never closed is left to the parse to name.
                qsizetype end = i;
                bool quoted = false;
                // A doubled quote flips the state twice and so leaves it unchanged.
                for (; end < size && (quoted || text[end] != u'\n'); ++end)
                    if (text[end] == u'"')
                        quoted = !quoted;
                const QStringView record = text.mid(i, end - i);
                if (!quoted && !wanted_(record)) {
                    // Line ends inside quotes count too: a skipped record over three lines adds
                    // two here and one below for its own end.
                    line += static_cast<int>(record.count(u'\n'));
                    if (end >= size)
                        break;
                    ++line;
                    i = lineStart = end + 1;
                    if (i >= size)
                        break;
                    continue;
                }
            }
        }
        // A quote opens a quoted field only as its first character; further on it is plain text.
        if (i < size && text[i] == u'"') {
            const int quoteLine = line;
            const qsizetype quoteColumn = i - lineStart + 1;
            QString field;
            ++i;
            bool closed = false;
            while (i < size) {
                const qsizetype q = text.indexOf(u'"', i);
                if (q < 0)
                    break;
                const QStringView piece = text.mid(i, q - i);
                field += piece;
                for (const QChar c : piece)
                    if (c == u'\n')
                        ++line;
                // Keeps the column in a later error message relative to the line the field ended
                // on.
                if (const qsizetype nl = piece.lastIndexOf(u'\n'); nl >= 0)
                    lineStart = i + nl + 1;
                // Two quotes stand for one: "a""b" reads as a"b.
                if (q + 1 < size && text[q + 1] == u'"') {
                    field += u'"';
                    i = q + 2;
                    continue;
                }
                i = q + 1;
                closed = true;
                break;
            }
            if (!closed) {
                if (error)
                    *error = QCoreApplication::translate("CsvTable", "line %1, column %2: the quoted field is never closed")
                                 .arg(quoteLine)
                                 .arg(quoteColumn);
                return false;
            }
            // Anything between the closing quote and the separator belongs to the field.
            qsizetype end = i;
            while (end < size && text[end] != u',' && text[end] != u'\n')
                ++end;
            QStringView rest = text.mid(i, end - i);
            if (rest.endsWith(u'\r'))
                rest.chop(1);
            field += rest;
            if (kept())
                current.fields << field;
            i = end;
        } else {
            qsizetype end = i;
            while (end < size && text[end] != u',' && text[end] != u'\n')
                ++end;
            QStringView field = text.mid(i, end - i);
            // Only a carriage return before a line feed belongs to the line end; any other stays
            // in the field.
            if (end < size && text[end] == u'\n' && field.endsWith(u'\r'))
                field.chop(1);
            if (kept())
                current.fields << field.toString();
            i = end;
        }
        if (i >= size) {
            endRecord();
            break;
        }
        // The record is closed before i moves, since endRecord() measures its span up to i.
        if (text[i] == u'\n') {
            endRecord();
            ++line;
            lineStart = i + 1;
            // Without this stop, a final line end would start one more, empty record.
            if (i + 1 >= size)
                break;
        }
        ++i;
    }
    return true;
}

std::optional<CsvTable> CsvTable::parse(const QString& input, QString* error, const QStringList& columns)
{
    CsvReader reader(columns);
    std::vector<Row> rows;
    if (!reader.read(input, [&](Row&& row) { rows.push_back(std::move(row)); }, error))
        return std::nullopt;
    // The reader holds only header and index, complete once read() has returned; the collected
    // rows are joined to them here.
    CsvTable table = reader.table();
    table.rows_ = std::move(rows);
    return table;
}

std::optional<CsvTable> CsvTable::read(const QString& path, QString* error)
{
    const FileAccess::ReadResult file = FileAccess::readRegularFile(path, kMaxFileBytes);
    if (!file.ok()) {
        if (error)
            *error = file.detail;
        return std::nullopt;
    }
    // Invalid UTF-8 does not fail: fromUtf8() puts replacement characters in its place.
    return parse(QString::fromUtf8(file.bytes), error);
}
