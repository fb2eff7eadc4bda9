// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The output's thread must run when the device asks for audio, however busy
// the machine: a raised nice level only counts inside the program's own
// scheduling group, while the round-robin class runs ahead of every ordinary
// thread. Just below the sound server's own threads (PulseAudio takes 5), so
// that the server is never kept waiting by a client.
inline constexpr int kAudioThreadRealtimePriority = 4;

enum class ThreadPriority {
    Realtime, // the calling thread runs round-robin at the priority
    Refused, // not allowed (no privilege, RLIMIT_RTPRIO too low): unchanged
};

// Moves the calling thread to round-robin at priority, reset to ordinary for
// any child it forks. Never fails in any other way than leaving it unchanged.
ThreadPriority makeThisThreadRealtime(int priority);

// Sets RLIMIT_RTTIME to at most ms of CPU time without blocking, which a
// real-time kit demands before it grants round-robin (it guards the machine
// against a thread that spins). Only lowers the limit; false when refused.
bool limitRealtimeCpu(int ms);
