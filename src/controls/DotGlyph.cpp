// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DotGlyph.h"

#include "platform/base/Cp932.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>

#include <bit>

ChimeiGlyphCell::ChimeiGlyphCell()
    : image_(kSize, kSize, QImage::Format_RGB32)
{
    // 96 dpi, so that 12 pt comes out as 16 px on every screen.
    image_.setDotsPerMeterX(3780);
    image_.setDotsPerMeterY(3780);
    clear();
    setFace(DotGlyph::gothicFace());
}

void ChimeiGlyphCell::clear()
{
    image_.fill(Qt::white);
}

void ChimeiGlyphCell::setFace(const QString& requestedFace)
{
    if (requestedFace == face_)
        return;
    face_ = requestedFace;
    const bool wasBold = font_.bold();
    font_ = QFont();
    font_.setFamilies({ requestedFace, substituteFace(requestedFace) });
    font_.setPixelSize(16);
    // Dots are pixels that are exactly black: no grey edges.
    font_.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font_.setHintingPreference(QFont::PreferFullHinting);
    font_.setBold(wasBold);
    updateMetrics();
}

void ChimeiGlyphCell::setBold(bool bold)
{
    if (bold == font_.bold())
        return;
    font_.setBold(bold);
    updateMetrics();
}

void ChimeiGlyphCell::updateMetrics()
{
    // Measured at the first print: the display is hidden at start, and
    // loading the face's metrics there delays the first windows.
    ascent_ = -1;
}

void ChimeiGlyphCell::print(QPoint pos, const QString& text)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font_);
    p.setPen(Qt::black);
    if (ascent_ < 0)
        ascent_ = QFontMetrics(font_).ascent();
    p.drawText(QPoint(pos.x(), pos.y() + ascent_), text);
}

bool ChimeiGlyphCell::isBlack(int i, int j) const
{
    return (reinterpret_cast<const QRgb*>(image_.constScanLine(j))[i] & 0x00FFFFFFu) == 0;
}

namespace DotGlyph {

namespace {
// Treated as a whole piece only; a piece of two single-byte characters
// never matches.
constexpr char16_t kTurned[] = u"（）『』〔〕「」［］＜＞｛｝〈〉《》【】～＝→←⇒⇔－";

bool isTurned(const QString& piece)
{
    if (piece.size() != 1)
        return false;
    for (char16_t c : std::u16string_view(kTurned))
        if (piece.at(0) == QChar(c))
            return true;
    return false;
}

constexpr qint16 kFirstKanji = -30561; // 0x889F
constexpr qint16 kFirstFullWidthAlnum = -32177; // 0x824F, "０"
constexpr qint16 kLastFullWidthAlnum = -32102; // 0x829A, "ｚ"
} // namespace

qint16 pieceCode(const QString& piece)
{
    if (piece.isEmpty())
        return 0;
    const QByteArray bytes = toCp932(piece);
    if (bytes.isEmpty())
        return 0;
    const auto lead = static_cast<unsigned char>(bytes.at(0));
    if (isCp932LeadByte(lead) && bytes.size() >= 2) {
        const auto trail = static_cast<unsigned char>(bytes.at(1));
        return static_cast<qint16>(lead * 256 + trail - 65536);
    }
    return static_cast<qint16>(lead);
}

QString faceFor(qint16 code, qint16 fontMode)
{
    switch (fontMode) {
    case 1:
        return minchoFace();
    case 2:
        return code < kFirstKanji ? minchoFace() : gothicFace();
    case 3:
        return code < kFirstKanji ? gothicFace() : minchoFace();
    case 4:
        return code >= kFirstFullWidthAlnum && code <= kLastFullWidthAlnum ? gothicFace() : minchoFace();
    default:
        return gothicFace();
    }
}

Plan plan(const QString& piece, qint16 fontMode)
{
    if (piece == u"ー")
        return { QStringLiteral("丨"), { 0, 0 }, false };
    // Both sit one dot left of centre in the Gothic face.
    if (piece == u"申" || piece == u"山")
        return { piece, { fontMode == 0 ? 1 : 0, 0 }, false };
    if (isTurned(piece))
        return { piece, { 0, 0 }, true };
    // Small full stop and comma belong at the upper right in vertical writing.
    if (piece == u"。" || piece == u"、")
        return { piece, { 10, -10 }, false };
    return { piece, { 0, 0 }, false };
}

int Dots::count() const
{
    int n = 0;
    for (auto r : rows)
        n += std::popcount(r);
    return n;
}

Dots render(ChimeiGlyphCell& cell, const QString& piece, qint16 fontMode, bool bold)
{
    cell.clear();
    Dots dots;
    if (piece.isEmpty())
        return dots;
    const Plan p = plan(piece, fontMode);
    cell.setFace(faceFor(pieceCode(piece), fontMode));
    cell.setBold(bold);
    cell.print(p.printPos, p.text);
    for (int i = 0; i < ChimeiGlyphCell::kSize; ++i)
        for (int j = 0; j < ChimeiGlyphCell::kSize; ++j)
            if (cell.isBlack(i, j)) {
                if (p.transposed)
                    dots.set(j, i);
                else
                    dots.set(i, j);
            }
    return dots;
}

} // namespace DotGlyph
