// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/FareTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Fare files as UTF-8 CSV for editing by hand or in a spreadsheet: a header
// row "stop_name,ticket_number,data1,…", one row a stop. Trailing columns may
// be left out; they read as 0.
namespace FareCsv {

QString toCsv(const std::vector<FareRow>& rows);

// Every problem of the text, each as "FILE:LINE:COLUMN: what"; the rows only
// when there is none. The checks of a fare file (checkFareRows) are made on
// the rows too: what makes the route unusable is a problem, the rest goes to
// notes, as does a row with fewer fields than the header.
std::optional<std::vector<FareRow>> fromCsv(const QString& text, const QString& fileName, QStringList* problems,
                                            QStringList* notes = nullptr);

} // namespace FareCsv
