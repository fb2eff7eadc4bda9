// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// One line of a broadcast script.
struct BroadcastEntry {
    QString Text;
    qint16 StepFlag = 0; // 1: the fare display steps along after a move to this entry
    qint16 SoundFlag = 0; // 1..3: pre-broadcast sound txtSelectSound(4..6)
    bool operator==(const BroadcastEntry&) const = default;
};

// The script of the route last loaded. Entries are 1-based.
struct BroadcastScript {
    std::vector<BroadcastEntry> entries; // entry k is entries[k - 1]
    qint32 EntryCount = 0;
    qint32 BroadcastIndex = 0; // the entry last moved to, 0 before the first move

    const BroadcastEntry* entry(qint32 i) const
    {
        return i >= 1 && i <= EntryCount && i <= qint32(entries.size()) ? &entries[size_t(i - 1)] : nullptr;
    }
};

// Reading of a script file ("<route>tp.csv", code page 932).
//
// Lines end with CR LF; a lone CR or LF ends a line as well, and a last line
// without an ending counts. Each line is one entry of up to three
// comma-separated fields: text, step flag, sound flag. Spaces and tabs before
// a field are skipped; an unquoted field ends at the next comma and loses its
// trailing spaces; a field in double quotes may hold commas (and "" for a
// quote), and whatever follows its closing quote up to the next comma is
// ignored. A quote left open runs to the end of the line. Missing fields read
// "" and 0, fields after the third are ignored, a blank line is an entry with
// empty text. A flag that is not a number or does not fit 16 bits reads 0.
namespace BroadcastScriptFormat {

// Number of lines as counted above.
qint32 countLines(const QString& text);
// The fields of one line, quotes removed.
std::vector<QString> splitFields(const QString& line);
// A flag field: a decimal number rounded to the nearest integer (halves to
// even), 0 when it is not one or is outside -32768..32767.
qint16 parseFlag(const QString& field);
// Decodes the bytes: code page 932, or UTF-8 when they start with its byte
// order mark; an end-of-file mark after the last line is no line.
QString decode(const QByteArray& bytes);
// All entries of a file's text, one per line.
std::vector<BroadcastEntry> parse(const QString& text);

// Larger files are not scripts (a long route's script is a few kB).
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
// The entries of a script file; nullopt when it cannot be read (missing,
// not an ordinary file, too large), with why in words when asked.
std::optional<std::vector<BroadcastEntry>> readFile(const QString& path, QString* why = nullptr);

} // namespace BroadcastScriptFormat
