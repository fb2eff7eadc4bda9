// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/ThreadPriority.h"

#include <sched.h>
#include <sys/resource.h>

ThreadPriority makeThisThreadRealtime(int priority)
{
    sched_param param {};
    param.sched_priority = priority;
    // sched_setscheduler with pid 0 acts on the calling thread only.
    if (sched_setscheduler(0, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0)
        return ThreadPriority::Realtime;
    return ThreadPriority::Refused;
}

bool limitRealtimeCpu(int ms)
{
    rlimit limit {};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;
    const rlim_t wanted = rlim_t(ms) * 1000; // µs
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= wanted)
        return true;
    limit.rlim_cur = limit.rlim_max = wanted;
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}
