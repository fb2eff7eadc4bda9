// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DegitFrame.h"

#include "controls/SegmentFace.h"
#include "platform/gui/ColorRef.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

} // namespace

void renderDegitFrame(QImage& image, const DegitFrame& frame)
{
    if (image.isNull())
        return;
    const double dpr = image.devicePixelRatio();
    image.fill(rgbFromBgr(frame.backColor));

    const DigitMetrics metrics = digitMetrics(frame.degitSize);
    const int advance = metrics.width;
    // The extra spacing comes out of the glyph box, so every character still
    // advances exactly one digit width.
    const int extra = std::clamp(frame.charExtra, 0, advance - 3);
    GlyphKey key { int(faceForStyle(frame.degitStyle)), frame.bold ? 1 : 0, advance - extra, metrics.height,
        int(std::lround(dpr * kPhaseSteps)), 0, 0, 0 };
    const double scale = key.scale / double(kPhaseSteps);
    const int logicalWidth = int(std::floor(image.width() / dpr + 1e-6));

    image.setDevicePixelRatio(1.0); // blit in device pixels
    {
        QPainter p(&image);
        const auto blit = [&](int x, quint32 color, SegmentMask mask) {
            if (mask == 0 || x >= logicalWidth || x + advance <= 0)
                return;
            const long steps = std::lround(x * scale * kPhaseSteps);
            const long whole = steps >= 0 ? steps / kPhaseSteps : -((-steps + kPhaseSteps - 1) / kPhaseSteps);
            key.phase = int(steps - whole * kPhaseSteps);
            key.color = color;
            key.mask = mask;
            p.drawImage(QPoint(int(whole), 0), glyph(key));
        };
        for (int i = 0; i < frame.keta && i * advance < logicalWidth; ++i)
            blit(i * advance, frame.baseForeColor, kAllSegments);
        const auto n = frame.text.size();
        for (qsizetype j = 0; j < n; ++j)
            blit(logicalWidth - int(n - j) * advance, frame.degitForeColor, segmentMask(frame.text[j]));
    }
    image.setDevicePixelRatio(dpr);
}
