// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

// One stop of a route, as one record of a fare file.
struct FareRow {
    static constexpr int kDataColumns = 150;
    // The largest fare a cell of the panel's four digits shows whole.
    static constexpr int kShownWhole = 9999;

    QString StopName;
    qint16 TicketNumber = 0;
    // Data(k), k = 1..150; Data(k) for k <= 40 is the fare of ticket number k.
    std::array<qint16, kDataColumns> DataColumns{};

    qint16 Data(int k) const { return DataColumns.at(static_cast<size_t>(k - 1)); }
    qint16& Data(int k) { return DataColumns.at(static_cast<size_t>(k - 1)); }
    bool operator==(const FareRow&) const = default;
};

// Rows 1..301 of the route that is set; unused rows are empty.
class FareTable {
public:
    static constexpr int kRows = 301;

    const FareRow& row(int r) const { return rows_.at(static_cast<size_t>(r - 1)); }
    FareRow& row(int r) { return rows_.at(static_cast<size_t>(r - 1)); }

private:
    std::array<FareRow, kRows> rows_{};
};

struct RouteState {
    QString RouteText;   // route number as keyed, leading zeros kept
    qint16 Section = 0;  // starting section, 1..300 after clamping
    qint16 StopCount = 0;
    qint16 CurrentIndex = 0; // 0-based; the stop shown is row CurrentIndex + 1
    QString TicketDate;  // fixed at the last successful route set
};
