// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/position/GpsdSource.h"

#include <QCoreApplication>

#include <gps.h>

#include <cerrno>
#include <cmath>

namespace {
// Only lends its name as the translation context of the messages below.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GpsdSource)
};

constexpr int kRetryMs = 2000;
constexpr qint64 kGiveUpMs = 60000;
} // namespace

GpsdSource::GpsdSource(QString host, QString port, QObject* parent)
    : PositionSource(parent)
    , host_(std::move(host))
    , port_(std::move(port))
    , data_(std::make_unique<gps_data_t>())
{
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &GpsdSource::retry);
}

GpsdSource::~GpsdSource()
{
    disconnectFromGpsd();
}

QString GpsdSource::where() const
{
    return QStringLiteral("%1:%2").arg(host_, port_);
}

// One attempt, made with no connection open because data_ is overwritten. On failure it fills why
// and leaves nothing open, so retry() can simply call it again.
bool GpsdSource::connectToGpsd(QString* why)
{
    *data_ = {};
    errno = 0;
    if (gps_open(host_.toUtf8().constData(), port_.toUtf8().constData(), data_.get()) != 0) {
        *why = QString::fromUtf8(gps_errstr(errno));
        return false;
    }
    // Set before the stream request, so that disconnectFromGpsd() closes the connection if that
    // request fails.
    open_ = true;
    if (gps_stream(data_.get(), WATCH_ENABLE | WATCH_JSON, nullptr) != 0) {
        *why = QString::fromUtf8(gps_errstr(errno));
        disconnectFromGpsd();
        return false;
    }
    notifier_ = std::make_unique<QSocketNotifier>(static_cast<qintptr>(data_->gps_fd), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &GpsdSource::readAvailable);
    return true;
}

void GpsdSource::disconnectFromGpsd()
{
    // The notifier goes first, as it watches the descriptor that gps_close() closes.
    notifier_.reset();
    if (open_) {
        gps_stream(data_.get(), WATCH_DISABLE, nullptr);
        gps_close(data_.get());
        open_ = false;
    }
}

// A failure here is reported at once and starts no retries; those follow only the loss of a
// connection that had worked.
void GpsdSource::start()
{
    QString why;
    if (!connectToGpsd(&why))
        emit failed(Msg::tr("gpsd does not answer at %1 (%2): is it running? (gpsd -n DEVICE)").arg(where(), why));
}

void GpsdSource::readAvailable()
{
    // One read may leave further reports in the library's buffer, for which the socket would not
    // signal again, so the loop goes on while any wait.
    do {
        data_->set = 0;
        if (gps_read(data_.get(), nullptr, 0) < 0) {
            disconnectFromGpsd();
            emit troubled(Msg::tr("lost gpsd at %1: trying again for a minute").arg(where()));
            lostFor_.start();
            retry_.start();
            return;
        }
        const gps_fix_t& f = data_->fix;
        // A report without both position and time, or with less than a 2D fix, is passed over
        // silently.
        if ((data_->set & LATLON_SET) && (data_->set & TIME_SET) && f.mode >= MODE_2D && std::isfinite(f.latitude)
            && std::isfinite(f.longitude)) {
            PositionFix fix;
            // 12 s and 345678901 ns give 12345 ms; the rest is cut off.
            fix.timeMs = static_cast<std::int64_t>(f.time.tv_sec) * 1000 + f.time.tv_nsec / 1000000;
            fix.at = { f.latitude, f.longitude };
            // -1 stands for an unknown accuracy.
            fix.accuracyM = std::isfinite(f.eph) ? f.eph : -1;
            emit fixed(fix);
        }
    } while (open_ && gps_waiting(data_.get(), 0));
}

void GpsdSource::retry()
{
    QString why;
    if (connectToGpsd(&why)) {
        retry_.stop();
        emit recovered(Msg::tr("gpsd at %1 answers again").arg(where()));
        return;
    }
    // Looked at only after a failed attempt, so an answer that comes late still counts as
    // recovery. Stopping the timer makes this failure the last word.
    if (lostFor_.elapsed() >= kGiveUpMs) {
        retry_.stop();
        emit failed(Msg::tr("gpsd at %1 has not answered for a minute (%2)").arg(where(), why));
    }
}
