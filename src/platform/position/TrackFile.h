// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/GeoPosition.h"
#include "platform/position/NmeaParser.h"

#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <memory>
#include <optional>

// A recorded track read a fix at a time, so in little memory whatever its
// length: NMEA 0183 sentences or a GPX 1.1 (or 1.0) file, told by its first
// characters. Fixes without a time (GPX points without <time>) are passed
// over.
class TrackFile {
public:
    enum class Format { Nmea, Gpx };

    // Nothing, with the reason in error, when the file cannot be read or is
    // neither NMEA nor GPX.
    static std::unique_ptr<TrackFile> open(const QString& path, QString* error);
    // For tests and fuzzing: the track in a buffer of its own.
    static std::unique_ptr<TrackFile> fromBytes(const QByteArray& bytes, QString* error);

    Format format() const { return format_; }
    // The next fix; nothing at the end or when the file turns out broken
    // (error() then says why).
    std::optional<PositionFix> next();
    const QString& error() const { return error_; }

private:
    static std::unique_ptr<TrackFile> start(std::unique_ptr<QIODevice> device, const QString& name, QString* error);
    std::optional<PositionFix> nextNmea();
    std::optional<PositionFix> nextGpx();

    std::unique_ptr<QIODevice> device_;
    QString name_;
    Format format_ = Format::Nmea;
    NmeaParser nmea_;
    bool nmeaDone_ = false;
    QXmlStreamReader xml_;
    QString error_;
};
