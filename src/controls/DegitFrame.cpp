// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DegitFrame.h"

#include "controls/SegmentFace.h"
#include "platform/gui/ColorRef.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace SegmentFace;

// Glyphs are drawn once per look and then only copied: a cell redraw is a fill
// and a few small blits. Positions that fall between device pixels (fractional
// scale factors) get glyphs drawn at that sub-pixel phase, in 1/64 px steps.
constexpr int kPhaseSteps = 64;
constexpr int kCacheLimit = 4096;

struct GlyphKey {
    int face;
    int bold;
    int boxWidth;
    int boxHeight;
    int scale; // device pixel ratio in 1/64
    int phase; // 1/64 px
    quint32 color;
    SegmentMask mask;

    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

size_t qHash(const GlyphKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.face, k.bold, k.boxWidth, k.boxHeight, k.scale, k.phase, k.color, k.mask);
}

QImage drawGlyph(const GlyphKey& k)
{
    const double dpr = k.scale / double(kPhaseSteps);
    const double phase = k.phase / double(kPhaseSteps);
    QImage image(int(std::ceil(phase + k.boxWidth * dpr)), int(std::ceil(k.boxHeight * dpr)),
        QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(phase, 0);
    p.scale(dpr, dpr);
    p.setPen(Qt::NoPen);
    p.setBrush(colorFromBgr(k.color));
    const Face face = static_cast<Face>(k.face);
    for (int s = 0; s < kSegmentCount; ++s)
        if (k.mask & (1u << s))
            p.drawPath(segmentPath(face, Segment(s), k.boxWidth, k.boxHeight, k.bold != 0));
    p.end();
    if (dpr < 1.5) {
        // Near 1x a pointed or rounded end is less than a pixel: smoothed it
        // is only a blur. Only the pixels the outline covers wholly are lit,
        // so every pixel is lit or not, and each one stays lit at 2x.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    line[x] = 0;
        }
    }
    return image;
}

const QImage& glyph(const GlyphKey& key)
{
    static QHash<GlyphKey, QImage> cache;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= kCacheLimit)
        cache.clear();
    return *cache.insert(key, drawGlyph(key));
}

// Where a frame's glyphs go on an image, in device pixels.
struct Placement {
    GlyphKey key;
    double scale;
    int advance;
    int logicalWidth;

    Placement(const QImage& image, const DegitFrame& frame)
    {
        const double dpr = image.devicePixelRatio();
        const DigitMetrics metrics = digitMetrics(frame.degitSize);
        advance = metrics.width;
        // The extra spacing comes out of the glyph box, so every character still
        // advances exactly one digit width.
        const int extra = std::clamp(frame.charExtra, 0, advance - 3);
        key = { int(faceForStyle(frame.degitStyle)), frame.bold ? 1 : 0, advance - extra, metrics.height,
            int(std::lround(dpr * kPhaseSteps)), 0, 0, 0 };
        scale = key.scale / double(kPhaseSteps);
        logicalWidth = int(std::floor(image.width() / dpr + 1e-6));
    }

    void blit(QPainter& p, int x, quint32 color, SegmentMask mask)
    {
        if (mask == 0 || x >= logicalWidth || x + advance <= 0)
            return;
        const long steps = std::lround(x * scale * kPhaseSteps);
        const long whole = steps >= 0 ? steps / kPhaseSteps : -((-steps + kPhaseSteps - 1) / kPhaseSteps);
        key.phase = int(steps - whole * kPhaseSteps);
        key.color = color;
        key.mask = mask;
        p.drawImage(QPoint(int(whole), 0), glyph(key));
    }

    // Text at position i of n, right-aligned.
    int textX(qsizetype i, qsizetype n) const { return logicalWidth - int(n - i) * advance; }

    // Every position a whole number of device pixels wide, one beside the
    // other, the text on the same places as the eights: each position can be
    // drawn alone.
    bool onGrid(const QImage& image, const DegitFrame& frame) const
    {
        return key.scale % kPhaseSteps == 0 && logicalWidth == frame.keta * advance
            && image.width() == logicalWidth * (key.scale / kPhaseSteps) && frame.text.size() <= frame.keta;
    }
};

