#pragma once
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// Small helpers the console's parts share to dress their controls.
namespace ConsoleStyle {

inline QFont pointFont(const QString& face, qreal points, bool bold = false)
{
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Sets one colour role of a widget's palette; colour as QRgb.
inline void paint(QWidget* widget, QPalette::ColorRole role, QRgb colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour));
    widget->setPalette(palette);
}

// An opaque background of its own.
inline void fill(QWidget* widget, QRgb colour)
{
    widget->setAutoFillBackground(true);
    paint(widget, QPalette::Window, colour);
}

} // namespace ConsoleStyle
