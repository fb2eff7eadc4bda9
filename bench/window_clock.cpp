// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times a program's start-up from outside: starts it and prints the ms until
// it has mapped COUNT top-level windows on the X server of $DISPLAY, then ends
// it. The watch is on the root window's structure events, so nothing polls.
// The program gets FD40_TRACE_T0_NS, the monotonic clock at its start, for
// in-process marks of a trace build, and writes what it prints to our
// standard error. Usage: window_clock COUNT PROGRAM [ARG ...]; prints -1 after 30 s.
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
long long nowNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_clock COUNT PROGRAM [ARG ...]\n");
        return 2;
    }
    const int wanted = std::atoi(argv[1]);
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "window_clock: no X display\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // The selection is in place once the server has answered a round trip.
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    const long long t0 = nowNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(2, 1); // our standard output carries the figure only
        setenv("FD40_TRACE_T0_NS", std::to_string(t0).c_str(), 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0)
        return 1;
    int maps = 0;
    double ms = -1;
    pollfd p { xcb_get_file_descriptor(x), POLLIN, 0 };
    while (maps < wanted && nowNs() - t0 < 30000000000LL) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY && ++maps == wanted)
                ms = double(nowNs() - t0) / 1e6;
            free(e);
        }
        if (maps >= wanted || xcb_connection_has_error(x))
            break;
        if (poll(&p, 1, 100) < 0 && errno != EINTR)
            break;
    }
    std::printf("%.1f\n", ms);
    std::fflush(stdout);
    usleep(100000); // what the program notes right after the windows
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return 0;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 0;
}
