// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HostileFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace HostileFiles {

// Makes the awkward things that file readers are tested on, and the surroundings for such tests: a
// process without root rights and a very small file system. make and makeDeviceNode turn a failed
// system call into false plus a text built from errno. runAsNobody and SmallTmpfs depend on root,
// and report its absence through their result or why() so that a test can tell this from a real
// failure.
const std::vector<Case>& all()
{
    static const std::vector<Case> cases = {
        { Kind::Fifo, "Fifo" },
        { Kind::Socket, "Socket" },
        { Kind::DevZeroLink, "DevZeroLink" },
        { Kind::Folder, "Folder" },
        { Kind::Sparse10G, "Sparse10G" },
    };
    return cases;
}

bool make(Kind kind, const QString& path, std::string* why)
{
    const QByteArray p = QFile::encodeName(path);
    // Reads errno, so no other call may come between the failure and this one. It returns false,
    // which lets the cases below chain it with ||.
    auto failed = [&](const char* what) {
        if (why)
            *why = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(p.constData(), 0644) == 0 || failed("mkfifo");
    case Kind::Socket: {
        sockaddr_un addr { };
        addr.sun_family = AF_UNIX;
        // The >= keeps one byte for the closing zero. With the 108 bytes Linux gives sun_path, a
        // path of 107 bytes fits and one of 108 is refused.
        if (size_t(p.size()) >= sizeof addr.sun_path) {
            errno = ENAMETOOLONG;
            return failed("socket path");
        }
        std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return failed("socket");
        const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        // close may change errno, so the value from bind is put back before failed reads it.
        const int err = errno;
        ::close(fd); // the socket file stays
        errno = err;
        return ok || failed("bind");
    }
    case Kind::DevZeroLink:
        return ::symlink("/dev/zero", p.constData()) == 0 || failed("symlink");
    case Kind::Folder:
        return ::mkdir(p.constData(), 0755) == 0 || failed("mkdir");
    case Kind::Sparse10G: {
        const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return failed("open");
        // Growing a file with ftruncate writes no data, so the 10 GiB are length only. The cast
        // comes first because 10 * 1024^3 = 10737418240 does not fit in 32 bits.
        const bool ok = ::ftruncate(fd, off_t(10) * 1024 * 1024 * 1024) == 0;
        const int err = errno;
        ::close(fd);
        errno = err;
        return ok || failed("ftruncate");
    }
    }
    return false;
}

bool makeDeviceNode(const QString& path, std::string* why)
{
    if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        return true;
    if (why)
        *why = std::string("mknod (needs root): ") + std::strerror(errno);
    return false;
}

int runAsNobody(const std::function<bool()>& fn)
{
    if (::geteuid() != 0)
        return -1;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return -1;
    // Copied out because getpwnam returns a pointer to storage that a later lookup may overwrite.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // Groups and gid go before the uid: once setuid has given up root, the process may no
        // longer change them. Exit code 3 is kept for a failure here, and _exit skips the exit
        // handlers and buffered output copied from the parent.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(3);
        ::_exit(fn() ? 0 : 1);
    }
    int status = 0;
    // A child ended by a signal gives 2, which keeps a crash in fn apart from fn returning false,
    // which gives 1.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 2;
    return WEXITSTATUS(status) == 3 ? -1 : WEXITSTATUS(status);
}

SmallTmpfs::SmallTmpfs()
{
    char tmpl[] = "/tmp/fd40-tmpfs-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        why_ = std::string("mkdtemp: ") + std::strerror(errno);
        return;
    }
    // Set before the checks that can fail, so that the destructor removes the folder even when
    // nothing was mounted.
    dir_ = tmpl;
    if (::geteuid() != 0) {
        why_ = "mounting a tmpfs needs root";
        return;
    }
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
        why_ = std::string("mount tmpfs: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs()
{
    // MNT_DETACH takes the mount out of the tree even while files on it are open. This has to come
    // before rmdir, which cannot remove a mount point.
    if (mounted_)
        ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty())
        ::rmdir(dir_.c_str());
}

QString SmallTmpfs::path(const QString& leaf) const
{
    return QFile::decodeName(QByteArray::fromStdString(dir_)) + QLatin1Char('/') + leaf;
}

bool SmallTmpfs::fill()
{
    const std::string filler = dir_ + "/filler";
    // Call this only when mounted() is true. Otherwise dir_ is a plain folder under /tmp, and the
    // loop would fill that disk.
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return false;
    // The write size goes 512, 256, 128 and so on to 1, moving on when a write fails or comes up
    // short. Halving 1 gives 0, which ends the loop.
    char block[512] = { };
    // Down to single bytes, so not even the tail of a block is left free.
    for (size_t chunk = sizeof block; chunk > 0; chunk /= 2)
        while (::write(fd, block, chunk) == ssize_t(chunk)) { }
    ::fsync(fd);
    ::close(fd);
    return errno == ENOSPC;
}

} // namespace HostileFiles
