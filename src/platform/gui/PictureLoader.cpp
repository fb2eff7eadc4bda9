// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PictureLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

LoadedPicture failure(int code)
{
    return { {}, code };
}

// The decoders are lenient: they return a part-filled picture for a file cut
// short. A cut-off file is nonetheless damaged, so look for the end of the
// first picture's data ourselves.

// GIF: the first image's data sub-blocks must end with their zero block.
bool gifComplete(const QByteArray& d)
{
    qsizetype p = 13; // header (6 bytes) and logical screen descriptor (7 bytes)
    if (d.size() < p)
        return false;
    const auto byte = [&](qsizetype i) { return static_cast<quint8>(d[i]); };
    if (byte(10) & 0x80)
        p += 3 * (qsizetype(1) << ((byte(10) & 0x07) + 1));
    const auto skipSubBlocks = [&]() {
        while (p < d.size()) {
            const int n = byte(p);
            ++p;
            if (n == 0)
                return true;
            p += n;
        }
        return false;
    };
    while (p < d.size()) {
        const quint8 kind = byte(p++);
        if (kind == 0x21) { // extension: label, then sub-blocks
            ++p;
            if (!skipSubBlocks())
                return false;
        } else if (kind == 0x2C) { // image descriptor
            if (p + 9 > d.size())
                return false;
            const quint8 flags = byte(p + 8);
            p += 9;
            if (flags & 0x80)
                p += 3 * (qsizetype(1) << ((flags & 0x07) + 1));
            ++p; // LZW minimum code size
            return skipSubBlocks();
        } else {
            return false;
        }
    }
    return false;
}

// JPEG: the last scan must be followed by the end-of-image marker. Inside
// entropy-coded data every 0xFF is stuffed, so the markers are unambiguous.
bool jpegComplete(const QByteArray& d)
{
    const qsizetype lastScan = d.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return lastScan >= 0 && d.indexOf(QByteArrayView("\xFF\xD9", 2), lastScan) >= 0;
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
    const QFileInfo info(path);
    if (!info.exists())
        return failure(info.absoluteDir().exists() ? PictureError::FileNotFound : PictureError::PathNotFound);
    if (info.isDir())
        return failure(PictureError::PathFileAccess);
    // A device, pipe or socket: opening or reading it may block forever.
    if (!info.isFile())
        return failure(PictureError::DeviceUnavailable);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.error() == QFileDevice::PermissionsError ? PictureError::PathFileAccess
                                                                     : PictureError::DeviceIo);

    // A file that cannot be read at all is a device error, not a bad picture.
    char probe[16];
    if (file.read(probe, sizeof probe) < 0 || !file.seek(0))
        return failure(PictureError::DeviceIo);

    QImageReader reader(&file);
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
    if (!reader.read(&image)) {
        if (file.error() == QFileDevice::ReadError || reader.error() == QImageReader::DeviceError)
            return failure(PictureError::DeviceIo);
        return failure(PictureError::InvalidPicture);
    }
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return failure(PictureError::InvalidPicture);
    if (tooLarge(image.size()))
        return failure(PictureError::OutOfMemory);

    if (format == "gif" || format == "jpeg") {
        // Read once more, whole, for the completeness check.
        if (!file.seek(0))
            return failure(PictureError::DeviceIo);
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::ReadError)
            return failure(PictureError::DeviceIo);
        if (!(format == "gif" ? gifComplete(bytes) : jpegComplete(bytes)))
            return failure(PictureError::InvalidPicture);
    }
    return { image, 0 };
}
