// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/FileAccess.h"
#include "support/CrashedFileSet.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Runs FileAccess against real files in temporary folders: bounded reads, atomic replacement, sets
// of files renamed together, lookup whatever the case, kept copies and lock files. A typical test
// puts known bytes in place, makes one call, then compares the error, the bytes on disk and the
// folder listing, so a left-over temporary fails it as surely as wrong contents. Failures inside a
// write come from a hook that is asked at named steps and stays installed until FaultGuard clears
// it. Tests that need root, a mount or a special node skip when the system refuses one.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT macros leave through a bare return. A failure here ends put()
// alone: the calling test is marked failed but runs on. Opening with WriteOnly cuts an existing
// file to nothing first.
void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Everything in the folder besides the named files: left-over temporaries.
QStringList strays(const QString& folder, const QStringList& expected)
{
    // Hidden is needed because the temporaries start with a dot, and System because FIFOs,
    // sockets, devices and dangling links are not listed without it.
    QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : expected)
        all.removeAll(e);
    return all;
}

// Clears the write fault on every way out of a test, a failed ASSERT included. Some hooks capture
// the test's locals by reference, so one left installed would be called by a later write with
// those locals gone.
struct FaultGuard {
    ~FaultGuard() { FileAccess::setWriteFaultForTesting({}); }
};

} // namespace

TEST(FileAccessRead, ReadsOrdinaryFilesWithinTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    put(path, QByteArray("12345678"));
    // The limit is inclusive: 8 bytes pass a limit of 8, and the same file is TooLarge at 7.
    EXPECT_EQ(FileAccess::readRegularFile(path, 8).bytes, QByteArray("12345678"));
    const FileAccess::ReadResult big = FileAccess::readRegularFile(path, 7);
    EXPECT_EQ(big.error, FileAccess::ReadError::TooLarge);
    EXPECT_EQ(FileAccess::classicCode(big.error), 7);
    // The file has 8 bytes, so the 7 in the message is the limit that was asked for, not the size
    // found.
    EXPECT_TRUE(FileAccess::describe(big).contains(QStringLiteral("7バイト")));

    put(dir.filePath(QStringLiteral("empty")), {});
    const FileAccess::ReadResult empty = FileAccess::readRegularFile(dir.filePath(QStringLiteral("empty")), 8);
    // An empty file is a success with no bytes. A caller has to ask ok() and cannot take empty
    // bytes for a failure.
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.isEmpty());

    // A link to an ordinary file is read through.
    ASSERT_TRUE(QFile::link(path, dir.filePath(QStringLiteral("link"))));
    EXPECT_EQ(FileAccess::readRegularFile(dir.filePath(QStringLiteral("link")), 8).bytes, QByteArray("12345678"));
}

TEST(FileAccessRead, NamesWhatIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), dir.filePath(QStringLiteral("dangling"))));
    // A missing file and a missing folder on the way to it are told apart, 53 against 76. A link
    // whose target is gone and an empty path both count as a missing file.
    struct Case {
        QString path;
        FileAccess::ReadError error;
        int code;
    } cases[] = {
        { dir.filePath(QStringLiteral("none.hy3")), FileAccess::ReadError::NotFound, 53 },
        { dir.filePath(QStringLiteral("dangling")), FileAccess::ReadError::NotFound, 53 },
        { dir.filePath(QStringLiteral("no/such/folder/x.hy3")), FileAccess::ReadError::FolderMissing, 76 },
        { QString(), FileAccess::ReadError::NotFound, 53 },
    };
    for (const Case& c : cases) {
        const FileAccess::ReadResult r = FileAccess::readRegularFile(c.path, 100);
        EXPECT_EQ(r.error, c.error) << c.path.toStdString();
        EXPECT_EQ(FileAccess::classicCode(r.error), c.code) << c.path.toStdString();
    }
}

class FileAccessHostile : public ::testing::TestWithParam<HostileFiles::Case> { };

