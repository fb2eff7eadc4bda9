// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/Cp932.h"
#include "platform/base/FileAccess.h"

#include <QByteArray>
#include <QString>
#include <QTextStream>

#include <optional>

// What faretool's commands share: the streams, exit statuses and the reading
// and writing of files with a message that says what went wrong.
namespace ToolIo {

// Exit statuses: the output is usable only with 0.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

QTextStream& out();
QTextStream& err();

// Prints "faretool: message" on standard error and gives the status.
int fail(const QString& message, int status = kFailed);
int usageError(const QString& message);

// Why a file could not be read, in a few words ("no such file", …).
QString readFailure(const FileAccess::ReadResult& result);
// The whole of an ordinary file of at most limit bytes; nothing (with the
// cause on standard error) when it cannot be read.
std::optional<QByteArray> readFile(const QString& path, qint64 limit);
// Replaces the file atomically; false (with the cause said) when it fails.
bool writeFile(const QString& path, const QByteArray& bytes);

// Where each of paths is to be written: the file that is there under that
// name in any case (so that it, not a second file beside it, is replaced),
// else the path itself. A file that is there is replaced only with force:
// without it, nothing, and the message names every such file.
std::optional<QStringList> outputPaths(const QStringList& paths, bool force);
// Why a write failed, in the tool's words where the system has none.
QString writeCause(const FileAccess::WriteResult& written);

// Writes the bytes as they are to standard output; false (with the cause
// said) when they do not all arrive (a full disk, a closed pipe).
bool writeStandardOutput(const QByteArray& bytes);

// The text of a file or stream in UTF-8 or code page 932; nothing (with the
// one-line cause, naming the line, on standard error) when it is binary or
// neither. name is the file's path, or how standard input is called.
// firstLine is the number of the bytes' first line in the file.
std::optional<DecodedText> decodeTextOf(const QString& name, QByteArrayView bytes,
                                        TextEncoding prefer = TextEncoding::Utf8, int firstLine = 1);

} // namespace ToolIo
