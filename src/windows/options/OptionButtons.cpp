// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/options/OptionButtons.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

// Paints three push buttons that use the style for the bevel only. Each paintEvent fills a style
// option from the button's state, has the bevel drawn from it, then lays its own content on top: a
// colour, wrapped text or a cross. The colour button also holds a value, which its setter stores,
// repaints and announces.
ColourButton::ColourButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ColourButton::setBackColor(quint32 colour)
{
    // Drops the top byte before comparing, so 0xFF0000C0 and 0x0000C0 are one colour; an unchanged
    // colour neither repaints nor emits.
    colour &= 0xFFFFFF;
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
    // Emitted after the store, so a slot that calls BackColor() reads the new colour.
    emit backColorChanged(colour_);
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette.setColor(QPalette::Button, colorFromBgr(colour_));
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    // The colour fills the face inside the bevel, so it reads true whatever
    // the style's gradient does.
    const QRect face
        = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(1, 1, -1, -1);
    p.fillRect(face, colorFromBgr(colour_));
}

PageButton::PageButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setCheckable(true);
    // Exclusive among siblings under the same parent, so separate groups need separate parents or
    // a QButtonGroup.
    setAutoExclusive(true);
}

void PageButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    QRect area = rect().adjusted(4, 3, -4, -3);
    // The caption moves with the pressed bevel and stays shifted while the button is checked.
    if (isChecked() || isDown())
        area.translate(1, 1);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(area, int(Qt::AlignCenter | Qt::TextWordWrap), text());
}

CrossButton::CrossButton(QWidget* parent)
    : QPushButton(QStringLiteral("r"), parent)
{
    QFont symbol(QStringLiteral("Marlett"));
    symbol.setPointSizeF(9);
    setFont(symbol);
    setAccessibleName(QStringLiteral("クリア")); // not the letter
}

void CrossButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    // A cross of 7 x 7 px, as the symbol face draws it at 9 pt.
    const QPoint c = rect().center() + (isDown() ? QPoint(1, 1) : QPoint());
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    pen.setWidth(2);
    p.setPen(pen);
    // Offsets -3 to 3 span seven positions; c already holds the pressed shift, so both strokes
    // move together.
    p.drawLine(c + QPoint(-3, -3), c + QPoint(3, 3));
    p.drawLine(c + QPoint(3, -3), c + QPoint(-3, 3));
}
