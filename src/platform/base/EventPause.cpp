// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/EventPause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace {
// Blocks the caller in short sleeps, handling pending events between them except user input, which
// stays queued.
void runPendingPaints()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

void pauseExcludingUserInput(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Runs even when ms is 0, so pending paints are handled before any return.
    runPendingPaints();
    while (clock.elapsed() < ms) {
        const qint64 left = ms - clock.elapsed();
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
        runPendingPaints();
    }
}

void waitExcludingUserInput(const std::function<bool()>& done)
{
    runPendingPaints();
    // Asked again after each round of events, so a handler run there can end the wait.
    while (!done()) {
        QThread::msleep(1);
        runPendingPaints();
    }
}
