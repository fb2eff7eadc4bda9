// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileAccess {
namespace {

WriteFault& writeFault()
{
    static WriteFault fault;
    return fault;
}

// errno of an injected fault for step, or 0.
int injected(const char* step)
{
    return writeFault() ? writeFault()(step) : 0;
}

QString systemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

ReadError readErrorFor(int err, const QString& path)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return QFileInfo(path).absoluteDir().exists() ? ReadError::NotFound
                                                      : ReadError::FolderMissing;
    case EACCES:
    case EPERM:
        return ReadError::Permission;
    case EISDIR:
        return ReadError::IsFolder;
    default:
        return ReadError::Io;
    }
}

WriteError writeErrorFor(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return WriteError::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return WriteError::Permission;
    case ENOENT:
    case ENOTDIR:
        return WriteError::FolderMissing;
    case EISDIR:
        return WriteError::IsFolder;
    default:
        return WriteError::Io;
    }
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) { }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

OpenResult openRegularFile(const QString& path)
{
    OpenResult result;
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) {
        result.error = ReadError::NotFound;
        return result;
    }
    // Refuse devices, FIFOs and sockets before opening them at all: opening
    // some devices has effects, and a socket cannot be opened.
    struct stat pre { };
    if (::stat(native.constData(), &pre) == 0 && !S_ISREG(pre.st_mode)) {
        result.error = S_ISDIR(pre.st_mode) ? ReadError::IsFolder : ReadError::NotRegular;
        return result;
    }
    // O_NONBLOCK: a FIFO swapped in after the check must not wait for a writer.
    Fd fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int err = errno;
        result.error = readErrorFor(err, path);
        result.detail = systemText(err);
        return result;
    }
    struct stat st { };
    if (::fstat(fd.get(), &st) != 0) {
        result.error = ReadError::Io;
        result.detail = systemText(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = S_ISDIR(st.st_mode) ? ReadError::IsFolder : ReadError::NotRegular;
        return result;
    }
    // An ordinary file never blocks; clear the flag anyway for plain reads.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    result.size = st.st_size;
    result.fd = fd.release();
    return result;
}

ReadResult readRegularFile(const QString& path, qint64 maxBytes)
{
    ReadResult result;
    OpenResult opened = openRegularFile(path);
    if (!opened.ok()) {
        result.error = opened.error;
        result.detail = opened.detail;
        return result;
    }
    Fd fd(opened.fd);
    if (opened.size > maxBytes) {
        result.error = ReadError::TooLarge;
        result.limit = maxBytes;
        return result;
    }
    // The file's own size first, then in small pieces whatever it has beyond
    // that (a file that grows meanwhile, or one that reports no size), up to
    // maxBytes + 1 so that too much is still caught, without a buffer twice
    // the file's size.
    QByteArray bytes;
    bytes.resize(qsizetype(opened.size));
    qint64 total = 0;
    char piece[4096];
    while (total <= maxBytes) {
        const bool inSize = total < bytes.size();
        char* into = inSize ? bytes.data() + total : piece;
        const size_t room = inSize ? size_t(bytes.size() - total)
                                   : size_t(std::min<qint64>(qint64(sizeof piece), maxBytes + 1 - total));
        const ssize_t n = ::read(fd.get(), into, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = ReadError::Io;
            result.detail = systemText(errno);
            return result;
        }
        if (n == 0)
            break;
        if (!inSize)
            bytes.append(piece, qsizetype(n));
        total += n;
    }
    if (total > maxBytes) {
        result.error = ReadError::TooLarge;
        result.limit = maxBytes;
        return result;
    }
    bytes.resize(qsizetype(total));
    result.bytes = std::move(bytes);
    return result;
}

