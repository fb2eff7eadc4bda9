// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QScrollBar>

struct ConsoleControls;

// A horizontal slider with its larger value at the left end (right to left,
// so the arrow buttons point the way the thumb moves). The wheel and the keys
// also follow the thumb: wheel down and the right arrow key move it right.
class ReversedSlider : public QScrollBar {
    Q_OBJECT
public:
    explicit ReversedSlider(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Builds Frame6: the two scrolling sliders with their captions and readouts,
// and the late-night fare check box, filling the console's controls. Each
// slider holds its larger value at the left end.
void buildSliderFrame(ConsoleControls& ui);
