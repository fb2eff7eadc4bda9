// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

// The windows ask for the faces of the original device ("ＭＳ ゴシック" and so
// on); this maps each of them to an installed face once, at start-up.
void installFontSubstitutes();

// The installed face that stands in for a requested one (the name itself when
// there is no substitute).
QString substituteFace(const QString& requested);

// The font configuration (some 35 files and the font caches, 10 ms) is read
// aside from before the QApplication is made; the first caption waits for it
// only a moment. A caption measured before it is read has it read a second
// time, not wrongly. Both from the main thread.
void loadFontConfigInBackground();
void waitForFontConfig();
