// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/gui/ColorRef.h"

#include <QPushButton>
#include <QtGlobal>

// A graphical button that shows its background colour; the colour is the
// option it stands for (0x00BBGGRR).
class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget* parent = nullptr);

    quint32 BackColor() const { return colour_; }
    void setBackColor(quint32 colour);

signals:
    void backColorChanged(quint32 colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 colour_ = 0xC0C0C0;
};

// A graphical option button: a push button that stays pressed while it is the
// selected one of its group, with its caption wrapped onto as many lines as the
// button needs (ideographic spaces are break points).
class PageButton : public QPushButton {
    Q_OBJECT
public:
    explicit PageButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The clear button: its caption is the letter that the symbol face draws as a
// cross; the cross is drawn here, since that face is not installed.
class CrossButton : public QPushButton {
    Q_OBJECT
public:
    explicit CrossButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
