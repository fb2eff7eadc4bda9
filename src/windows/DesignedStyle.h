// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProxyStyle>

// The look the windows were designed with, over whatever style and theme the
// desktop sets: the classic system colours as the palette, whatever the
// desktop's (a dark theme would put light text on the designed grey faces),
// and buttons, check boxes and frames painted here from that palette, so a
// face colour set on a control is the colour on screen (a style's gradient,
// tint or bold title would change it). Everything else is the base style's.
class DesignedStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps a new instance of the style named; an unknown name wraps Fusion.
    explicit DesignedStyle(const QString& baseStyleName);

    // The one instance over the application's current style. Instances live
    // for the process, since widgets keep pointing at them.
    static DesignedStyle* shared();
    // Gives a window the designed palette under the colours it set itself,
    // and its buttons, check boxes, frames and scroll bars the designed look.
    static void apply(QWidget* window);

    // The classic system colours: black text on a 192 grey face, white
    // wells, a navy selection, pale yellow tips; disabled text legible on
    // the face.
    static QPalette designedPalette();
    // The contrast ratio of two colours, 1 to 21, by their relative luminance.
    static double contrast(const QColor& a, const QColor& b);
    // A disabled caption on face: the classic grey, made darker (on a dark
    // face lighter) until it stands at least 3:1 against the face.
    static QColor disabledCaption(const QColor& face);
    // A face as a disabled control shows it: most of the way to the classic
    // grey, so that a bright key no longer looks ready; the grey stays.
    static QColor disabledFace(const QColor& face);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
