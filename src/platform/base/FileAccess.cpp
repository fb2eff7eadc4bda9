// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/FileAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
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

// The entry of folder whose name equals name but for case, the first in
// byte order (of UTF-8 names, character-code order); "" when none does.
QByteArray entryIgnoringCase(const QByteArray& folder, const QByteArray& name)
{
    DIR* dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return {};
    const QString wanted = QFile::decodeName(name);
    QByteArray found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray candidate(entry->d_name);
        if (QString::compare(QFile::decodeName(candidate), wanted, Qt::CaseInsensitive) == 0
            && (found.isEmpty() || candidate < found))
            found = candidate;
    }
    ::closedir(dir);
    return found;
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

QString findIgnoringCase(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st { };
    if (native.isEmpty() || native.contains('\0') || ::lstat(native.constData(), &st) == 0 || errno != ENOENT)
        return path;
    // Each part that is missing as written is looked for in the folder before it.
    QByteArray at = native.startsWith('/') ? QByteArray("/") : QByteArray();
    for (const QByteArray& part : native.split('/')) {
        if (part.isEmpty())
            continue;
        QByteArray next = joined(at, part);
        if (part != "." && part != ".." && ::lstat(next.constData(), &st) != 0) {
            if (errno != ENOENT)
                return path;
            const QByteArray entry = entryIgnoringCase(at, part);
            if (entry.isEmpty())
                return path;
            next = joined(at, entry);
        }
        at = std::move(next);
    }
    return QFile::decodeName(at);
}

