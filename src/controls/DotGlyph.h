// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

// The 16 x 16 px cell a character is drawn into, without smoothing, and read
// back pixel by pixel: white ground, black text, as the usual window colours.
class ChimeiGlyphCell {
public:
    static constexpr int kSize = 16; // px

    ChimeiGlyphCell();

    void clear();
    // The face as the device names it ("ＭＳ ゴシック"); drawn with its installed
    // stand-in. 12 pt at 96 dpi, i.e. 16 px.
    void setFace(const QString& requestedFace);
    QString face() const { return face_; }
    void setBold(bool bold);
    bool bold() const { return font_.bold(); }
    const QFont& font() const { return font_; }

    // Draws text with the top-left of its line box at pos, ground left as it is.
    void print(QPoint pos, const QString& text);
    // Whether pixel (i, j) is exactly black.
    bool isBlack(int i, int j) const;
    const QImage& image() const { return image_; }

private:
    void updateMetrics();

    QImage image_;
    QFont font_;
    QString face_;
    int ascent_ = -1; // px, -1 until measured
};

namespace DotGlyph {

inline QString gothicFace()
{
    return QStringLiteral("ＭＳ ゴシック");
}
inline QString minchoFace()
{
    return QStringLiteral("ＭＳ 明朝");
}

// The Shift_JIS code of the piece's first character as a signed 16-bit number:
// a single byte gives 0..255, a double-byte character lead * 256 + trail -
// 65536. 0 for an empty piece.
qint16 pieceCode(const QString& piece);

// The face for a piece of the given code under FontMode 0..4 (other modes as 0).
QString faceFor(qint16 code, qint16 fontMode);

// How a piece is drawn: the text actually printed, where, and whether the
// glyph is mirrored about its main diagonal for vertical writing.
struct Plan {
    QString text;
    QPoint printPos;
    bool transposed = false;
};
Plan plan(const QString& piece, qint16 fontMode);

// The lit dots of one cell in the column's orientation: dot (i, j) is the
// pixel (x + 2i, y + 2j) of a cell whose top-left dot is (x, y).
struct Dots {
    std::array<std::uint16_t, ChimeiGlyphCell::kSize> rows {};
    bool lit(int i, int j) const { return (rows[static_cast<size_t>(j)] >> i) & 1u; }
    void set(int i, int j) { rows[static_cast<size_t>(j)] |= static_cast<std::uint16_t>(1u << i); }
    int count() const;
    bool isEmpty() const { return count() == 0; }
};

// Draws the piece into the cell with the face, boldness and position its plan
// and fontMode give, and reads the black pixels back. An empty piece leaves the
// cell cleared and lights nothing.
Dots render(ChimeiGlyphCell& cell, const QString& piece, qint16 fontMode, bool bold);

} // namespace DotGlyph
