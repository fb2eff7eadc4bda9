// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QVariant>

// Whether a variant holds a number of any width (booleans included), as the
// controls' values and persisted properties count them; texts never do.
bool isNumberVariant(const QVariant& v);
