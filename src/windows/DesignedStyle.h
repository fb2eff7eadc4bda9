// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProxyStyle>

// The look the windows were designed with, over whatever style the desktop
// sets: buttons, check boxes and frames are painted here from the palette, so
// a face colour set on a control is the colour on screen (a style's gradient,
// tint or bold title would change it). Everything else is the base style's.
class DesignedStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a new instance of the style named; an unknown name wraps Fusion.
    explicit DesignedStyle(const QString& baseStyleName);

    // The one instance over the application's current style. Instances live
    // for the process, since widgets keep pointing at them.
    static DesignedStyle* shared();
    // Gives the buttons, check boxes, frames and scroll bars of a window the
    // designed look.
    static void apply(QWidget* window);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
