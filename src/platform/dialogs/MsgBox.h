// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

// The program's message boxes. Lines may end in CR LF (as the messages are
// written) or LF; a line stays on one line while it fits the screen, since a
// Japanese sentence broken anywhere reads badly.
std::unique_ptr<QMessageBox> makeMsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Shows such a box modally and gives the button that closed it.
QMessageBox::StandardButton MsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& title,
    const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton, const QString& objectName = QString());

// Where nobody is there to answer (a render), boxes are not shown: the title
// and text of each go to told, and its default button (else its first)
// answers it. Empty shows them again.
using UnattendedBoxes = std::function<void(const QString& title, const QString& text)>;
void setUnattendedBoxes(UnattendedBoxes told);