// Each of these is refused at once: a FIFO without a writer would block the
// open, /dev/zero would fill memory, a sparse file claims 10 GB.
TEST_P(FileAccessHostile, IsRefusedWithoutBlockingOrReading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1011.hy3"));
    std::string why;
    if (!HostileFiles::make(GetParam().kind, path, &why))
        GTEST_SKIP() << why;
    // The limit is 1,048,576 bytes, far below the 10 GB the sparse file claims, so that file has
    // to fail on its size while the others fail on their type.
    const FileAccess::ReadResult r = FileAccess::readRegularFile(path, 1 << 20);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.bytes.isEmpty());
    const FileAccess::ReadError expected = GetParam().kind == HostileFiles::Kind::Folder
        ? FileAccess::ReadError::IsFolder
        : GetParam().kind == HostileFiles::Kind::Sparse10G ? FileAccess::ReadError::TooLarge
                                                           : FileAccess::ReadError::NotRegular;
    EXPECT_EQ(r.error, expected);
    EXPECT_FALSE(FileAccess::describe(r).isEmpty());
    // Being regular is a matter of type alone: the sparse file is too large to read here and is
    // still an ordinary file.
    EXPECT_EQ(FileAccess::isRegularFile(path), GetParam().kind == HostileFiles::Kind::Sparse10G);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileAccessHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileAccessRead, PermissionDeniedAlsoWhenRunAsRoot)
{
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString path = dir.filePath(QStringLiteral("secret"));
    put(path, QByteArray("x"));
    // Mode 0 does not stop root, so the read below is made as nobody. The folder was opened to
    // 0755 first because QTemporaryDir makes it for its owner only, and nobody would then be
    // stopped at the folder and not at the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const int status = HostileFiles::runAsNobody([&] {
        return FileAccess::readRegularFile(path, 10).error == FileAccess::ReadError::Permission;
    });
    // A negative status means the switch to nobody could not be made, so nothing was tested; 0
    // stands for a body that returned true.
    if (status < 0)
        GTEST_SKIP() << "needs root to drop to nobody";
    EXPECT_EQ(status, 0);
}

TEST(FileAccessWrite, ReplacesTheFileAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FD40.in4"));
    put(path, QByteArray("old"));
    // 0640 is neither the 0600 mkstemp gives a file nor the 0644 of a common umask, so finding it
    // again after the write shows that the mode was carried over from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(FileAccess::writeFileAtomically(path, QByteArray("new contents")).ok());
    EXPECT_EQ(contents(path), QByteArray("new contents"));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits and keeps the permissions together with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the old file's permissions are kept";
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("FD40.in4") }), QStringList());

    // A new file, an empty one, and one written through a link.
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(FileAccess::writeFileAtomically(fresh, {}).ok());
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_EQ(QFile(fresh).size(), 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(FileAccess::writeFileAtomically(link, QByteArray("via link")).ok());
    // The file the link names is replaced, not the link. A rename onto the link's own name would
    // leave an ordinary file there and the old bytes in the target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(path), QByteArray("via link"));
}

TEST(FileAccessWrite, RefusesWhatItCannotReplace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(FileAccess::writeFileAtomically(dir.filePath(QStringLiteral("folder")), "x").error,
        FileAccess::WriteError::IsFolder);
    EXPECT_EQ(FileAccess::writeFileAtomically(dir.filePath(QStringLiteral("no/such/x")), "x").error,
        FileAccess::WriteError::FolderMissing);
    EXPECT_EQ(FileAccess::classicCode(FileAccess::WriteError::FolderMissing), 76);
}

// One injected failure: the step name the writer hands to the hook, the errno that step is to fail
// with, and the error the caller must then see.
struct FaultCase {
    const char* step;
    int err;
    FileAccess::WriteError error;
};

class FileAccessFault : public ::testing::TestWithParam<FaultCase> { };

// A fault at any step before the rename keeps the old file byte for byte and
// removes the temporary file.
TEST_P(FileAccessFault, KeepsTheOldFileWhole)
{
    FaultGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1011.hy3"));
    // The length is given because the second byte is NUL: 2 bytes, the 9 of "old bytes" and the
    // final FF make 12. Without it the array would end after the first byte.
    const QByteArray old("\x02\x00old bytes\xFF", 12);
    put(path, old);
    const std::string step = GetParam().step;
    // The hook is asked at each named step; a nonzero answer makes that step fail with this errno,
    // and 0 lets it go ahead.
    FileAccess::setWriteFaultForTesting([&](const char* s) { return step == s ? GetParam().err : 0; });
    const FileAccess::WriteResult r = FileAccess::writeFileAtomically(path, QByteArray(100000, 'n'));
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_FALSE(FileAccess::describe(r).isEmpty());
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("1011.hy3") }), QStringList());
}

