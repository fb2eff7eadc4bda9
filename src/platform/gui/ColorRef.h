// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QtGlobal>

// Colours travel as 32-bit 0x00BBGGRR values (red in the low byte), the way
// the settings file and the controls' properties store them.

constexpr quint32 bgrFromRgb(int r, int g, int b)
{
    return (quint32(b & 0xFF) << 16) | (quint32(g & 0xFF) << 8) | quint32(r & 0xFF);
}

inline QColor colorFromBgr(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 bgrFromColor(const QColor& c)
{
    return bgrFromRgb(c.red(), c.green(), c.blue());
}

// The same colour as a QRgb (0xAARRGGBB, opaque), for direct pixel work.
constexpr QRgb rgbFromBgr(quint32 bgr)
{
    return 0xFF000000u | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
