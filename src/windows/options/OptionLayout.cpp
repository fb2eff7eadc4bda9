// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/options/OptionLayout.h"

namespace OptionLayout {
namespace {
bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}
} // namespace

// A single blank stays ordinary text: "A  B C" gives one gap, start 1 and length 2, and the blank
// at 4 is passed over.
QList<Gap> captionGaps(const QString& caption)
{
    QList<Gap> gaps;
    for (int i = 0; i < caption.size();) {
        if (!isBlank(caption[i])) {
            ++i;
            continue;
        }
        int end = i;
        while (end < caption.size() && isBlank(caption[end]))
            ++end;
        if (end - i >= 2)
            gaps.append({ i, end - i });
        i = end;
    }
    return gaps;
}

// n gaps give n + 1 pieces, and a gap at either end gives an empty piece there.
QStringList captionPieces(const QString& caption)
{
    QStringList pieces;
    int from = 0;
    for (const Gap& gap : captionGaps(caption)) {
        pieces.append(caption.mid(from, gap.start - from));
        from = gap.start + gap.length;
    }
    pieces.append(caption.mid(from));
    return pieces;
}

// With text left 20, gap start 100, gap width 71 and list width 55, 16 px are spare and the list
// goes to 128.
int listInGap(int textLeft, int gapStart, int gapWidth, int listWidth)
{
    const int spare = gapWidth - listWidth;
    return textLeft + gapStart + (spare > 0 ? spare / 2 : 0);
}

} // namespace OptionLayout