// A full disk and a spent quota both become NoSpace, and a read-only file system counts as
// Permission. The index in the name keeps the two "write" cases apart, as write_1 and write_2,
// since gtest needs unique names.
INSTANTIATE_TEST_SUITE_P(Steps, FileAccessFault,
    ::testing::Values(FaultCase { "open", EACCES, FileAccess::WriteError::Permission },
        FaultCase { "write", ENOSPC, FileAccess::WriteError::NoSpace },
        FaultCase { "write", EDQUOT, FileAccess::WriteError::NoSpace },
        FaultCase { "sync", EIO, FileAccess::WriteError::Io },
        FaultCase { "close", EIO, FileAccess::WriteError::Io },
        FaultCase { "rename", EROFS, FileAccess::WriteError::Permission }),
    [](const auto& info) { return std::string(info.param.step) + "_" + std::to_string(info.index); });

TEST(FileAccessWrite, AFolderSyncFailureIsReportedAfterTheRename)
{
    FaultGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x"));
    put(path, "old");
    FileAccess::setWriteFaultForTesting([](const char* s) { return std::strcmp(s, "syncdir") == 0 ? EIO : 0; });
    // The folder is synced after the rename, so here an error comes back although the new bytes
    // are already in place. Io alone therefore does not tell a caller that the old file is still
    // there.
    EXPECT_EQ(FileAccess::writeFileAtomically(path, "new").error, FileAccess::WriteError::Io);
    EXPECT_EQ(contents(path), QByteArray("new"));
    // A file system that cannot sync folders at all is no failure.
    FileAccess::setWriteFaultForTesting([](const char* s) { return std::strcmp(s, "syncdir") == 0 ? EINVAL : 0; });
    EXPECT_TRUE(FileAccess::writeFileAtomically(path, "newer").ok());
}

TEST(FileAccessWrite, AFullDiskKeepsTheOldFile)
{
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    const QString path = fs.path(QStringLiteral("FD40.in4"));
    const QByteArray old(822, 's');
    put(path, old);
    // The disk is filled only once the old file is on it, so it is the new data that finds no
    // room.
    ASSERT_TRUE(fs.fill());
    const FileAccess::WriteResult r = FileAccess::writeFileAtomically(path, QByteArray(900, 'n'));
    EXPECT_EQ(r.error, FileAccess::WriteError::NoSpace);
    EXPECT_EQ(FileAccess::classicCode(r.error), 61);
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(strays(fs.path({}), { QStringLiteral("FD40.in4"), QStringLiteral("filler") }), QStringList());
}

TEST(FileAccessWrite, APermissionDeniedFolderAlsoWhenRunAsRoot)
{
    QTemporaryDir dir;
    // With 0755 nobody can enter the folder but cannot create or rename anything in it. Replacing
    // a file by rename needs that right on the folder, whatever the mode of the file itself.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString path = dir.filePath(QStringLiteral("x"));
    put(path, "old");
    const int status = HostileFiles::runAsNobody([&] {
        return FileAccess::writeFileAtomically(path, "new").error == FileAccess::WriteError::Permission;
    });
    if (status < 0)
        GTEST_SKIP() << "needs root to drop to nobody";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contents(path), QByteArray("old"));
}

