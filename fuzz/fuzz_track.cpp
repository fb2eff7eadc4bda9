// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded track made from the input, NMEA or GPX: it is refused with a
// reason, or read to its end, every fix a place on the earth.
#include "FuzzSupport.h"

#include "platform/position/TrackFile.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString error;
    auto track = TrackFile::fromBytes(fuzz::bytes(data, size), &error);
    if (!track) {
        fuzz::check(!error.isEmpty(), "a refused track says why");
        return 0;
    }
    size_t fixes = 0;
    while (auto fix = track->next()) {
        fuzz::check(std::abs(fix->at.lat) <= 90 && std::abs(fix->at.lon) <= 180, "a fix is a place on the earth");
        fuzz::check(++fixes <= size, "no more fixes than bytes");
    }
    return 0;
}
