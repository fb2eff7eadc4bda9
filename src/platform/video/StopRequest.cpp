// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/StopRequest.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

#include <limits.h>
#include <unistd.h>

namespace {
// Turns the first stop signal into a flag that the work polls, and the second into deletion of the
// registered files and death by that signal. The constructor installs the handler and saves the
// earlier actions, which the destructor restores. The handler shares fixed arrays with
// UnfinishedFiles, where a path counts only while its flag is set.
constexpr int kSignals[] = { SIGINT, SIGTERM, SIGHUP };
constexpr int kMaxFiles = 8;

// Read by the signal handler: fixed storage, lock-free flags.
char g_paths[kMaxFiles][PATH_MAX];
std::atomic<bool> g_held[kMaxFiles];
volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_before[std::size(kSignals)];

void onSignal(int sig)
{
    if (g_signal == 0) {
        g_signal = sig;
        return;
    }
    // The raised signal is blocked until this handler returns; then the default action ends the
    // process.
    for (int i = 0; i < kMaxFiles; ++i)
        if (g_held[i].load())
            ::unlink(g_paths[i]);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}
} // namespace

StopRequest::StopRequest()
{
    g_signal = 0;
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART; // a write under way goes on
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &g_before[i]);
}

StopRequest::~StopRequest()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &g_before[i], nullptr);
}

bool StopRequest::requested()
{
    return g_signal != 0;
}

int StopRequest::signal()
{
    return g_signal;
}

int UnfinishedFiles::add(const QByteArray& path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    static std::mutex adding;
    std::lock_guard guard(adding);
    for (int i = 0; i < kMaxFiles; ++i) {
        if (g_held[i].load())
            continue;
        // The extra byte is the terminator, which the length check left room for.
        std::memcpy(g_paths[i], path.constData(), std::size_t(path.size()) + 1);
        g_held[i].store(true); // the path is whole before the handler may read it
        return i;
    }
    return -1;
}

void UnfinishedFiles::remove(int handle)
{
    // Takes the -1 of a failed add() without harm.
    if (handle >= 0 && handle < kMaxFiles)
        g_held[handle].store(false);
}
