// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RenderProgress.h"

#include "render/RenderMessages.h"

#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {
// How often the terminal's line is written over (ms).
constexpr qint64 kTerminalEveryMs = 250;

// m:ss, or m:ss.s with tenths.
QString minutes(qint64 ms, bool tenths = false)
{
    const qint64 unit = tenths ? 100 : 1000;
    // Rounded to the unit before the split into minutes and seconds, so 59600 ms reads 1:00 and
    // not 0:60; a negative time reads 0:00.
    const qint64 n = (std::max<qint64>(ms, 0) + unit / 2) / unit;
    const qint64 s = n * unit / 1000;
    QString text = QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
    if (tenths)
        text += QStringLiteral(".%1").arg(n % 10);
    return text;
}
} // namespace

RenderProgress::RenderProgress(const Trip& trip, qint64 expectedMs)
    : trip_(trip)
    , expectedMs_(std::max<qint64>(expectedMs, 1))
    , terminal_(::isatty(STDERR_FILENO) == 1)
{
    // Both the time left and the final speed are measured from here.
    clock_.start();
}

QString RenderProgress::line(const QString& stopName, int stop, int stops, int percent, qint64 leftMs)
{
    return RenderMsg::tr("stop %1/%2 %3, %4 %, about %5 left")
        .arg(stop)
        .arg(stops)
        .arg(stopName)
        .arg(percent)
        .arg(minutes(leftMs));
}

void RenderProgress::show(qint64 videoMs, int stop)
{
    const qint64 now = clock_.elapsed();
    const bool newStop = stop != shownStop_;
    // A terminal's line is redrawn at a new stop, once the interval has passed, or when shownAt_
    // is negative; output to a file or pipe gets one line per stop.
    if (terminal_ ? !newStop && shownAt_ >= 0 && now - shownAt_ < kTerminalEveryMs : !newStop)
        return;
    shownAt_ = now;
    shownStop_ = stop;
    // The sounds after the timetable's end are not foreseen: 99 % until done.
    const double done = std::min(0.99, double(videoMs) / double(expectedMs_));
    // Assumes the pace so far holds: 10 s spent at 25 % leaves 10 * 0.75 / 0.25 = 30 s. At zero
    // done there is nothing to divide by, so 0.
    const qint64 left = done > 0 ? qint64(double(now) * (1 - done) / done) : 0;
    // Stops count from 1, the list from 0; the clamp needs at least one stop in the plan.
    const size_t at = size_t(std::clamp(stop, 1, int(trip_.plan.stops.size())) - 1);
    const QString text
        = line(trip_.plan.stops[at].name, stop, int(trip_.plan.stops.size()), int(done * 100), left);
    QTextStream err(stderr);
    if (terminal_)
        err << "\r\033[K" << text << Qt::flush;
    else
        err << text << Qt::endl;
}

void RenderProgress::note(const QString& text)
{
    QTextStream(stderr) << (terminal_ ? "\r\033[K" : "") << "FD40: " << text << Qt::endl;
    // The note ended the terminal's line, so the next show() draws it again without waiting for
    // the interval.
    shownAt_ = -1;
}

void RenderProgress::finish(const QString& path, double seconds, int chapters)
{
    // The progress line is wiped first, as the result goes to standard output, which may be the
    // same terminal.
    if (terminal_)
        QTextStream(stderr) << "\r\033[K" << Qt::flush;
    // 60 s of video made in 20 s is 3.0 times real time.
    const double took = double(clock_.elapsed()) / 1000.0;
    QTextStream(stdout) << RenderMsg::tr("%1: %2 of video, %3 chapters, made in %4 s (%5 times real time)")
                               .arg(QFileInfo(path).absoluteFilePath(),
                                   minutes(std::llround(seconds * 1000), true))
                               .arg(chapters)
                               .arg(took, 0, 'f', 1)
                               .arg(took > 0 ? seconds / took : 0.0, 0, 'f', 1)
                        << Qt::endl;
}
