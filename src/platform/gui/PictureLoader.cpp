// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PictureLoader.h"

#include "platform/base/FileAccess.h"
#include "platform/gui/StrictDecoders.h"

#include <QBuffer>
#include <QImageReader>

namespace {

LoadedPicture failure(int code)
{
    return { {}, code };
}

bool tooLarge(QSize s)
{
    return s.width() > kMaxPictureSide || s.height() > kMaxPictureSide;
}

} // namespace

LoadedPicture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return failure(PictureError::FileNotFound);
    // A device, pipe or socket is refused before it can block; a folder is an
    // access error; a file too large to be a picture is refused unread.
    const FileAccess::ReadResult read = FileAccess::readRegularFile(path, kMaxPictureBytes);
    if (!read.ok())
        return failure(FileAccess::classicCode(read.error));

    QBuffer buffer;
    buffer.setData(read.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return failure(PictureError::InvalidPicture);
    const QSize announced = reader.size();
    if (tooLarge(announced))
        return failure(PictureError::OutOfMemory);
    if (announced.isValid() && announced.isEmpty())
        return failure(PictureError::InvalidPicture);

    QImage image;
    if (!reader.read(&image) || image.isNull() || image.width() <= 0 || image.height() <= 0)
        return failure(PictureError::InvalidPicture);
    if (tooLarge(image.size()))
        return failure(PictureError::OutOfMemory);

    // Qt's GIF and JPEG readers fill in what a damaged file leaves out; the
    // reference decoders say whether the file really describes the picture.
    if (format == "gif" && !StrictDecoders::gifFirstFrameComplete(read.bytes))
        return failure(PictureError::InvalidPicture);
    if (format == "jpeg" && !StrictDecoders::jpegClean(read.bytes))
        return failure(PictureError::InvalidPicture);
    return { image, 0 };
}

bool SavePicture(const QImage& image, const QString& path, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, format)
        && FileAccess::writeFileAtomically(path, bytes).ok();
}
