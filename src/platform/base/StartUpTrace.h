// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Marks on the way from exec to the first windows, for the start-up
// breakdown of the benchmarks. Only a build configured with FD40_STARTUP_TRACE
// writes them: "startup <name> <ms>" on stderr, the ms counted from
// FD40_TRACE_T0_NS (the monotonic clock when the measuring program started
// this one), else from the first mark. Elsewhere a mark is nothing.

#ifdef FD40_STARTUP_TRACE
#include <cstdio>
#include <cstdlib>
#include <ctime>

inline void startUpMark(const char* name)
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const long long now = t.tv_sec * 1000000000LL + t.tv_nsec;
    static const long long start = [now] {
        const char* given = std::getenv("FD40_TRACE_T0_NS");
        return given ? std::atoll(given) : now;
    }();
    std::fprintf(stderr, "startup %s %.2f\n", name, double(now - start) / 1e6);
}
#else
inline void startUpMark(const char*) { }
#endif
