// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPushButton>

// A push button whose caption wraps onto more lines when it is wider than the
// button, as the console's narrow tall buttons need ("データ戻し" on 43 px).
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