namespace {

enum class Node { CharDevice, BlockDevice, Fifo, Socket, Folder, LinkToDevice, LinkToFifo, Dangling, Loop };

// What is put at the path, the name the test case gets, and the error a write to it must give.
struct NodeCase {
    Node node;
    const char* name;
    FileAccess::WriteError error;
};

// Puts a node of this kind at path; false with the reason when the system
// refuses (device nodes need root).
bool makeNode(Node node, const QString& path, std::string* why)
{
    const QByteArray p = QFile::encodeName(path);
    // The second name used by the link kinds: it holds the device or FIFO the link leads to, stays
    // absent for Dangling, and is the other link for Loop.
    const QByteArray beside = QFile::encodeName(path + QStringLiteral(".node"));
    // It gives false each time, so "call == 0 || failed(...)" reads as success, or else the reason
    // noted. It has to run directly after the failing call, while errno is still that call's.
    auto failed = [&](const char* what) {
        *why = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    switch (node) {
    case Node::CharDevice:
        return HostileFiles::makeDeviceNode(path, why);
    case Node::BlockDevice: // a loop device's numbers; never opened
        return ::mknod(p.constData(), S_IFBLK | 0600, makedev(7, 200)) == 0 || failed("mknod (needs root)");
    case Node::Fifo:
        return HostileFiles::make(HostileFiles::Kind::Fifo, path, why);
    case Node::Socket:
        return HostileFiles::make(HostileFiles::Kind::Socket, path, why);
    case Node::Folder:
        return HostileFiles::make(HostileFiles::Kind::Folder, path, why);
    case Node::LinkToDevice:
        // The device is made before the link. If the system refuses it, the && stops here with
        // makeDeviceNode's reason, and no link is left pointing at nothing.
        return HostileFiles::makeDeviceNode(path + QStringLiteral(".node"), why)
            && (::symlink(beside.constData(), p.constData()) == 0 || failed("symlink"));
    case Node::LinkToFifo:
        return (::mkfifo(beside.constData(), 0644) == 0 || failed("mkfifo"))
            && (::symlink(beside.constData(), p.constData()) == 0 || failed("symlink"));
    case Node::Dangling:
        return ::symlink(beside.constData(), p.constData()) == 0 || failed("symlink");
    // FD40.in4 leads to FD40.in4.node and that leads back, so following either link never reaches
    // a file.
    case Node::Loop: // two links naming each other
        return (::symlink(beside.constData(), p.constData()) == 0 || failed("symlink"))
            && (::symlink(p.constData(), beside.constData()) == 0 || failed("symlink"));
    }
    return false;
}

// What stands at path: its lstat type and, for a link, where it leads.
std::string describeNode(const QString& path)
{
    // lstat looks at the link itself; stat would describe the node behind it and miss a link that
    // had been replaced. The text joins type, device number and link target: a FIFO starts with
    // 4096, an ordinary file with 32768, so a replaced node changes it.
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "absent";
    return std::to_string(st.st_mode & S_IFMT) + "/" + std::to_string(st.st_rdev) + "/"
        + QFileInfo(path).symLinkTarget().toStdString();
}

// A link is judged by where it leads: to a device or FIFO it is NotRegular, to nothing or round in
// a circle it is BrokenLink. Reading through a dangling link gives NotFound instead.
const NodeCase kNodes[] = {
    { Node::CharDevice, "CharDevice", FileAccess::WriteError::NotRegular },
    { Node::BlockDevice, "BlockDevice", FileAccess::WriteError::NotRegular },
    { Node::Fifo, "Fifo", FileAccess::WriteError::NotRegular },
    { Node::Socket, "Socket", FileAccess::WriteError::NotRegular },
    { Node::Folder, "Folder", FileAccess::WriteError::IsFolder },
    { Node::LinkToDevice, "LinkToDevice", FileAccess::WriteError::NotRegular },
    { Node::LinkToFifo, "LinkToFifo", FileAccess::WriteError::NotRegular },
    { Node::Dangling, "Dangling", FileAccess::WriteError::BrokenLink },
    { Node::Loop, "Loop", FileAccess::WriteError::BrokenLink },
};

} // namespace

class FileAccessWriteNode : public ::testing::TestWithParam<NodeCase> { };

// Nothing but an ordinary file is ever replaced: the node (and the node a
// link names) is still there, untouched, and no temporary file is left.
TEST_P(FileAccessWriteNode, IsRefusedAndLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FD40.in4"));
    std::string why;
    if (!makeNode(GetParam().node, path, &why))
        GTEST_SKIP() << why;
    const std::string before = describeNode(path);
    // The neighbour is described too. For Dangling it is "absent" before and must be so after,
    // which shows the write did not create the file the link names.
    const std::string beforeBeside = describeNode(path + QStringLiteral(".node"));
    const FileAccess::WriteResult r = FileAccess::writeFileAtomically(path, QByteArray(488, 's'));
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_NE(FileAccess::classicCode(r.error), 0);
    EXPECT_FALSE(FileAccess::describe(r).isEmpty());
    EXPECT_EQ(describeNode(path), before);
    EXPECT_EQ(describeNode(path + QStringLiteral(".node")), beforeBeside);
    // Both names are passed for every kind; one that does not exist is simply not found in the
    // list to remove.
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("FD40.in4"), QStringLiteral("FD40.in4.node") }), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Nodes, FileAccessWriteNode, ::testing::ValuesIn(kNodes),
    [](const auto& info) { return std::string(info.param.name); });

// A node swapped in for the file between the first check and the rename is
// not replaced either, in a single write or in a set.
TEST(FileAccessWrite, ANodeSwappedInMeanwhileIsNotReplaced)
{
    FaultGuard guard;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1011tp.csv"));
    put(path, "old");
    // The hook serves as a moment in time, not as a fault: at "rename" it swaps the file for a
    // FIFO and returns 0 so that the writer goes on. NotRegular can then only come from a look at
    // the path made after this point. The isFile() test keeps the swap from being done twice.
    FileAccess::setWriteFaultForTesting([&](const char* s) {
        if (std::strcmp(s, "rename") == 0 && QFileInfo(path).isFile()) {
            QFile::remove(path);
            std::string why;
            EXPECT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, path, &why)) << why;
        }
        return 0;
    });
    EXPECT_EQ(FileAccess::writeFileAtomically(path, "new").error, FileAccess::WriteError::NotRegular);
    EXPECT_FALSE(QFileInfo(path).isFile());
    EXPECT_FALSE(FileAccess::isRegularFile(path));
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("1011tp.csv") }), QStringList());
}

