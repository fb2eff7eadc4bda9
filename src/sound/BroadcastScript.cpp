// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/BroadcastScript.h"

#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"

#include <cmath>

namespace BroadcastScriptFormat {

namespace {
// Calls f(begin, length) for every line of text.
template <typename F> void forEachLine(const QString& text, F f)
{
    // start marks the first character not yet handed out. In "a\r\nb" the CR at 1 gives f(0, 1),
    // the pair is skipped as one ending, and the rest gives f(3, 1). Two endings in a row give a
    // line of length 0.
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            f(start, i - start);
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text that ends with a line ending leaves start at n, so no empty extra line is reported, and
    // empty text has no lines.
    if (start < n)
        f(start, n - start);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
} // namespace

qint32 countLines(const QString& text)
{
    qint32 count = 0;
    forEachLine(text, [&](qsizetype, qsizetype) { ++count; });
    return count;
}

std::vector<QString> splitFields(const QString& line)
{
    std::vector<QString> fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && isBlank(line[i]))
            ++i;
        QString field;
        if (i < n && line[i] == u'"') {
            ++i;
            while (i < n) {
                if (line[i] == u'"') {
                    // A doubled quote stands for one and keeps the field open: "a""b" in quotes
                    // reads a"b.
                    if (i + 1 < n && line[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < n && line[i] != u',')
                ++i;
        } else {
            const qsizetype begin = i;
            while (i < n && line[i] != u',')
                ++i;
            qsizetype end = i;
            while (end > begin && isBlank(line[end - 1]))
                --end;
            field = line.mid(begin, end - begin);
        }
        fields.push_back(field);
        // Tested after the push, so a blank line still gives one empty field, and "a," gives two:
        // the comma is stepped over and the next round adds an empty one.
        if (i >= n)
            break;
        ++i; // the comma
    }
    return fields;
}

qint16 parseFlag(const QString& field)
{
    const QString t = field.trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    // A whole number out of range, such as 40000, becomes 0 here instead of wrapping to a negative
    // flag.
    if (ok)
        return (v >= -32768 && v <= 32767) ? qint16(v) : qint16(0);
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return 0;
    // The range is checked after rounding, so 32767.4 still fits as 32767; 2.5 gives 2 and 3.5
    // gives 4. Infinities and NaN have been turned away above, before the cast.
    const double r = std::nearbyint(d); // rounds halves to even by default
    return (r >= -32768.0 && r <= 32767.0) ? qint16(r) : qint16(0);
}

QString decode(const QByteArray& bytes)
{
    return fromCp932File(bytes);
}

std::vector<BroadcastEntry> parse(const QString& text)
{
    std::vector<BroadcastEntry> entries;
    forEachLine(text, [&](qsizetype begin, qsizetype length) {
        const std::vector<QString> fields = splitFields(text.mid(begin, length));
        BroadcastEntry e;
        // splitFields() returns at least one field, so this index is valid even for a blank line.
        e.Text = fields[0];
        if (fields.size() > 1)
            e.StepFlag = parseFlag(fields[1]);
        if (fields.size() > 2)
            e.SoundFlag = parseFlag(fields[2]);
        entries.push_back(std::move(e));
    });
    return entries;
}

std::optional<std::vector<BroadcastEntry>> readFile(const QString& path, QString* why)
{
    const FileAccess::ReadResult file = FileAccess::readRegularFile(path, kMaxFileBytes);
    if (!file.ok()) {
        // The reason is written on failure only; on success the caller's string keeps what it
        // held.
        if (why)
            *why = FileAccess::describe(file);
        return std::nullopt;
    }
    return parse(decode(file.bytes));
}

} // namespace BroadcastScriptFormat
