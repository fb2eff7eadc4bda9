// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>

// Reads a user picture (BMP, GIF, JPEG; the format is decided from the content,
// not from the file name) and reports a failure by the classic error number of
// the picture layer.
struct LoadedPicture {
    QImage image; // null when error != 0
    int error = 0; // 0, or 53, 75, 76, 57, 68, 481, 7
};

namespace PictureError {
constexpr int OutOfMemory = 7; // refused before decoding: too large
constexpr int FileNotFound = 53;
constexpr int DeviceIo = 57; // the file could not be read
constexpr int DeviceUnavailable = 68;
constexpr int PathFileAccess = 75; // no permission, or a folder instead of a file
constexpr int PathNotFound = 76; // the folder does not exist
constexpr int InvalidPicture = 481; // unknown format, damaged, truncated or empty
} // namespace PictureError

// Pictures wider or higher than this (px) are refused with OutOfMemory.
constexpr int kMaxPictureSide = 8000;
// Files larger than this are refused unread with OutOfMemory: far beyond any
// panel picture, yet bounded.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

LoadedPicture LoadPicture(const QString& path);

// Writes image as a picture file (PNG unless told) through the file layer,
// so that a device, FIFO or link to one at path is refused, not written into.
bool SavePicture(const QImage& image, const QString& path, const char* format = "PNG");
