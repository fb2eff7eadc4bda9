// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/position/TrackSource.h"

#include <algorithm>
#include <cmath>

// Plays a track by the clock. start() reads the first fix and sets the one-shot timer; emitDue()
// gives every fix that is due and sets the timer for the next. Due times count from firstMs_ and
// clock_ together, so resync() moves both.
TrackSource::TrackSource(std::unique_ptr<TrackFile> track, double speed, QObject* parent)
    : PositionSource(parent)
    , track_(std::move(track))
    , speed_(speed)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TrackSource::emitDue);
}

void TrackSource::start()
{
    next_ = track_->next();
    if (next_)
        firstMs_ = lastMs_ = next_->timeMs;
    clock_.start();
    timer_.start(0);
}

void TrackSource::resync()
{
    firstMs_ = lastMs_;
    clock_.restart();
    timer_.start(0);
}

void TrackSource::emitDue()
{
    // Every fix that is due now, then a wait for the next.
    while (next_) {
        // At speed 2 a fix 3000 ms after firstMs_ is due at 1500 ms.
        const double dueMs = static_cast<double>(next_->timeMs - firstMs_) / speed_;
        const auto wait = static_cast<qint64>(std::ceil(dueMs)) - clock_.elapsed();
        if (wait > 0) {
            // The cap keeps the wait within an int; waking early only computes it again.
            timer_.start(static_cast<int>(std::min<qint64>(wait, 24LL * 3600 * 1000)));
            return;
        }
        const PositionFix fix = *next_;
        lastMs_ = std::max(lastMs_, fix.timeMs);
        next_ = track_->next();
        emit fixed(fix);
    }
    if (!track_->error().isEmpty())
        emit failed(track_->error());
    else
        emit ended();
}
