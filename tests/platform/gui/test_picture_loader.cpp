// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PictureLoader.h"

#include "support/HostileFiles.h"
#include "support/TestPaths.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

QString imageData(const QString& relative)
{
    return TestPaths::testData(QStringLiteral("images/") + relative);
}

QStringList allImages()
{
    QStringList files;
    QDirIterator it(imageData({}), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Pictures nobody here wrote: the valid ones load at their own size, the rest
// load or give 481, and none crashes or hangs.
TEST(PictureLoader, EveryTestPicture)
{
    const QStringList files = allImages();
    ASSERT_GT(files.size(), 100);
    for (const QString& f : files) {
        const LoadedPicture p = LoadPicture(f);
        const bool valid = f.contains(QLatin1String("/valid/")) || f.contains(QLatin1String("/bmpsuite/g/"));
        if (valid) {
            EXPECT_EQ(p.error, 0) << f.toStdString();
            // Top-down bitmaps announce a negative height.
            const QSize announced = QImageReader(f).size();
            EXPECT_EQ(p.image.size(), QSize(announced.width(), std::abs(announced.height())))
                << f.toStdString();
        } else {
            EXPECT_TRUE(p.error == 0 || p.error == PictureError::InvalidPicture) << f.toStdString();
        }
        EXPECT_EQ(p.error == 0, !p.image.isNull()) << f.toStdString();
    }
}

struct FileCase {
    const char* file;
    int error;
};

class BrokenPictures : public ::testing::TestWithParam<FileCase> { };

TEST_P(BrokenPictures, GiveTheirCode)
{
    EXPECT_EQ(LoadPicture(imageData(QString::fromLatin1(GetParam().file))).error, GetParam().error);
}

// Cut-off data is damaged even where the decoder would fill in the rest; a
// GIF whose data is complete but lacks only the trailer still loads.
INSTANTIATE_TEST_SUITE_P(Testdata, BrokenPictures,
    ::testing::Values(FileCase { "jpeg/broken/empty.jpeg", 481 },
        FileCase { "jpeg/broken/truncated.jpeg", 481 }, FileCase { "jpeg/broken/truncated_jpeg.jpg", 481 },
        FileCase { "jpeg/broken/peacock.default.truncated.jpeg", 481 },
        FileCase { "jpeg/broken/peacock.progressive.truncated.jpeg", 481 },
        FileCase { "gif/broken/empty.gif", 481 }, FileCase { "gif/broken/bad_magic.gif", 481 },
        FileCase { "gif/broken/truncated_header.gif", 481 },
        FileCase { "gif/broken/hippopotamus.interlaced.truncated.gif", 481 },
        FileCase { "gif/broken/zero_dimensions.gif", 481 },
        FileCase { "gif/broken/decompression_bomb.gif", 481 }, FileCase { "gif/broken/no_trailer.gif", 0 },
        FileCase { "bmp/other/truncated.bmp", 481 }, FileCase { "bmp/bmpsuite/b/badbitcount.bmp", 481 }));

// Every damaged GIF and JPEG nobody here wrote is refused with 481, also
// where Qt's readers would fill in what is missing (frame data that ends
// early, a frame outside the screen or without colours, a marker length of
// zero). The exceptions are pictures their file really describes.
TEST(PictureLoader, EveryBrokenTestPictureIsRefused)
{
    const std::map<QString, const char*> reallyValid = {
        { QStringLiteral("no_trailer.gif"), "its one frame is complete; only the closing trailer byte is missing" },
    };
    int seen = 0;
    for (const char* folder : { "gif/broken", "jpeg/broken" }) {
        QDirIterator it(imageData(QString::fromLatin1(folder)), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            ++seen;
            const auto valid = reallyValid.find(QFileInfo(f).fileName());
            EXPECT_EQ(LoadPicture(f).error, valid == reallyValid.end() ? PictureError::InvalidPicture : 0)
                << f.toStdString();
        }
    }
    EXPECT_GE(seen, 20);
}

class PictureFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    QString writeImage(const QString& name, const QImage& image, const char* format) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, format));
        return write(name, bytes);
    }
    QTemporaryDir dir;
};

TEST_F(PictureFiles, FileSystemFailuresHaveTheirCodes)
{
    EXPECT_EQ(LoadPicture(path("missing.bmp")).error, PictureError::FileNotFound);
    EXPECT_EQ(LoadPicture(path("no-such-folder/panel.bmp")).error, PictureError::PathNotFound);
    EXPECT_EQ(LoadPicture(dir.path()).error, PictureError::PathFileAccess);
    EXPECT_EQ(LoadPicture({}).error, PictureError::FileNotFound);
    // A device would block or never end; it is refused before it is opened.
    if (QFileInfo::exists("/dev/zero")) {
        EXPECT_EQ(LoadPicture("/dev/zero").error, PictureError::DeviceUnavailable);
    }
    // Reading the start of a process's own memory fails with an I/O error.
    if (QFileInfo::exists("/proc/self/mem")) {
        EXPECT_EQ(LoadPicture("/proc/self/mem").error, PictureError::DeviceIo);
    }
}

