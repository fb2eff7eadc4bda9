// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The output thread's move to round-robin: granted it changes that one thread
// and no child it forks; refused it leaves everything as it was.
#include "platform/audio/ThreadPriority.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace {
// Runs body in a forked child (the scheduling and limits it changes stay
// there) and gives back its exit status.
template <typename Body>
int inChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A forked child's scheduling class, as its exit status.
int childPolicy()
{
    return inChild([] { return sched_getscheduler(0); });
}

bool mayRunRealtime()
{
    rlimit limit {};
    getrlimit(RLIMIT_RTPRIO, &limit);
    return geteuid() == 0 || limit.rlim_cur >= rlim_t(kAudioThreadRealtimePriority);
}
} // namespace

TEST(ThreadPriority, GrantedOnTheCallingThreadOnly)
{
    if (!mayRunRealtime())
        GTEST_SKIP() << "round-robin is not allowed here (not root, RLIMIT_RTPRIO too low)";
    // 1: granted, 2: the thread is not RR at the priority, 3: the main thread
    // changed too, 4: a child forked from the thread inherited RR.
    const int status = inChild([] {
        int result = 0;
        std::thread([&] {
            if (makeThisThreadRealtime(kAudioThreadRealtimePriority) != ThreadPriority::Realtime) {
                result = 1;
                return;
            }
            sched_param param {};
            sched_getparam(0, &param);
            if ((sched_getscheduler(0) & ~SCHED_RESET_ON_FORK) != SCHED_RR
                || param.sched_priority != kAudioThreadRealtimePriority)
                result = 2;
            else if (childPolicy() != SCHED_OTHER)
                result = 4;
        }).join();
        if (result == 0 && sched_getscheduler(0) != SCHED_OTHER)
            result = 3;
        return result;
    });
    EXPECT_EQ(status, 0);
}

TEST(ThreadPriority, RefusedLeavesTheThreadAsItWas)
{
    // Without privilege and with RLIMIT_RTPRIO 0, as an ordinary user without
    // a real-time kit: 1 granted anyway, 2 the class or nice level changed.
    const int status = inChild([] {
        const rlimit none {};
        setrlimit(RLIMIT_RTPRIO, &none);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            return 10;
        // Nice 5, or more when the tests run under nice already (no lowering
        // it without privilege).
        const int start = std::clamp(getpriority(PRIO_PROCESS, 0), 5, 19);
        setpriority(PRIO_PROCESS, 0, start);
        if (makeThisThreadRealtime(kAudioThreadRealtimePriority) != ThreadPriority::Refused)
            return 1;
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, 0);
        return sched_getscheduler(0) == SCHED_OTHER && nice == start && errno == 0 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
}

TEST(ThreadPriority, RealtimeCpuLimitOnlyLowered)
{
    // 1: the limit was not set, 2: a lower limit was raised, 3: refused.
    const int status = inChild([] {
        rlimit limit {};
        if (!limitRealtimeCpu(200))
            return 3;
        getrlimit(RLIMIT_RTTIME, &limit);
        if (limit.rlim_cur != 200000 || limit.rlim_max != 200000)
            return 1;
        limit.rlim_cur = limit.rlim_max = 50000;
        setrlimit(RLIMIT_RTTIME, &limit);
        if (!limitRealtimeCpu(200))
            return 3;
        getrlimit(RLIMIT_RTTIME, &limit);
        return limit.rlim_max == 50000 ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
}