bool isRegularFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st { };
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    WriteResult result;
    auto fail = [&result](int err) {
        result.error = writeErrorFor(err);
        result.detail = systemText(err);
        return result;
    };

    QFileInfo info(path);
    // Replace the file a link names, not the link.
    if (info.isSymLink() && info.exists())
        info = QFileInfo(info.canonicalFilePath());
    if (info.isDir())
        return fail(EISDIR);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return fail(ENOENT);

    // The temporary file lives in the same folder, so the rename is atomic.
    QByteArray tmpl = QFile::encodeName(folder + QLatin1Char('/') + QLatin1Char('.')
                                        + info.fileName() + QStringLiteral(".XXXXXX"));
    int err = injected("open");
    Fd fd(err ? -1 : ::mkostemp(tmpl.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return fail(err ? err : errno);
    const QByteArray tmpPath = tmpl;
    auto abandon = [&](int e) {
        ::close(fd.release());
        ::unlink(tmpPath.constData());
        return fail(e);
    };

    // Keep the old file's permission bits, as an editor would.
    struct stat old { };
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd.get(), old.st_mode & 07777);
    else
        ::fchmod(fd.get(), 0666 & ~[] { const mode_t m = ::umask(0); ::umask(m); return m; }());

    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if ((err = injected("write")))
            return abandon(err);
        const ssize_t n = ::write(fd.get(), data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        data += n;
        left -= n;
    }
    if ((err = injected("sync")) || ::fsync(fd.get()) != 0)
        return abandon(err ? err : errno);
    if ((err = injected("close"))) {
        return abandon(err);
    }
    if (::close(fd.release()) != 0) {
        const int e = errno;
        ::unlink(tmpPath.constData());
        return fail(e);
    }
    if ((err = injected("rename")) || ::rename(tmpPath.constData(), target.constData()) != 0) {
        const int e = err ? err : errno;
        ::unlink(tmpPath.constData());
        return fail(e);
    }
    // The rename itself must reach the disk too; the new file is in place
    // already, so a failure here is reported but nothing is undone.
    Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if ((err = injected("syncdir")) || dir.get() < 0 || ::fsync(dir.get()) != 0) {
        const int e = err ? err : errno;
        // Some file systems cannot sync a folder at all; that is no failure.
        if (e != EINVAL)
            return fail(e);
    }
    return result;
}

int classicCode(ReadError error)
{
    switch (error) {
    case ReadError::None:
        return 0;
    case ReadError::NotFound:
        return 53;
    case ReadError::FolderMissing:
        return 76;
    case ReadError::IsFolder:
    case ReadError::Permission:
        return 75;
    case ReadError::NotRegular:
        return 68;
    case ReadError::TooLarge:
        return 7;
    case ReadError::Io:
        break;
    }
    return 57;
}

QString describe(const ReadResult& result)
{
    switch (result.error) {
    case ReadError::None:
        return {};
    case ReadError::NotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case ReadError::FolderMissing:
        return QStringLiteral("フォルダが見つかりません。");
    case ReadError::IsFolder:
        return QStringLiteral("ファイルではなくフォルダです。");
    case ReadError::NotRegular:
        return QStringLiteral("通常のファイルではありません（パイプ、ソケットまたはデバイスです）。");
    case ReadError::TooLarge:
        return QStringLiteral("ファイルが大きすぎます（上限は%1バイトです）。").arg(result.limit);
    case ReadError::Permission:
        return QStringLiteral("ファイルを読む権限がありません。");
    case ReadError::Io:
        break;
    }
    return QStringLiteral("ファイルを読み込めません（%1）。").arg(result.detail);
}

int classicCode(WriteError error)
{
    switch (error) {
    case WriteError::None:
        return 0;
    case WriteError::NoSpace:
        return 61;
    case WriteError::Permission:
    case WriteError::IsFolder:
        return 75;
    case WriteError::FolderMissing:
        return 76;
    case WriteError::Io:
        break;
    }
    return 57;
}

QString describe(const WriteResult& result)
{
    switch (result.error) {
    case WriteError::None:
        return {};
    case WriteError::NoSpace:
        return QStringLiteral("ディスクがいっぱいです。");
    case WriteError::Permission:
        return QStringLiteral("書き込む権限がありません（%1）。").arg(result.detail);
    case WriteError::IsFolder:
        return QStringLiteral("ファイルの場所にフォルダがあります。");
    case WriteError::FolderMissing:
        return QStringLiteral("フォルダが見つかりません。");
    case WriteError::Io:
        break;
    }
    return QStringLiteral("書き込めません（%1）。").arg(result.detail);
}

void setWriteFaultForTesting(WriteFault fault)
{
    writeFault() = std::move(fault);
}

} // namespace FileAccess
