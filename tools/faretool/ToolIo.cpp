// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolIo.h"

#include "platform/base/FileAccess.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ToolIo {
namespace {
// Q_DECLARE_TR_FUNCTIONS gives the free functions here a static tr() with the context "faretool".
// main.cpp uses the same context, so the messages of both files are looked up together.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(faretool)
};
} // namespace

QTextStream& out()
{
    // Built on the first call and shared from then on. It buffers apart from stdio's own stdout,
    // which is why writeStandardOutput flushes it first.
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

int fail(const QString& message, int status)
{
    out().flush(); // what was answered before comes first
    err() << "faretool: " << message << Qt::endl;
    return status;
}

int usageError(const QString& message)
{
    return fail(message, kUsage);
}

QString readFailure(const FileAccess::ReadResult& result)
{
    switch (result.error) {
    case FileAccess::ReadError::NotFound:
    case FileAccess::ReadError::FolderMissing:
        return Msg::tr("no such file");
    case FileAccess::ReadError::IsFolder:
        return Msg::tr("a folder, not a file");
    case FileAccess::ReadError::NotRegular:
        return Msg::tr("not an ordinary file");
    case FileAccess::ReadError::TooLarge:
        // The limit is in bytes; >> 20 gives megabytes, so 64 << 20 reads as 64.
        return Msg::tr("larger than %1 MB").arg(result.limit >> 20);
    default:
        return result.detail;
    }
}

std::optional<QByteArray> readFile(const QString& path, qint64 limit)
{
    // A set of files that a crash left half replaced is made whole first.
    FileAccess::completeInterruptedSets(QFileInfo(path).path());
    FileAccess::ReadResult file = FileAccess::readRegularFile(path, limit);
    if (file.ok())
        return std::move(file.bytes);
    fail(QStringLiteral("%1: %2").arg(path, readFailure(file)));
    return std::nullopt;
}

QString writeCause(const FileAccess::WriteResult& written)
{
    switch (written.error) {
    case FileAccess::WriteError::IsFolder:
        return Msg::tr("a folder, not a file");
    case FileAccess::WriteError::NotRegular:
        return Msg::tr("not an ordinary file");
    case FileAccess::WriteError::BrokenLink:
        return Msg::tr("a link that leads to no file (%1)").arg(written.detail);
    default:
        return written.detail;
    }
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    const FileAccess::WriteResult written = FileAccess::writeFileAtomically(path, bytes);
    if (!written.ok())
        fail(Msg::tr("%1: cannot be written: %2").arg(path, writeCause(written)));
    return written.ok();
}

// placed keeps the order of paths, one result for each, so that a caller can find its files by
// index.
std::optional<QStringList> outputPaths(const QStringList& paths, bool force)
{
    QStringList placed, there;
    for (const QString& path : paths) {
        const QString found = FileAccess::findIgnoringCase(path);
        placed << found;
        // exists() follows a link and is false for one that leads nowhere; isSymLink() catches
        // that case, so the link is not replaced without force either.
        if (QFileInfo(found).exists() || QFileInfo(found).isSymLink())
            there << found;
    }
    // One file that is there holds back the whole set, so an import is never half refused.
    if (there.isEmpty() || force)
        return placed;
    fail(Msg::tr("nothing written: these files are there already, and only --force replaces them:")
         + QStringLiteral("\n  ") + there.join(QStringLiteral("\n  ")));
    return std::nullopt;
}

bool writeStandardOutput(const QByteArray& bytes)
{
    // The bytes go past the text stream; whatever it still holds must leave first or it would come
    // out after them.
    out().flush();
    // fwrite may only have filled stdio's buffer, so a full disk can show up no sooner than
    // fflush. Both must succeed.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) && std::fflush(stdout) == 0)
        return true;
    fail(Msg::tr("standard output: cannot be written: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

// Each problem has its message printed here, so the caller only has to return a failure.
std::optional<DecodedText> decodeTextOf(const QString& name, QByteArrayView bytes, TextEncoding prefer, int firstLine)
{
    DecodedText text = decodeText(bytes, prefer);
    switch (text.problem) {
    case DecodedText::Problem::None:
        return text;
    case DecodedText::Problem::Binary:
        fail(Msg::tr("%1:%2: binary data, not text (it holds control characters such as NUL)")
                 .arg(name)
                 .arg(firstLine + text.line - 1));
        break;
    case DecodedText::Problem::Utf16:
        fail(Msg::tr("%1:%2: the text is UTF-16; save it in UTF-8 or Shift_JIS (code page 932)")
                 .arg(name)
                 .arg(firstLine + text.line - 1));
        break;
    case DecodedText::Problem::Neither:
        fail(Msg::tr("%1:%2: the text is neither UTF-8 nor Shift_JIS (code page 932)")
                 .arg(name)
                 .arg(firstLine + text.line - 1));
        break;
    }
    return std::nullopt;
}

} // namespace ToolIo
