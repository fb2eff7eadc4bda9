// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/CsvTable.h"

#include <QFile>

std::optional<CsvTable> CsvTable::parse(const QString& input, QString* error)
{
    QStringView text(input);
    if (text.startsWith(u'\uFEFF'))
        text = text.mid(1);

    std::vector<Row> records;
    Row current;
    QString field;
    bool quoted = false;
    bool fieldStarted = false;
    int line = 1;
    int column = 1;
    current.line = 1;
    int quoteLine = 0;
    int quoteColumn = 0;

    auto endField = [&] {
        current.fields << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line is no record.
        if (!(current.fields.size() == 1 && current.fields[0].isEmpty()))
            records.push_back(current);
        current = Row{};
        current.line = line + 1;
    };

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                    ++column;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n') {
                    ++line;
                    column = 0;
                }
                field += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
            quoteLine = line;
            quoteColumn = column;
        } else if (c == u',') {
            endField();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // handled with the \n
        } else if (c == u'\n') {
            endRecord();
            ++line;
            column = 0;
        } else {
            field += c;
            fieldStarted = true;
        }
        ++column;
    }
    if (quoted) {
        if (error)
            *error = QStringLiteral("line %1, column %2: the quoted field is never closed").arg(quoteLine).arg(quoteColumn);
        return std::nullopt;
    }
    if (fieldStarted || !current.fields.isEmpty() || !field.isEmpty())
        endRecord();

    CsvTable table;
    if (records.empty())
        return table;
    table.header_ = records.front().fields;
    for (QString& name : table.header_)
        name = name.trimmed();
    for (int i = 0; i < table.header_.size(); ++i)
        table.index_.insert(table.header_[i], i);
    table.rows_.assign(records.begin() + 1, records.end());
    return table;
}

std::optional<CsvTable> CsvTable::read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return parse(QString::fromUtf8(file.readAll()), error);
}
