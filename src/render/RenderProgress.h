// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/PlayedTrip.h"

#include <QElapsedTimer>
#include <QString>

// The progress line on standard error: the stop, how much of the video is
// done, and how long the rest will take at the speed so far. On a terminal it
// is one line written over a few times a second; elsewhere (a log) a line
// each time the stop changes.
class RenderProgress {
public:
    // expectedMs: the video's length as the timetable has it.
    RenderProgress(const Trip& trip, qint64 expectedMs);

    // At videoMs into the video, stop (from 1) of the plan shown.
    void show(qint64 videoMs, int stop);
    // A line of its own on standard error, before the progress goes on.
    void note(const QString& text);
    // The last word, on standard output: the file, its length and chapters,
    // and how fast it was made.
    void finish(const QString& path, double seconds, int chapters);

    // The line for the state, without its end.
    static QString line(const QString& stopName, int stop, int stops, int percent, qint64 leftMs);

private:
    const Trip& trip_;
    const qint64 expectedMs_;
    const bool terminal_;
    QElapsedTimer clock_;
    qint64 shownAt_ = -1; // ms of clock_
    int shownStop_ = 0;
};
