// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/FileAccess.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Everything in the folder besides the named files: left-over temporaries.
QStringList strays(const QString& folder, const QStringList& expected)
{
    QStringList all = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : expected)
        all.removeAll(e);
    return all;
}

struct FaultGuard {
    ~FaultGuard() { FileAccess::setWriteFaultForTesting({}); }
};

} // namespace

TEST(FileAccessRead, ReadsOrdinaryFilesWithinTheLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    put(path, QByteArray("12345678"));
    EXPECT_EQ(FileAccess::readRegularFile(path, 8).bytes, QByteArray("12345678"));
    const FileAccess::ReadResult big = FileAccess::readRegularFile(path, 7);
    EXPECT_EQ(big.error, FileAccess::ReadError::TooLarge);
    EXPECT_EQ(FileAccess::classicCode(big.error), 7);
    EXPECT_TRUE(FileAccess::describe(big).contains(QStringLiteral("7バイト")));

    put(dir.filePath(QStringLiteral("empty")), {});
    const FileAccess::ReadResult empty = FileAccess::readRegularFile(dir.filePath(QStringLiteral("empty")), 8);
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
    const FileAccess::ReadResult r = FileAccess::readRegularFile(path, 1 << 20);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.bytes.isEmpty());
    const FileAccess::ReadError expected = GetParam().kind == HostileFiles::Kind::Folder
        ? FileAccess::ReadError::IsFolder
        : GetParam().kind == HostileFiles::Kind::Sparse10G ? FileAccess::ReadError::TooLarge
                                                           : FileAccess::ReadError::NotRegular;
    EXPECT_EQ(r.error, expected);
    EXPECT_FALSE(FileAccess::describe(r).isEmpty());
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
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    const int status = HostileFiles::runAsNobody([&] {
        return FileAccess::readRegularFile(path, 10).error == FileAccess::ReadError::Permission;
    });
    if (status < 0)
        GTEST_SKIP() << "needs root to drop to nobody";
    EXPECT_EQ(status, 0);
}

TEST(FileAccessWrite, ReplacesTheFileAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FD40.in4"));
    put(path, QByteArray("old"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(FileAccess::writeFileAtomically(path, QByteArray("new contents")).ok());
    EXPECT_EQ(contents(path), QByteArray("new contents"));
    struct stat st { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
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
    const QByteArray old("\x02\x00old bytes\xFF", 12);
    put(path, old);
    const std::string step = GetParam().step;
    FileAccess::setWriteFaultForTesting([&](const char* s) { return step == s ? GetParam().err : 0; });
    const FileAccess::WriteResult r = FileAccess::writeFileAtomically(path, QByteArray(100000, 'n'));
    EXPECT_EQ(r.error, GetParam().error);
    EXPECT_FALSE(FileAccess::describe(r).isEmpty());
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(strays(dir.path(), { QStringLiteral("1011.hy3") }), QStringList());
}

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
