// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

// faretool reading FILE | -: the spoken reading of every entry of a broadcast
// script (with the yomi.csv beside it), or of every line of standard input.
int runReading(const QStringList& args);
