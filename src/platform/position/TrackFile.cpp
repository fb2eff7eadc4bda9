// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/position/TrackFile.h"

#include "platform/base/FileAccess.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>

#include <cmath>
#include <unistd.h>

namespace {
// Opens a recorded track and hands out its fixes one by one. open() and fromBytes() both end in
// start(), which chooses the format from the first bytes and gives the device to the track. next()
// then goes to nextNmea(), which feeds lines to nmea_, or to nextGpx(), which pulls XML tokens. A
// fault met while reading stays in error_ and stops further reading, so a caller looks at error()
// to tell a broken track from one that ended.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(TrackFile)
};

// An NMEA sentence has at most 82 characters; a longer line is no sentence
// and is passed over a piece at a time, bytes.
constexpr qint64 kMostLine = 4096;
// Where the first characters tell the format, bytes.
constexpr qint64 kSniff = 4096;

// Degrees from -most to most; a missing or malformed attribute gives nothing.
std::optional<double> coordinate(const QString& text, double most)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) && std::abs(v) <= most ? std::optional<double>(v) : std::nullopt;
}
} // namespace

std::unique_ptr<TrackFile> TrackFile::open(const QString& path, QString* error)
{
    const FileAccess::OpenResult opened = FileAccess::openRegularFile(path);
    if (!opened.ok()) {
        FileAccess::ReadResult why;
        why.error = opened.error;
        why.detail = opened.detail;
        *error = Msg::tr("%1: cannot be read: %2").arg(path, opened.detail.isEmpty() ? FileAccess::describe(why) : opened.detail);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    // With AutoCloseHandle the QFile closes the descriptor when it goes, so nobody else has to
    // once this has worked.
    if (!file->open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        *error = Msg::tr("%1: cannot be read: %2").arg(path, file->errorString());
        return nullptr;
    }
    return start(std::move(file), path, error);
}

std::unique_ptr<TrackFile> TrackFile::fromBytes(const QByteArray& bytes, QString* error)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return start(std::move(buffer), QStringLiteral("track"), error);
}

std::unique_ptr<TrackFile> TrackFile::start(std::unique_ptr<QIODevice> device, const QString& name, QString* error)
{
    // peek() leaves the bytes in the device, so the parser still reads from the very start. A byte
    // order mark and white space are skipped only to find the first telling character; an empty or
    // blank head is refused.
    const QByteArray head = device->peek(kSniff);
    qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i])))
        ++i;
    std::unique_ptr<TrackFile> track(new TrackFile);
    if (i < head.size() && head[i] == '<') {
        track->format_ = Format::Gpx;
        // The reader keeps a plain pointer. It stays good after the move below, since the device
        // itself does not move, and device_ is declared before xml_, so it is destroyed after it.
        track->xml_.setDevice(device.get());
    } else if (i < head.size() && (head[i] == '$' || head[i] == '!')) {
        track->format_ = Format::Nmea;
    } else {
        *error = Msg::tr("%1: neither NMEA 0183 sentences nor a GPX file").arg(name);
        return nullptr;
    }
    track->device_ = std::move(device);
    track->name_ = name;
    return track;
}

std::optional<PositionFix> TrackFile::next()
{
    if (!error_.isEmpty())
        return std::nullopt;
    return format_ == Format::Nmea ? nextNmea() : nextGpx();
}

std::optional<PositionFix> TrackFile::nextNmea()
{
    while (!nmeaDone_) {
        if (device_->atEnd()) {
            // The flag lets finish() give the last gathered fix just once; later calls return
            // nothing.
            nmeaDone_ = true;
            return nmea_.finish();
        }
        const QByteArray line = device_->readLine(kMostLine);
        // A blank line still holds its line end, so an empty result before the end of the device
        // means a read error.
        if (line.isEmpty() && !device_->atEnd()) {
            error_ = Msg::tr("%1: cannot be read: %2").arg(name_, device_->errorString());
            return std::nullopt;
        }
        // A last line without a line end is shorter than this and is still parsed.
        if (!line.endsWith('\n') && line.size() >= kMostLine - 1) {
            // The rest of an overlong line, which is no sentence either.
            while (!device_->atEnd() && !device_->readLine(kMostLine).endsWith('\n')) { }
            continue;
        }
        if (auto fix = nmea_.addLine(line))
            return fix;
    }
    return std::nullopt;
}

std::optional<PositionFix> TrackFile::nextGpx()
{
    // A point: <trkpt lat="" lon=""> with a <time> among its children.
    std::optional<GeoPoint> at;
    // Both live for one call only, as a call returns no sooner than the end of a point.
    std::optional<std::int64_t> timeMs;
    while (!xml_.atEnd()) {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("trkpt")) {
                const auto lat = coordinate(xml_.attributes().value(QLatin1String("lat")).toString(), 90);
                const auto lon = coordinate(xml_.attributes().value(QLatin1String("lon")).toString(), 180);
                // A bad coordinate leaves the point without a place, so its time is ignored and it
                // gives no fix.
                at = lat && lon ? std::optional<GeoPoint>(GeoPoint { *lat, *lon }) : std::nullopt;
                timeMs.reset();
            } else if (name == QLatin1String("time") && at) {
                // at is set only inside a trkpt, so the time in the file's metadata is not taken
                // for a point's.
                QDateTime when = QDateTime::fromString(xml_.readElementText().trimmed(), Qt::ISODateWithMs);
                // A time without a zone parses as local time. Changing the spec keeps the clock
                // reading: 12:00 becomes 12:00 UTC.
                if (when.isValid() && when.timeSpec() == Qt::LocalTime)
                    when.setTimeSpec(Qt::UTC); // GPX times are UTC
                if (when.isValid())
                    timeMs = when.toMSecsSinceEpoch();
            }
        } else if (token == QXmlStreamReader::EndElement && xml_.name() == QLatin1String("trkpt")) {
            // -1 means that no accuracy is known, as in NmeaParser.
            if (at && timeMs)
                return PositionFix { *timeMs, *at, -1 };
            at.reset();
        }
    }
    // A recording cut off in the middle counts as ended, without an error: the points before the
    // cut were already given.
    if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        error_ = Msg::tr("%1:%2: not a readable GPX file: %3").arg(name_).arg(xml_.lineNumber()).arg(xml_.errorString());
    return std::nullopt;
}