TEST(FileAccessWrite, StaleTemporariesOfAKilledWriteAreRemovedByTheNext)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FD40.in4"));
    put(path, "old");
    // Sets both times back by the given seconds. The files below get 120, twice the minute a
    // temporary must reach before it counts as abandoned.
    auto age = [](const QString& p, int seconds) {
        const timespec then[2] = { { ::time(nullptr) - seconds, 0 }, { ::time(nullptr) - seconds, 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), then, AT_SYMLINK_NOFOLLOW), 0);
    };
    // Named after 1011.hy3 while the write below is to FD40.in4: one write clears the abandoned
    // temporaries of other files in its folder as well.
    const QString stale = dir.filePath(QStringLiteral(".1011.hy3.fd40-a1B2c3"));
    // This form carries no fd40 mark and is taken for ours only because FD40.in4 stands beside it.
    // The name ending in the same letters below has no such neighbour and must stay.
    const QString legacy = dir.filePath(QStringLiteral(".FD40.in4.Qx81Zt")); // the older naming
    const QString fresh = dir.filePath(QStringLiteral(".1012.hy3.fd40-z9Y8x7"));
    const QString locked = dir.filePath(QStringLiteral(".1013.hy3.fd40-LoCk3d"));
    const QString foreign = dir.filePath(QStringLiteral(".notes.txt.swp123")); // not ours
    const QString orphanLike = dir.filePath(QStringLiteral(".other.Qx81Zt")); // no "other" beside it
    for (const QString& p : { stale, legacy, fresh, locked, foreign, orphanLike })
        put(p, "partial");
    // The fresh file is left out, so it keeps the time of its making; the locked one is aged, so
    // that only its lock can save it.
    for (const QString& p : { stale, legacy, locked, foreign, orphanLike })
        age(p, 120);
    // flock belongs to the open file, not to the process, so this descriptor shuts out the
    // writer's own open even within one process. It has to stay open until the write below has
    // returned.
    const int holder = ::open(QFile::encodeName(locked).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0); // a writer still at work

    ASSERT_TRUE(FileAccess::writeFileAtomically(path, "new").ok());
    ::close(holder);
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_TRUE(QFile::exists(fresh)) << "younger than a minute";
    EXPECT_TRUE(QFile::exists(locked)) << "locked by its writer";
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_TRUE(QFile::exists(orphanLike));
    EXPECT_EQ(contents(path), QByteArray("new"));
}

TEST(FileSet, RenamesAllOrNothing)
{
    QTemporaryDir dir;
    const QString fare = dir.filePath(QStringLiteral("24.hy3"));
    const QString script = dir.filePath(QStringLiteral("24tp.csv"));
    put(fare, "old fare");
    put(script, "old script");
    {
        // The block ends the set's life before the files are compared, so anything its destructor
        // does is covered by the checks as well.
        FileAccess::FileSet set;
        EXPECT_TRUE(set.add(fare, "new fare"));
        EXPECT_TRUE(set.add(script, "new script"));
        EXPECT_TRUE(set.commit().ok());
        EXPECT_TRUE(set.notWritten().isEmpty());
    }
    EXPECT_EQ(contents(fare), QByteArray("new fare"));
    EXPECT_EQ(contents(script), QByteArray("new script"));

    // A folder where the third file goes: the first two stay old, and every
    // file is named as not written.
    const QString third = dir.filePath(QStringLiteral("25.hy3"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("25.hy3")));
    {
        FileAccess::FileSet set;
        EXPECT_TRUE(set.add(fare, "newer fare"));
        EXPECT_TRUE(set.add(script, "newer script"));
        EXPECT_FALSE(set.add(third, "x"));
        // Nothing is wrong with this path; it is refused because the add before it failed. It
        // still appears in notWritten(), which keeps the order of the add() calls, while
        // failedPath() names the file that spoiled the set.
        EXPECT_FALSE(set.add(dir.filePath(QStringLiteral("25tp.csv")), "y")) << "a spoiled set takes nothing";
        EXPECT_EQ(set.commit().error, FileAccess::WriteError::IsFolder);
        EXPECT_EQ(set.failedPath(), third);
        EXPECT_EQ(set.notWritten(),
            QStringList({ fare, script, third, dir.filePath(QStringLiteral("25tp.csv")) }));
    }
    EXPECT_EQ(contents(fare), QByteArray("new fare"));
    EXPECT_EQ(contents(script), QByteArray("new script"));
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("24.hy3"), QStringLiteral("24tp.csv"), QStringLiteral("25.hy3") }),
        QStringList());

    // A set dropped without commit leaves nothing either.
    {
        // There is no commit(), so leaving the block must take away whatever add() put into the
        // folder.
        FileAccess::FileSet set;
        EXPECT_TRUE(set.add(fare, "dropped"));
    }
    EXPECT_EQ(contents(fare), QByteArray("new fare"));
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("24.hy3"), QStringLiteral("24tp.csv"), QStringLiteral("25.hy3") }),
        QStringList());
}

