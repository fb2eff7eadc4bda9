// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/GeoPosition.h"

#include <QByteArrayView>

#include <optional>

// Fixes from NMEA 0183 sentences, a line at a time: RMC, GGA, GNS and GLL of
// any talker give the position, RMC the date, GST the error estimate; the
// sentences of one time are one fix, given once a sentence of another time
// (or the end) comes. Sentences with a wrong checksum, without a valid fix
// or in no form it knows are passed over. Without any RMC the days are
// counted from 1970-01-01, a new one each time the clock goes back.
class NmeaParser {
public:
    std::optional<PositionFix> addLine(QByteArrayView line);
    // The fix of the last time, at the end of the sentences.
    std::optional<PositionFix> finish();

private:
    struct Cycle {
        int timeOfDayMs = -1;
        bool hasPosition = false;
        GeoPoint at;
        double accuracyM = -1;
        std::int64_t dayMs = -1; // from RMC
    };
    std::optional<PositionFix> flush();

    Cycle cycle_;
    std::int64_t dayMs_ = 0; // the date last given, or the counted day
    bool dated_ = false;
    int lastTimeOfDayMs_ = -1;
};