// The background with the unlit eights of every position, kept per look and
// image size: a redraw starts from a copy of it.
struct UnlitKey {
    QSize size;
    int scale;
    int keta, degitStyle, degitSize, charExtra;
    bool bold;
    quint32 baseForeColor, backColor;

    friend bool operator==(const UnlitKey&, const UnlitKey&) = default;
};

size_t qHash(const UnlitKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.size.width(), k.size.height(), k.scale, k.keta, k.degitStyle, k.degitSize,
        k.charExtra, k.bold, k.baseForeColor, k.backColor);
}

constexpr int kUnlitCacheLimit = 64;

const QImage& unlitPicture(const QImage& like, const DegitFrame& frame)
{
    static QHash<UnlitKey, QImage> cache;
    const UnlitKey key { like.size(), int(std::lround(like.devicePixelRatio() * kPhaseSteps)), frame.keta,
        frame.degitStyle, frame.degitSize, frame.charExtra, frame.bold, frame.baseForeColor, frame.backColor };
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() >= kUnlitCacheLimit)
        cache.clear();
    QImage image(like.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(like.devicePixelRatio());
    image.fill(rgbFromBgr(frame.backColor));
    Placement place(image, frame);
    image.setDevicePixelRatio(1.0); // blit in device pixels
    {
        QPainter p(&image);
        for (int i = 0; i < frame.keta && i * place.advance < place.logicalWidth; ++i)
            place.blit(p, i * place.advance, frame.baseForeColor, kAllSegments);
    }
    return *cache.insert(key, image);
}

void copyPixels(QImage& image, const QImage& from, int x, int width)
{
    const int bytes = width * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y) + x * 4, from.constScanLine(y) + x * 4, size_t(bytes));
}

bool sameLook(const DegitFrame& a, const DegitFrame& b)
{
    DegitFrame c = b;
    c.text = a.text;
    return a == c;
}

} // namespace

void renderDegitFrame(QImage& image, const DegitFrame& frame)
{
    if (image.isNull())
        return;
    const double dpr = image.devicePixelRatio();
    const QImage& unlit = unlitPicture(image, frame);
    Placement place(image, frame);
    if (image.format() == QImage::Format_RGB32)
        copyPixels(image, unlit, 0, image.width());
    else
        image = unlit.convertToFormat(image.format());
    image.setDevicePixelRatio(1.0); // blit in device pixels
    {
        QPainter p(&image);
        const auto n = frame.text.size();
        for (qsizetype j = 0; j < n; ++j)
            place.blit(p, place.textX(j, n), frame.degitForeColor, segmentMask(frame.text[j]));
    }
    image.setDevicePixelRatio(dpr);
}

QRect renderDegitChange(QImage& image, const DegitFrame& drawn, const DegitFrame& frame)
{
    const QRect whole(QPoint(0, 0), image.deviceIndependentSize().toSize());
    if (image.isNull() || image.format() != QImage::Format_RGB32 || !sameLook(drawn, frame))
        return renderDegitFrame(image, frame), whole;
    Placement place(image, frame);
    if (!place.onGrid(image, drawn) || !place.onGrid(image, frame))
        return renderDegitFrame(image, frame), whole;
    const double dpr = image.devicePixelRatio();
    const int device = place.advance * (place.key.scale / kPhaseSteps);
    const QImage& unlit = unlitPicture(image, frame);
    const auto maskAt = [](const QString& text, int fromRight) {
        return fromRight < text.size() ? segmentMask(text[text.size() - 1 - fromRight]) : SegmentMask(0);
    };
    QRect changed;
    image.setDevicePixelRatio(1.0);
    {
        QPainter p(&image);
        for (int r = 0; r < frame.keta; ++r) {
            const SegmentMask mask = maskAt(frame.text, r);
            if (mask == maskAt(drawn.text, r))
                continue;
            const int position = frame.keta - 1 - r;
            copyPixels(image, unlit, position * device, device);
            place.blit(p, position * place.advance, frame.degitForeColor, mask);
            changed |= QRect(position * place.advance, 0, place.advance, whole.height());
        }
    }
    image.setDevicePixelRatio(dpr);
    return changed;
}