TEST_F(PictureFiles, UnreadableFileIsAnAccessError)
{
    const QString f = writeImage("locked.bmp", QImage(4, 4, QImage::Format_RGB32), "BMP");
    QFile::setPermissions(f, QFileDevice::WriteOwner);
    QFile probe(f);
    if (!probe.open(QIODevice::ReadOnly)) {
        EXPECT_EQ(LoadPicture(f).error, PictureError::PathFileAccess);
        return;
    }
    // Root reads any file: try as nobody instead.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const int status = HostileFiles::runAsNobody([&] { return LoadPicture(f).error == PictureError::PathFileAccess; });
    if (status < 0)
        GTEST_SKIP() << "running with rights that read any file, and cannot drop them";
    EXPECT_EQ(status, 0);
}

class PictureHostile : public ::testing::TestWithParam<HostileFiles::Case> { };

// In place of a panel picture: at once, with the code of its class.
TEST_P(PictureHostile, HasItsCode)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("panel.bmp");
    std::string why;
    if (!HostileFiles::make(GetParam().kind, f, &why))
        GTEST_SKIP() << why;
    const int expected = GetParam().kind == HostileFiles::Kind::Folder ? PictureError::PathFileAccess
        : GetParam().kind == HostileFiles::Kind::Sparse10G               ? PictureError::OutOfMemory
                                                                         : PictureError::DeviceUnavailable;
    EXPECT_EQ(LoadPicture(f).error, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureHostile, ::testing::ValuesIn(HostileFiles::all()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureFiles, TheContentDecidesNotTheName)
{
    QImage red(5, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    const LoadedPicture asJpg = LoadPicture(writeImage("really-a-bmp.jpg", red, "BMP"));
    ASSERT_EQ(asJpg.error, 0);
    EXPECT_EQ(asJpg.image.size(), QSize(5, 3));
    EXPECT_EQ(asJpg.image.pixelColor(4, 2), QColor(Qt::red));
    EXPECT_EQ(LoadPicture(writeImage("really-a-jpeg.gif", red, "JPEG")).error, 0);
    EXPECT_EQ(
        LoadPicture(write("text.bmp", "This is not a picture.\r\n")).error, PictureError::InvalidPicture);
    EXPECT_EQ(LoadPicture(write("empty.bmp", {})).error, PictureError::InvalidPicture);
}

TEST_F(PictureFiles, OversizedPicturesAreRefusedBeforeDecoding)
{
    const QImage wide(kMaxPictureSide + 1, 1, QImage::Format_Indexed8);
    const QImage high(1, kMaxPictureSide + 1, QImage::Format_Indexed8);
    const QImage widest(kMaxPictureSide, 1, QImage::Format_Indexed8);
    EXPECT_EQ(LoadPicture(writeImage("wide.bmp", wide, "BMP")).error, PictureError::OutOfMemory);
    EXPECT_EQ(LoadPicture(writeImage("high.bmp", high, "BMP")).error, PictureError::OutOfMemory);
    EXPECT_EQ(LoadPicture(writeImage("widest.bmp", widest, "BMP")).error, 0);
    // A GIF that announces 60000 x 60000 px with hardly any data behind it.
    QByteArray gif("GIF89a");
    gif += QByteArray::fromHex("60ea60ea000000"
                               "2c0000000060ea60ea00"
                               "0202044c01003b");
    EXPECT_EQ(LoadPicture(write("bomb.gif", gif)).error, PictureError::OutOfMemory);
}

} // namespace

// A picture written by the tools goes through the file layer: a PNG in an
// ordinary file, never into a FIFO or device standing at its name.
TEST(SavePicture, WritesOnlyOrdinaryFiles)
{
    QTemporaryDir dir;
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("panel.png"));
    ASSERT_TRUE(SavePicture(image, png));
    const QImage back(png, "PNG");
    EXPECT_EQ(back.size(), image.size());
    EXPECT_EQ(back.pixel(3, 3), image.pixel(3, 3));

    const QString fifo = dir.filePath(QStringLiteral("icon.png"));
    std::string why;
    ASSERT_TRUE(HostileFiles::make(HostileFiles::Kind::Fifo, fifo, &why)) << why;
    EXPECT_FALSE(SavePicture(image, fifo));
    EXPECT_FALSE(QFileInfo(fifo).isFile());
}