// A full disk while the second file is written changes neither old file.
TEST(FileSet, AFullDiskKeepsBothOldFiles)
{
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    const QString fare = fs.path(QStringLiteral("24.hy3"));
    const QString script = fs.path(QStringLiteral("24tp.csv"));
    const QByteArray oldFare(1200, 'f'), oldScript(700, 's');
    put(fare, oldFare);
    put(script, oldScript);
    ASSERT_TRUE(fs.fill());
    FileAccess::FileSet set;
    // The answers of add() are not checked, because the test does not fix where the space runs
    // out. What counts is that commit() reports it and that both files are named as not written.
    set.add(fare, QByteArray(1200, 'F'));
    set.add(script, QByteArray(200000, 'S'));
    EXPECT_EQ(set.commit().error, FileAccess::WriteError::NoSpace);
    EXPECT_EQ(set.notWritten(), QStringList({ fare, script }));
    EXPECT_EQ(contents(fare), oldFare);
    EXPECT_EQ(contents(script), oldScript);
    EXPECT_EQ(strays(fs.path({}), { QStringLiteral("24.hy3"), QStringLiteral("24tp.csv"), QStringLiteral("filler") }),
        QStringList());
}

// A crash before any step of a set over two folders, then the next run in
// one of them: every file wholly old, or every file wholly new.
TEST(FileSet, ACrashAtAnyStepLeavesTheOldOrTheNewSetAfterTheNextRun)
{
    // There is no fixed number of steps: k grows until the writer gets through without dying. That
    // last round is checked like the others before the loop ends.
    int k = 1;
    for (;; ++k) {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("fare"));
        QDir(dir.path()).mkdir(QStringLiteral("broadcast"));
        const QStringList paths { dir.filePath(QStringLiteral("fare/1.hy3")), dir.filePath(QStringLiteral("fare/2.hy3")),
            dir.filePath(QStringLiteral("broadcast/1tp.csv")), dir.filePath(QStringLiteral("broadcast/2tp.csv")) };
        QList<QByteArray> before, after;
        std::vector<std::pair<QString, QByteArray>> files;
        for (const QString& p : paths) {
            // Only broadcast/2tp.csv is new. Its old state is that it does not exist, which
            // contents() reports as "<unreadable>", so that marker stands in the list of old
            // contents.
            const bool isNew = p.endsWith(QStringLiteral("2tp.csv")); // not there before
            if (!isNew)
                put(p, "old " + p.toUtf8());
            before << (isNew ? QByteArray("<unreadable>") : "old " + p.toUtf8());
            after << "new " + p.toUtf8();
            files.emplace_back(p, after.back());
        }
        // Recovery after the crash goes by the parity of k: an odd k is followed by a write into
        // fare, an even one by a look at broadcast. The set spans both folders, so work begun from
        // one must also settle the files in the other.
        const bool died = CrashedFileSet::writeAndDie(files, k);
        // The next run: a write into one folder, or FD40's look at the other.
        if (k % 2)
            ASSERT_TRUE(FileAccess::writeFileAtomically(dir.filePath(QStringLiteral("fare/9.hy3")), "x").ok());
        else
            FileAccess::completeInterruptedSets(dir.filePath(QStringLiteral("broadcast")));
        QList<QByteArray> now;
        for (const QString& p : paths)
            now << contents(p);
        // The lists are compared whole. Two files new and two old is a failure, even though each
        // file by itself holds valid bytes.
        EXPECT_TRUE(now == before || now == after) << "crash before step " << k << ": "
                                                    << QByteArray(now.join(" | ")).toStdString();
        if (!died)
            break;
    }
    // Leaving the loop at k means k - 1 crashes, so at least 19. The floor catches a writer that
    // stops reporting its steps, which would end the loop early with every check passed.
    EXPECT_GE(k, 20) << "every step of the writer was crashed at";
}

