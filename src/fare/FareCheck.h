// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"

#include <QByteArray>
#include <QStringList>

// What a fare file holds and what looks wrong in it, for people who make fare
// data: a summary and a list of findings, one line each.
struct FareCheck {
    QStringList summary;
    QStringList findings;
};

FareCheck checkFareFile(const QByteArray& bytes);
