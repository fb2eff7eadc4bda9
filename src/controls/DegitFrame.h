// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>
#include <QString>

// Everything one redraw of a digit cell puts on its surface: the unlit eights
// of every position and the shown text over them. Keeping it lets the cell
// draw the same picture again at another device pixel ratio.
struct DegitFrame {
    QString text; // the shown characters, right-aligned
    int keta = 0; // unlit eights drawn from the left edge
    int degitStyle = 0;
    int degitSize = 0;
    bool bold = true;
    int charExtra = 0; // px after every character
    quint32 baseForeColor = 0x00969696; // 0x00BBGGRR
    quint32 degitForeColor = 0x0072D2F8; // 0x00BBGGRR
    quint32 backColor = 0x00808080; // 0x00BBGGRR

    friend bool operator==(const DegitFrame&, const DegitFrame&) = default;
};

// Clears image to the frame's background, draws keta unlit eights from x = 0
// and the text so that it ends at the right edge of the image. Sizes are in
// logical px (the image's size divided by its device pixel ratio).
void renderDegitFrame(QImage& image, const DegitFrame& frame);
// Brings an image that shows drawn to show frame, redrawing only the digit
// positions that change where it can; the logical px it changed.
QRect renderDegitChange(QImage& image, const DegitFrame& drawn, const DegitFrame& frame);
