// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

class QWidget;

// The version box: shows the text (lines separated by CR LF) in a modal box
// owned by owner, with the program's icon and an OK button, and returns when
// the user closes it. style is 1 for the version box; the result is 1.
qint32 Call_dlg110(QWidget* owner, qint32 style, const QString& text);

// Tests replace the modal run (they get the built dialog and return at once).
class QDialog;
using Dlg110Runner = void (*)(QDialog& dialog);
void setDlg110RunnerForTesting(Dlg110Runner runner);
