// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QListWidget>

#include <span>

struct ConsoleControls;

// A list of the ten digits "0".."9", one item high, without scroll bars (the
// visible part of a route list is 13 px wide). The user picks a digit by
// clicking the item shown, by typing it, or by the arrow keys or the mouse
// wheel, which step the selection by one (the first step from no selection
// picks "0"). Nothing is selected until the user picks.
class DigitList : public QListWidget {
    Q_OBJECT
public:
    explicit DigitList(QWidget* parent = nullptr);

    // The selected item's text, "" without a selection.
    QString selectedDigit() const;
    // Selects and shows digit (0..9); -1 clears the selection.
    void showDigit(int digit);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Moves the selection by steps rows (positive: towards "9").
    void stepSelection(int steps);
};

// The selected digits of the lists joined in order; a list without a
// selection contributes nothing.
QString joinedDigits(std::span<QListWidget* const> lists);

// Builds the list frame Frame1(0) with the route and section lists,
// Command1(0) and the labels, filling the console's controls.
void buildListFrame(ConsoleControls& ui);
