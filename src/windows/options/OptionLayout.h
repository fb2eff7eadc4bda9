// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>

// Captions that leave gaps for lists: a run of two or more blanks (spaces or
// ideographic spaces) inside a caption is where a list sits.
namespace OptionLayout {

struct Gap {
    int start = 0; // index of the first blank
    int length = 0; // number of blanks
};

// The runs of two or more blanks, in caption order.
QList<Gap> captionGaps(const QString& caption);

// The caption cut at its gaps: the texts between them, in order.
QStringList captionPieces(const QString& caption);

// Left edge (px) of a list of listWidth px centred in a gap that starts
// gapStart px after the caption's text left edge textLeft and is gapWidth px
// wide; a gap narrower than the list starts the list at the gap.
int listInGap(int textLeft, int gapStart, int gapWidth, int listWidth);

} // namespace OptionLayout