// A journal whose writer is at work is left to it; one that names files
// beside nothing of ours renames nothing.
TEST(FileSet, TheNextRunLeavesALiveWriterAndForeignFilesAlone)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.hy3")), b = dir.filePath(QStringLiteral("b.hy3"));
    put(a, "old a");
    put(b, "old b");
    // The writer dies at its second rename, when a has been replaced, b has not, and the journal
    // is still in the folder.
    ASSERT_TRUE(CrashedFileSet::writeAndDie({ { a, "new a" }, { b, "new b" } }, 2, "rename"));
    const QStringList journals = QDir(dir.path()).entryList({ QStringLiteral(".fd40-set-*") }, QDir::Hidden | QDir::Files);
    ASSERT_EQ(journals.size(), 1);
    const QString journal = dir.filePath(journals[0]);
    {
        const int holder = ::open(QFile::encodeName(journal).constData(), O_RDONLY);
        // This lock plays the writer at work. It conflicts with the lock tried by
        // completeInterruptedSets() because that comes from another open of the same file.
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        FileAccess::completeInterruptedSets(dir.path());
        EXPECT_EQ(contents(b), QByteArray("old b")) << "completed under its live writer";
        ::close(holder);
    }
    // With the lock gone, the same call finishes the set forward: b becomes new and a is not put
    // back. The journal goes too, as the empty list of strays shows.
    FileAccess::completeInterruptedSets(dir.path());
    EXPECT_EQ(contents(a), QByteArray("new a"));
    EXPECT_EQ(contents(b), QByteArray("new b"));
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("a.hy3"), QStringLiteral("b.hy3") }), QStringList());

    const QString victim = dir.filePath(QStringLiteral("notes.txt"));
    put(victim, "mine");
    // A journal written by hand, its fields ended by NUL bytes, pairing notes.txt with a.hy3. The
    // first literal needs its length because of those bytes: 15 characters, NUL, R, NUL make 18.
    // Obeying it would put the text "mine" into a.hy3.
    put(dir.filePath(QStringLiteral(".fd40-set-AbCd12")),
        QByteArray("fd40 file set 1\0R\0", 18) + QFile::encodeName(victim) + '\0' + QFile::encodeName(a) + '\0'
            + "end" + '\0');
    FileAccess::completeInterruptedSets(dir.path());
    EXPECT_EQ(contents(a), QByteArray("new a"));
    EXPECT_EQ(contents(victim), QByteArray("mine"));
}

struct CaseLookup {
    const char* name;
    QStringList present; // files made, folders before a "/"
    const char* wanted;
    const char* found;   // "" when none is
};

class FileAccessCase : public ::testing::TestWithParam<CaseLookup> { };

TEST_P(FileAccessCase, FindsTheFileWhateverItsCase)
{
    QTemporaryDir dir;
    for (const QString& p : GetParam().present) {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(p)).path());
        // Each file holds its own name, so the bytes read later tell which of several spellings
        // was opened.
        put(dir.filePath(p), p.toUtf8());
    }
    const QString wanted = dir.filePath(QString::fromUtf8(GetParam().wanted));
    const QString found = QString::fromUtf8(GetParam().found);
    const FileAccess::ReadResult read = FileAccess::readRegularFile(wanted, 100);
    if (found.isEmpty()) {
        // When nothing matches, the path comes back as it was given and not empty, so it can still
        // be opened or named in a message.
        EXPECT_EQ(FileAccess::findIgnoringCase(wanted), wanted);
        EXPECT_FALSE(read.ok());
        return;
    }
    EXPECT_EQ(FileAccess::findIgnoringCase(wanted), dir.filePath(found));
    EXPECT_EQ(read.bytes, found.toUtf8());
    EXPECT_TRUE(FileAccess::isRegularFile(wanted));
}

