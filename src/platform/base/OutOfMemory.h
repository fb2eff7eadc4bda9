// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

// A failed allocation that nothing catches (on any thread, or through the
// event loop, which exceptions cannot cross) ends the program with the given
// line on standard error and exit status 1, instead of an abort. The line is
// kept from the start, so that saying it needs no memory.
void installOutOfMemoryExit(const QByteArray& line);
