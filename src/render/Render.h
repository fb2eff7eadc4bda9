// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct RenderRequest;

// FD40 --render: the whole process, from the command line (the program's
// name, then "--render" and its arguments) to the exit status. 0 once the
// video is written; 1, with one line on standard error and nothing written,
// when the feed, the route, the trip or the fare file is not there or the
// video cannot be written; 2 for a wrong command line; 128 + the signal when
// Ctrl+C (or a termination request) stopped it, nothing written.
int renderMain(int argc, char** argv);

// The render itself, once the application (on the offscreen platform, at
// the request's scale) and the translations are set up.
int renderTrip(const RenderRequest& request);
