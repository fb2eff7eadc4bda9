// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A user's panel picture (BMP, GIF, JPEG): any bytes give a picture or one of
// the picture layer's error numbers.
#include "FuzzSupport.h"

#include "platform/gui/PictureLoader.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Made once at start-up and never deleted, so every input reuses the folder and overwrites the
// same file in it.
QTemporaryDir* folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QGuiApplication>(argc, argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = folder->filePath(QStringLiteral("panel.bmp"));
    {
        // The inner block ends the file's life here: its destructor flushes and closes it, so
        // LoadPicture finds all the bytes on disk.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fuzz::broken("the picture can be written");
        // An input of size 0 leaves an empty file, which is still loaded.
        file.write(fuzz::bytes(data, size));
    }
    const LoadedPicture picture = LoadPicture(path);
    if (picture.error == 0) {
        fuzz::check(!picture.image.isNull(), "a loaded picture has pixels");
        // Each side is held to the limit separately, and a side of exactly kMaxPictureSide passes.
        fuzz::check(picture.image.width() <= kMaxPictureSide && picture.image.height() <= kMaxPictureSide,
            "a picture stays within the size limit");
    } else {
        fuzz::check(picture.image.isNull(), "a failed load gives no picture");
        // Any other non-zero error number aborts the run.
        fuzz::check(
            picture.error == PictureError::InvalidPicture || picture.error == PictureError::OutOfMemory,
            "bad bytes are an invalid picture or too large");
    }
    return 0;
}