// An exact name wins even over one that sorts earlier, as 1011Tp.csv does. Otherwise code order
// decides: for 1011tP.csv the choice is 1011TP.csv, since T comes before t and P before p. Folder
// names and full-width letters are matched in the same way.
INSTANTIATE_TEST_SUITE_P(Names, FileAccessCase,
    ::testing::Values(CaseLookup { "exact", { "1011tp.csv", "1011Tp.csv" }, "1011tp.csv", "1011tp.csv" },
        CaseLookup { "other_case", { "1011Tp.csv" }, "1011tp.csv", "1011Tp.csv" },
        CaseLookup { "first_in_code_order", { "1011tp.csv", "1011Tp.CSV", "1011TP.csv" }, "1011tP.csv", "1011TP.csv" },
        CaseLookup { "folders_too", { "Fare/1011.HY3" }, "fare/1011.hy3", "Fare/1011.HY3" },
        CaseLookup { "full_width_letters", { "ＹＯＭＩ.csv" }, "ｙｏｍｉ.csv", "ＹＯＭＩ.csv" },
        CaseLookup { "none", { "1011tp.csv" }, "1012tp.csv", "" },
        CaseLookup { "no_folder", { "x" }, "nowhere/yomi.csv", "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileAccessKeepCopy, KeepsTheFileAndReplacesOnlyAnOrdinaryCopy)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("FD40.in4"));
    const QString copy = dir.filePath(QStringLiteral("FD40.in4.bad"));
    put(source, "damaged");
    put(copy, "older copy");
    ASSERT_TRUE(FileAccess::keepCopy(source, copy).ok());
    EXPECT_EQ(contents(copy), QByteArray("damaged"));
    // The source replaced afterwards, as the quit does: the copy stays.
    ASSERT_TRUE(FileAccess::writeFileAtomically(source, "whole").ok());
    // A hard link shares its data with the source, so the copy lasts only because the write put a
    // new file under the source's name. Writing into the old file in place would have changed
    // both.
    EXPECT_EQ(contents(copy), QByteArray("damaged"));
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("FD40.in4"), QStringLiteral("FD40.in4.bad") }), QStringList());

    // A FIFO where the copy goes is left alone.
    ASSERT_TRUE(QFile::remove(copy));
    std::string why;
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, copy, &why)) << why;
    // Only an ordinary file may be replaced by the copy. This is the rule writeFileAtomically()
    // keeps, with the same error.
    EXPECT_EQ(FileAccess::keepCopy(source, copy).error, FileAccess::WriteError::NotRegular);
    EXPECT_FALSE(FileAccess::isRegularFile(copy));
}

// Where no hard link can be made (another file system), the bytes are copied.
TEST(FileAccessKeepCopy, CopiesAcrossFileSystems)
{
    HostileFiles::SmallTmpfs fs;
    if (!fs.mounted())
        GTEST_SKIP() << fs.why();
    // The source lies in the usual temporary folder and the copy on the tmpfs. A hard link cannot
    // cross from one mount to another.
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("FD40.in4"));
    put(source, "damaged");
    ASSERT_TRUE(FileAccess::keepCopy(source, fs.path(QStringLiteral("FD40.in4.bad"))).ok());
    EXPECT_EQ(contents(fs.path(QStringLiteral("FD40.in4.bad"))), QByteArray("damaged"));
}

// One holder at a time, another open of the file included; given up, the
// file goes and the lock can be taken again; a folder that is not there
// holds no lock.
TEST(FileLock, OneHolderAndNothingLeftBehind)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("settings.lock"));
    using Outcome = FileAccess::FileLock::Outcome;
    Outcome outcome {};
    auto held = FileAccess::FileLock::take(name, outcome);
    ASSERT_TRUE(held);
    EXPECT_EQ(outcome, Outcome::Held);
    // The second take() fails within the same process and thread, so the lock also keeps two parts
    // of one program apart. The outcome tells this from a lock that could not be made at all.
    EXPECT_FALSE(FileAccess::FileLock::take(name, outcome));
    EXPECT_EQ(outcome, Outcome::HeldElsewhere);
    // Another taker, such as the toolkit's lock files, sees it too.
    const int other = ::open(QFile::encodeName(name).constData(), O_RDWR);
    ASSERT_GE(other, 0);
    // LOCK_NB is essential: the holder is this same thread, so a waiting flock would never return.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);

    // Giving up the lock also removes its file, so a lock file's presence is not left as a sign of
    // a holder that is gone.
    held.reset();
    EXPECT_FALSE(QFile::exists(name));
    held = FileAccess::FileLock::take(name, outcome);
    EXPECT_TRUE(held);
    EXPECT_EQ(outcome, Outcome::Held);

    EXPECT_FALSE(FileAccess::FileLock::take(dir.filePath(QStringLiteral("none/settings.lock")), outcome));
    // Failed and not HeldElsewhere: waiting for another holder would not help where the folder
    // itself is missing.
    EXPECT_EQ(outcome, Outcome::Failed);
}
