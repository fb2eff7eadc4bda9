// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// A place on the earth, in degrees (WGS 84).
struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

// One position of a bus as a receiver, a recorded track or a feed gives it.
struct PositionFix {
    std::int64_t timeMs = 0; // the fix's own time, ms since 1970 (UTC)
    GeoPoint at;
    double accuracyM = -1; // horizontal error estimate, m; below 0 when unknown
};
