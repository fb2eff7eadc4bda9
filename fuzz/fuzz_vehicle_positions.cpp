// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A GTFS-Realtime message made from the input: refused with a reason, or
// vehicles whose positions are places on the earth.
#include "FuzzSupport.h"

#include "platform/position/VehiclePositions.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::startApp<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QString error;
    const auto vehicles = parseVehiclePositions(fuzz::bytes(data, size), &error);
    if (!vehicles) {
        fuzz::check(!error.isEmpty(), "a refused message says why");
        return 0;
    }
    for (const VehicleReport& v : *vehicles) {
        if (v.position)
            fuzz::check(std::abs(v.position->lat) <= 90 && std::abs(v.position->lon) <= 180, "a position is a place");
        fuzz::check(!v.stopSequence || *v.stopSequence >= 0, "a stop sequence is not negative");
    }
    return 0;
}
