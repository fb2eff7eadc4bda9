// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class QWidget;

// Names and descriptions for assistive technology, for the controls of a
// window that were given none of their own.
namespace AccessibleNames {

// Whether a widget is one the user works (a button, box, list, slider or
// text field), as against a label or a frame.
bool isControl(const QWidget& widget);

// A caption as read out: the ideographic spaces that break it into lines
// and the mnemonic marker left out.
QString spoken(const QString& caption);

// Every control of window without an accessible name takes its caption or,
// lacking one, the text of the label beside it (to its left on the same row,
// else above it); every one without a description takes the titles of the
// frames it lies in, outermost first, and the label's text.
void nameControls(QWidget& window);

} // namespace AccessibleNames
