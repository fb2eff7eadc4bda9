// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class Form1;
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

// The panel's cells named by their ticket numbers ("3番"), each read with the
// fare it shows ("160円"), and its stop-name display ("停留所名") read with
// the name it shows.
void namePanel(Form1& panel);

// What assistive technology is told of the windows and of the controls that
// draw their content as pictures: the panel, the console and the window
// holding both are frames, the fare cells and the stop-name display texts,
// the ticket preview a picture with the ticket's text. Once the application
// object is made: the factory installed last is asked first, and the
// toolkit's own is installed with the application.
void installInterfaces();

} // namespace AccessibleNames
