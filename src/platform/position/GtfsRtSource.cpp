// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/position/GtfsRtSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// Polls one URL and turns each good answer into a vehiclesReported signal. start() fetches at once
// and then on every timer tick; finished() takes the reply and either hands its body to
// parseVehiclePositions or gives the reason to fetchFailed(). While reply_ is set a tick does
// nothing, so fetches never overlap. failures_ counts the failures since the last good answer.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(GtfsRtSource)
};

constexpr int kGiveUpAfter = 4;
// Far larger than a city's whole fleet, bytes: anything more is refused.
constexpr qint64 kMostBytes = 64LL << 20;
constexpr int kTimeoutMs = 20000;
} // namespace

GtfsRtSource::GtfsRtSource(QUrl url, int intervalS, QObject* parent)
    : PositionSource(parent)
    , url_(std::move(url))
{
    timer_.setInterval(intervalS * 1000);
    connect(&timer_, &QTimer::timeout, this, &GtfsRtSource::fetch);
    connect(&network_, &QNetworkAccessManager::finished, this, &GtfsRtSource::finished);
}

void GtfsRtSource::start()
{
    fetch();
    timer_.start();
}

void GtfsRtSource::fetch()
{
    if (reply_)
        return; // the last fetch is still on its way
    QNetworkRequest request(url_);
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setRawHeader("Accept", "application/x-protobuf, application/octet-stream");
    reply_ = network_.get(request);
    // abort() ends the reply with an error, so finished() still runs and counts it as a failure.
    // The check during the download keeps an endless body from filling the memory.
    connect(reply_, &QNetworkReply::downloadProgress, reply_, [reply = reply_](qint64 received, qint64) {
        if (received > kMostBytes)
            reply->abort();
    });
}

void GtfsRtSource::fetchFailed(const QString& why)
{
    // The first failure is told, the second and third are silent, and the fourth stops the timer
    // for good.
    if (++failures_ >= kGiveUpAfter) {
        timer_.stop();
        emit failed(Msg::tr("the feed at %1 failed %2 times in a row: %3").arg(url_.toDisplayString()).arg(failures_).arg(why));
    } else if (failures_ == 1) {
        emit troubled(Msg::tr("the feed at %1: %2; trying again").arg(url_.toDisplayString(), why));
    }
}

void GtfsRtSource::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        fetchFailed(reply->errorString());
        return;
    }
    // The status is 0 when the reply has no HTTP status, as with a file URL, and that is let
    // through.
    if (status != 0 && status != 200) {
        fetchFailed(Msg::tr("HTTP status %1").arg(status));
        return;
    }
    // One byte over the limit is enough to tell a body that is too large from one that just fits.
    const QByteArray body = reply->read(kMostBytes + 1);
    if (body.size() > kMostBytes) {
        fetchFailed(Msg::tr("larger than %1 MB").arg(kMostBytes >> 20));
        return;
    }
    QString why;
    const auto vehicles = parseVehiclePositions(body, &why);
    if (!vehicles) {
        fetchFailed(why);
        return;
    }
    if (failures_ > 0)
        emit recovered(Msg::tr("the feed at %1 answers again").arg(url_.toDisplayString()));
    failures_ = 0;
    emit vehiclesReported(*vehicles, QDateTime::currentMSecsSinceEpoch());
}
