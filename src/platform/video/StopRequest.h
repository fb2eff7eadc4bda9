// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>

// Ctrl+C (SIGINT), a termination request (SIGTERM) and a hang-up (SIGHUP),
// caught while a StopRequest lives: the first asks the work to stop at its
// next look at requested(), so that it ends cleanly; a second ends the
// process at once, and the unfinished files go with it. One at a time.
class StopRequest {
public:
    StopRequest();
    ~StopRequest(); // the signals are handled as before again
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    static bool requested();
    // The signal that asked (0 before), for an exit status of 128 + signal.
    static int signal();
};

// Files being written that a process ended by a signal must not leave
// behind (a video's temporary). A few at a time.
namespace UnfinishedFiles {
// A handle for remove(); -1 when the path is too long or too many are held.
int add(const QByteArray& path);
void remove(int handle);
} // namespace UnfinishedFiles