OpenResult openRegularFile(const QString& given)
{
    OpenResult result;
    const QString path = findIgnoringCase(given);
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
    // The file's own size and one byte more first: an ordinary file that
    // gives exactly its size for that has ended, so it is read in one call. Then in small pieces whatever it has beyond that (a
    // file that grows meanwhile, or one that reports no size), up to
    // maxBytes + 1 so that too much is still caught, without a buffer twice
    // the file's size.
    QByteArray bytes;
    bytes.resize(qsizetype(opened.size) + (opened.size > 0 ? 1 : 0));
    qint64 total = 0;
    char piece[4096];
    while (total <= maxBytes) {
        const bool inSize = total < bytes.size();
        char* into = inSize ? bytes.data() + total : piece;
        const size_t room = inSize ? size_t(bytes.size() - total)
                                   : size_t(std::min<qint64>(qint64(sizeof piece), maxBytes + 1 - total));
        const ssize_t n = ::read(fd.get(), into, room);
        if (total == 0 && opened.size > 0 && n == opened.size) {
            total = n;
            break;
        }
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
    const QByteArray native = QFile::encodeName(findIgnoringCase(path));
    struct stat st { };
    return !native.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

WriteResult writeFailure(WriteError error, int err)
{
    WriteResult result;
    result.error = error;
    result.detail = err ? systemText(err) : QString();
    return result;
}

WriteResult writeFailure(int err)
{
    return writeFailure(writeErrorFor(err), err);
}

// Anything but an ordinary file, seen by stat (links followed).
WriteResult notAFile(const struct stat& st)
{
    return writeFailure(S_ISDIR(st.st_mode) ? WriteError::IsFolder : WriteError::NotRegular, 0);
}

// The file a write to path replaces: path itself, or the file its links
// lead to. Fails unless that is absent or an ordinary file.
WriteResult resolveTarget(const QString& path, QByteArray* target)
{
    const QByteArray native = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (native.isEmpty() || path.isEmpty())
        return writeFailure(ENOENT);
    struct stat st { };
    if (::lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return writeFailure(errno);
        *target = native; // a new file; its folder is checked later
        return {};
    }
    if (S_ISLNK(st.st_mode)) {
        // Written through to the file it names, the way editors do; a link
        // to nothing is not followed into creating a file somewhere else.
        if (::stat(native.constData(), &st) != 0)
            return writeFailure(WriteError::BrokenLink, errno);
        char* real = ::realpath(native.constData(), nullptr);
        if (!real)
            return writeFailure(WriteError::BrokenLink, errno);
        *target = QByteArray(real);
        std::free(real);
    } else {
        *target = native;
    }
    return S_ISREG(st.st_mode) ? WriteResult() : notAFile(st);
}

// Just before the rename: the resolved target must still be absent or an
// ordinary file, so a node swapped in meanwhile is not replaced either.
WriteResult recheckTarget(const QByteArray& target)
{
    struct stat st { };
    if (::lstat(target.constData(), &st) != 0)
        return errno == ENOENT ? WriteResult() : writeFailure(errno);
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISLNK(st.st_mode) && ::stat(target.constData(), &st) != 0)
        return writeFailure(WriteError::BrokenLink, errno);
    return S_ISREG(st.st_mode) ? writeFailure(WriteError::NotRegular, 0) : notAFile(st);
}

constexpr char kTempMark[] = ".fd40-";
constexpr int kTempRandom = 6; // the X's of mkostemp
constexpr time_t kStaleSeconds = 60;

bool isTempName(const char* name, size_t len, size_t markLen)
{
    if (len < 1 + 1 + markLen + kTempRandom || name[0] != '.')
        return false;
    for (size_t i = len - kTempRandom; i < len; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Temporary files of ours in folder that a killed writer left: ".LEAF.fd40-"
// and six characters, or ".LEAF." and six of an older version, next to its
// LEAF. A minute old and not locked by a writer still at work.
void removeStaleTemporaries(const QByteArray& folder, const QByteArray& leaf)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        const size_t len = std::strlen(name);
        const size_t markLen = sizeof kTempMark - 1;
        bool ours = isTempName(name, len, markLen)
            && std::memcmp(name + len - kTempRandom - markLen, kTempMark, markLen) == 0;
        if (!ours && isTempName(name, len, 0) && name[len - kTempRandom - 1] == '.') {
            const QByteArray base(name + 1, qsizetype(len - kTempRandom - 2));
            struct stat beside { };
            ours = base == leaf || ::fstatat(dirFd, base.constData(), &beside, AT_SYMLINK_NOFOLLOW) == 0;
        }
        if (!ours)
            continue;
        const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st { };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kStaleSeconds
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat still { };
            // The same file still under that name, not one made since.
            if (::fstatat(dirFd, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && still.st_ino == st.st_ino
                && still.st_dev == st.st_dev)
                ::unlinkat(dirFd, name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

mode_t currentUmask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// An open file for the rest of a set may find the process at its limit of
// open files; the soft limit is raised to the hard one then.
bool raiseOpenFileLimit()
{
    rlimit limit { };
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return false;
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

constexpr char kJournalMark[] = ".fd40-set-";
constexpr char kJournalHead[] = "fd40 file set 1";
// A journal names two paths a file; sets of thousands of files stay far below.
constexpr qint64 kMaxJournalBytes = 16 << 20;

bool isJournalName(const QByteArray& name)
{
    const qsizetype markLen = qsizetype(sizeof kJournalMark - 1);
    return name.size() == markLen + kTempRandom && name.startsWith(kJournalMark)
        && std::all_of(name.cbegin() + markLen, name.cend(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

// Whether tmp is a temporary file of ours beside target: a journal renames
// nothing else, whatever it says.
bool isTemporaryOf(const QByteArray& tmp, const QByteArray& target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = folder + '/' + '.' + target.mid(folder.size() + 1) + kTempMark;
    return tmp.size() == prefix.size() + kTempRandom && tmp.startsWith(prefix) && target.startsWith(folder + '/');
}

int syncFolder(const QByteArray& folder)
{
    Fd dir(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0)
        return errno == EINVAL ? 0 : errno; // some file systems cannot sync a folder at all
    return 0;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

struct JournalText {
    QList<QByteArray> journals; // of every folder of the set
    QList<std::pair<QByteArray, QByteArray>> renames; // temporary, target
    bool complete = false;
};

QByteArray journalBytes(const JournalText& journal)
{
    QByteArray out = QByteArray(kJournalHead) + '\0';
    for (const QByteArray& j : journal.journals)
        out += "J" + QByteArray(1, '\0') + j + '\0';
    for (const auto& [tmp, target] : journal.renames)
        out += "R" + QByteArray(1, '\0') + tmp + '\0' + target + '\0';
    return out + "end" + '\0';
}

JournalText parseJournal(const QByteArray& bytes)
{
    JournalText out;
    const QList<QByteArray> fields = bytes.split('\0');
    if (fields.value(0) != kJournalHead)
        return out;
    for (qsizetype i = 1; i < fields.size();) {
        if (fields[i] == "J" && i + 1 < fields.size()) {
            out.journals << fields[i + 1];
            i += 2;
        } else if (fields[i] == "R" && i + 2 < fields.size()) {
            out.renames.append({ fields[i + 1], fields[i + 2] });
            i += 3;
        } else {
            out.complete = fields[i] == "end";
            break;
        }
    }
    return out;
}

// Makes the renames the journal at path still lists, then removes it and
// the journals of the set's other folders.
void completeJournal(const QByteArray& path)
{
    Fd fd(::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st { };
    struct stat named { };
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxJournalBytes)
        return;
    // Locked: its writer is at work. Gone from the name: another run completed it.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::lstat(path.constData(), &named) != 0
        || named.st_ino != st.st_ino || named.st_dev != st.st_dev)
        return;
    QByteArray bytes(qsizetype(st.st_size), '\0');
    if (::pread(fd.get(), bytes.data(), size_t(bytes.size()), 0) != bytes.size())
        return;
    const JournalText journal = parseJournal(bytes);
    if (!journal.complete) {
        // Cut short while it was written, before any rename: nothing to make.
        if (::time(nullptr) - st.st_mtime > kStaleSeconds)
            ::unlink(path.constData());
        return;
    }
    bool done = true;
    QList<QByteArray> folders;
    for (const auto& [tmp, target] : journal.renames) {
        struct stat left { };
        if (!isTemporaryOf(tmp, target) || ::lstat(tmp.constData(), &left) != 0)
            continue; // renamed already
        if (!recheckTarget(target).ok())
            ::unlink(tmp.constData()); // what stands there now is no file to replace
        else if (::rename(tmp.constData(), target.constData()) != 0)
            done = false;
        if (!folders.contains(folderOf(target)))
            folders << folderOf(target);
    }
    for (const QByteArray& folder : folders)
        done = syncFolder(folder) == 0 && done;
    if (!done)
        return; // the next run tries again
    for (const QByteArray& other : journal.journals)
        if (other != path && isJournalName(other.mid(other.lastIndexOf('/') + 1)))
            ::unlink(other.constData());
    ::unlink(path.constData());
}

} // namespace

void completeInterruptedSets(const QString& folderName)
{
    const QByteArray folder = QFile::encodeName(folderName.isEmpty() ? QStringLiteral(".") : folderName);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    QList<QByteArray> journals;
    while (const dirent* entry = ::readdir(dir))
        if (const QByteArray name(entry->d_name); isJournalName(name))
            journals << joined(folder, name);
    ::closedir(dir);
    for (const QByteArray& journal : journals)
        completeJournal(journal);
}

FileSet::~FileSet()
{
    discard();
}

void FileSet::discard()
{
    for (qsizetype i = renamed_; i < qsizetype(staged_.size()); ++i) {
        Staged& s = staged_[size_t(i)];
        if (s.fd >= 0)
            ::close(s.fd);
        s.fd = -1;
        ::unlink(s.tmp.constData());
        if (!notWrittenPaths_.contains(s.path))
            notWrittenPaths_ << s.path;
    }
    staged_.erase(staged_.begin() + renamed_, staged_.end());
}

// Spoils the set: its temporary files go, and path is named as not written.
void FileSet::fail(const QString& path, const WriteResult& why)
{
    if (error_.ok()) {
        error_ = why;
        failedPath_ = path;
    }
    discard();
    if (!notWrittenPaths_.contains(path))
        notWrittenPaths_ << path;
}

bool FileSet::add(const QString& path, const QByteArray& bytes)
{
    if (!error_.ok()) {
        notWrittenPaths_ << path;
        return false;
    }
    auto failed = [&](const WriteResult& why) {
        fail(path, why);
        return false;
    };
    QByteArray target;
    if (WriteResult r = resolveTarget(path, &target); !r.ok())
        return failed(r);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray leaf = target.mid(slash + 1);
    struct stat folderStat { };
    if (::stat(folder.constData(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        return failed(writeFailure(ENOENT));
    if (!swept_.contains(folder)) {
        // A set a crash cut short first, or its temporaries would go as stale.
        completeInterruptedSets(QFile::decodeName(folder));
        removeStaleTemporaries(folder, leaf);
        swept_ << folder;
    }

    // The temporary file lives in the same folder, so the rename is atomic.
    Staged s;
    s.path = path;
    s.target = target;
    s.folder = folder;
    QByteArray tmpl = folder + '/' + '.' + leaf + kTempMark + QByteArray(kTempRandom, 'X');
    int err = injected("open");
    int fd = err ? -1 : ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0 && !err && errno == EMFILE && raiseOpenFileLimit())
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(writeFailure(err ? err : errno));
    s.fd = fd;
    s.tmp = tmpl;
    // Locked while it is written: no other writer takes it for a stale one.
    ::flock(fd, LOCK_EX | LOCK_NB);
    staged_.push_back(s);

    // Keep the old file's permission bits, as an editor would.
    struct stat old { };
    if (::stat(target.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    else
        ::fchmod(fd, 0666 & ~currentUmask());

    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        if ((err = injected("write")))
            return failed(writeFailure(err));
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(writeFailure(errno));
        }
        data += n;
        left -= n;
    }
    if ((err = injected("sync")) || ::fsync(fd) != 0)
        return failed(writeFailure(err ? err : errno));
    return true;
}

WriteResult FileSet::commit()
{
    if (!error_.ok())
        return error_;
    for (Staged& s : staged_) {
        int err = injected("close");
        const int closed = err ? 0 : ::close(s.fd);
        if (!err)
            s.fd = -1;
        if (err || closed != 0) {
            fail(s.path, writeFailure(err ? err : errno));
            return error_;
        }
    }
    // Every target checked before any is replaced, then once more each just
    // before its own rename.
    for (const Staged& s : staged_) {
        if (WriteResult r = recheckTarget(s.target); !r.ok()) {
            fail(s.path, r);
            return error_;
        }
    }
    // One file is renamed or not; several need the journal.
    if (staged_.size() > 1) {
        if (WriteResult r = writeJournals(); !r.ok()) {
            removeJournals();
            error_ = r;
            discard();
            return error_;
        }
    }
    for (const Staged& s : staged_) {
        int err = injected("rename");
        if (!err) {
            if (WriteResult r = recheckTarget(s.target); !r.ok()) {
                removeJournals();
                fail(s.path, r);
                return error_;
            }
        }
        if (err || ::rename(s.tmp.constData(), s.target.constData()) != 0) {
            removeJournals();
            fail(s.path, writeFailure(err ? err : errno));
            return error_;
        }
        ++renamed_;
    }
    // The renames must reach the disk too; the new files are in place
    // already, so a failure here is reported but nothing is undone.
    for (const QByteArray& folder : folders()) {
        const int err = injected("syncdir");
        if (const int e = err ? err : syncFolder(folder); e != 0 && e != EINVAL && error_.ok()) {
            error_ = writeFailure(e);
            failedPath_ = QFile::decodeName(folder);
        }
    }
    // Left behind on a failure, it would only find its renames made.
    removeJournals();
    return error_;
}

QList<QByteArray> FileSet::folders() const
{
    QList<QByteArray> out;
    for (const Staged& s : staged_)
        if (!out.contains(s.folder))
            out << s.folder;
    return out;
}

WriteResult FileSet::writeJournals()
{
    JournalText text;
    const QList<QByteArray> setFolders = folders();
    auto failed = [this](const QByteArray& folder, int err) {
        failedPath_ = QFile::decodeName(folder);
        return writeFailure(err);
    };
    for (const QByteArray& folder : setFolders) {
        QByteArray name = folder + '/' + kJournalMark + QByteArray(kTempRandom, 'X');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return failed(folder, errno);
        // Locked for as long as this process commits: a run that finds it
        // locked leaves it alone.
        ::flock(fd, LOCK_EX | LOCK_NB);
        journals_.push_back({ name, fd });
        text.journals << name;
    }
    for (const Staged& s : staged_)
        text.renames.append({ s.tmp, s.target });
    const QByteArray bytes = journalBytes(text);
    for (const Journal& j : journals_) {
        const int err = injected("journal");
        if (err || !writeAll(j.fd, bytes) || ::fsync(j.fd) != 0)
            return failed(folderOf(j.path), err ? err : errno);
    }
    for (const QByteArray& folder : setFolders) {
        const int err = injected("journaldir");
        if (const int e = err ? err : syncFolder(folder); e != 0 && e != EINVAL)
            return failed(folder, e);
    }
    return {};
}

void FileSet::removeJournals()
{
    if (journals_.empty())
        return;
    const bool remove = injected("unjournal") == 0;
    for (const Journal& j : journals_) {
        if (remove)
            ::unlink(j.path.constData());
        ::close(j.fd);
    }
    journals_.clear();
}

QStringList FileSet::notWritten() const
{
    QStringList paths = notWrittenPaths_;
    for (qsizetype i = renamed_; i < qsizetype(staged_.size()); ++i)
        paths << staged_[size_t(i)].path;
    return paths;
}

WriteResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    FileSet set;
    set.add(path, bytes);
    return set.commit();
}

WriteResult keepCopy(const QString& source, const QString& copy)
{
    QByteArray target;
    if (WriteResult r = resolveTarget(copy, &target); !r.ok())
        return r;
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? target.left(slash) : QByteArray("/");
    const QByteArray from = QFile::encodeName(source);
    struct stat st { };
    if (from.isEmpty() || ::stat(from.constData(), &st) != 0)
        return writeFailure(from.isEmpty() ? ENOENT : errno);
    if (!S_ISREG(st.st_mode))
        return notAFile(st);
    // A name of ours for the link, so that a kill here leaves a stale
    // temporary that the next write removes, never a half-kept copy.
    for (int attempt = 0; attempt < 16; ++attempt) {
        QByteArray tmpl = folder + '/' + '.' + target.mid(slash + 1) + kTempMark + QByteArray(kTempRandom, 'X');
        const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd < 0)
            break;
        ::close(fd);
        ::unlink(tmpl.constData());
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, tmpl.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue; // the name was taken meanwhile
            break; // no links here (or across folders): copy the bytes
        }
        if (WriteResult r = recheckTarget(target); !r.ok()) {
            ::unlink(tmpl.constData());
            return r;
        }
        if (::rename(tmpl.constData(), target.constData()) != 0) {
            const int err = errno;
            ::unlink(tmpl.constData());
            return writeFailure(err);
        }
        return {};
    }
    const ReadResult read = readRegularFile(source, qint64(64) << 20);
    if (!read.ok()) {
        WriteResult r;
        r.error = WriteError::Io;
        r.detail = describe(read);
        return r;
    }
    return writeFileAtomically(QFile::decodeName(target), read.bytes);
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
    case WriteError::BrokenLink:
        return 75;
    case WriteError::NotRegular:
        return 68;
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
    case WriteError::NotRegular:
        return QStringLiteral("ファイルの場所に通常のファイルではないもの（パイプ、ソケットまたはデバイス）があります。");
    case WriteError::BrokenLink:
        return QStringLiteral("リンクの先にファイルがありません（%1）。").arg(result.detail);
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

FileLock::FileLock(QByteArray path, int fd)
    : path_(std::move(path))
    , fd_(fd)
{
}

FileLock::~FileLock()
{
    // Removed while still held, so that no one takes the name being removed.
    ::unlink(path_.constData());
    ::close(fd_);
}

std::unique_ptr<FileLock> FileLock::take(const QString& path, Outcome& outcome)
{
    const QByteArray name = QFile::encodeName(path);
    // A holder that gives up removes the file: a lock taken on the name
    // just removed is taken again on the new file.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            outcome = Outcome::Failed;
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            outcome = why == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Failed;
            return nullptr;
        }
        struct stat held { };
        struct stat named { };
        if (::fstat(fd, &held) != 0 || ::stat(name.constData(), &named) != 0 || held.st_ino != named.st_ino
            || held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        // Who holds it, as the toolkit's lock files say it.
        const QByteArray who = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
            + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
            + '\n';
        const bool described
            = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, who.constData(), size_t(who.size()), 0) == who.size();
        Q_UNUSED(described) // the lock holds without it
        outcome = Outcome::Held;
        return std::unique_ptr<FileLock>(new FileLock(name, fd));
    }
    outcome = Outcome::Failed;
    return nullptr;
}

} // namespace FileAccess
