// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/gui/FontMap.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// Small helpers the console's parts share to dress their controls.
namespace ConsoleStyle {

// The installed stand-in is asked for by name, so that the console shares
// its faces with the options dialog instead of loading each a second time.
inline QFont pointFont(const QString& face, qreal points, bool bold = false)
{
    QFont font(substituteFace(face));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Sets one colour role of a widget's palette in every state; colour as QRgb.
inline void paint(QWidget* widget, QPalette::ColorRole role, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour));
    widget->setPalette(palette);
}

// The text colour of an enabled control; a disabled one keeps the greyed text.
inline void paintText(QWidget* widget, QRgb colour)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, QPalette::WindowText, QColor(colour));
        palette.setColor(group, QPalette::ButtonText, QColor(colour));
    }
    widget->setPalette(palette);
}

// An opaque background of its own (buttons and check boxes paint with the
// Button role, other widgets with Window).
inline void fill(QWidget* widget, QRgb colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    palette.setColor(widget->backgroundRole(), QColor(colour));
    widget->setPalette(palette);
}

} // namespace ConsoleStyle
