// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// One thing found in a fare file, and where.
struct FareFinding {
    int row = 0;    // from 1; 0 for the file as a whole
    int ticket = 0; // the ticket number whose fare it is; 0 for none
    QString text;
    bool unusable = false; // no route can be set from such a file
};

// What a fare file holds and what looks wrong in it, for people who make fare
// data: a summary, and the findings, each also as one line that names the
// row, stop and ticket.
struct FareCheck {
    QStringList summary;
    QStringList findings;
    std::vector<FareFinding> at;
    bool unusable() const;
};

FareCheck checkFareFile(const QByteArray& bytes);
// The checks of the fare file these rows make, without the summary: the
// route that cannot be set, fares missing or falling along a ticket, ticket
// numbers beyond the panel's cells, fares its cells cannot show.
FareCheck checkFareRows(const std::vector<FareRow>& rows);
