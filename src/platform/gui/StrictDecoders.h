// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

// Second opinions on pictures that Qt's readers decode leniently, filling in
// what the file leaves out. Each answers whether the file fully describes
// its (first) picture.
namespace StrictDecoders {

// The first frame decodes to its last pixel, lies within the logical screen,
// has a size and a colour table. A missing trailer after it does not matter.
bool gifFirstFrameComplete(const QByteArray& bytes);

// The whole image decodes without a single corrupt-data warning.
bool jpegClean(const QByteArray& bytes);

} // namespace StrictDecoders
