// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/position/NmeaParser.h"

#include <QDateTime>
#include <QList>

#include <cmath>

namespace {
// Gathers the sentences that carry one time of day into one fix. addLine() checks and splits a
// line with fields(), reads position, date or error by the sentence's type and merges them into
// cycle_. A sentence with a different time first makes flush() close the gathered cycle, so a fix
// comes out one sentence late and finish() is needed for the last. A line that is passed over
// leaves cycle_ as it was. dayMs_ and lastTimeOfDayMs_ outlive the cycles and turn times of day
// into absolute times.
constexpr std::int64_t kDayMs = 86400000;
// A clock that goes back by more than this has passed midnight, ms.
constexpr int kMidnightMs = 12 * 3600 * 1000;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The fields of a sentence whose checksum, when it has one, is right.
std::optional<QList<QByteArrayView>> fields(QByteArrayView line)
{
    line = line.trimmed();
    if (line.size() < 7 || (line[0] != '$' && line[0] != '!'))
        return std::nullopt;
    QByteArrayView body = line.sliced(1);
    const qsizetype star = body.lastIndexOf('*');
    if (star >= 0) {
        if (star + 3 != body.size())
            return std::nullopt;
        const int high = hexDigit(body[star + 1]), low = hexDigit(body[star + 2]);
        // The sum is the XOR of the bytes between the leading mark and the star, both left out.
        // The digits 4A stand for 4 * 16 + 10 = 74.
        unsigned char sum = 0;
        for (qsizetype i = 0; i < star; ++i)
            sum ^= static_cast<unsigned char>(body[i]);
        if (high < 0 || low < 0 || sum != high * 16 + low)
            return std::nullopt;
        body = body.first(star);
    }
    QList<QByteArrayView> out;
    qsizetype from = 0;
    // Going one step past the last byte closes the final field, so out is never empty and
    // addLine() may call front(). Empty fields are kept, as the positions of the others depend on
    // them.
    for (qsizetype i = 0; i <= body.size(); ++i)
        if (i == body.size() || body[i] == ',') {
            out.append(body.sliced(from, i - from));
            from = i + 1;
        }
    return out;
}

std::optional<double> number(QByteArrayView text)
{
    bool ok = false;
    // An empty field does not parse; "inf" and "nan" do, hence the test for a finite value.
    const double v = QByteArray(text.data(), text.size()).toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// hhmmss(.sss) as ms of the day.
std::optional<int> timeOfDay(QByteArrayView text)
{
    if (text.size() < 6)
        return std::nullopt;
    const auto v = number(text);
    if (!v || *v < 0 || *v >= 240000)
        return std::nullopt;
    const auto whole = static_cast<int>(*v);
    // 123519.5 gives 12, 35 and 19, so 45319 s, and with the fraction 45319500 ms. Second 60 is a
    // leap second, so the result can go a little past the end of the day.
    const int h = whole / 10000, m = whole / 100 % 100, s = whole % 100;
    if (h > 23 || m > 59 || s > 60)
        return std::nullopt;
    return ((h * 60 + m) * 60 + s) * 1000 + static_cast<int>(std::lround((*v - whole) * 1000));
}

// ddmm.mmm with its hemisphere as degrees; most: 90 or 180.
std::optional<double> degrees(QByteArrayView value, QByteArrayView hemisphere, double most, char negative)
{
    const auto v = number(value);
    if (!v || *v < 0 || hemisphere.size() != 1)
        return std::nullopt;
    // 4807.038 is 48 degrees and 7.038 minutes: 48 + 7.038 / 60 = 48.1173.
    const double whole = std::floor(*v / 100);
    const double minutes = *v - whole * 100;
    const double deg = whole + minutes / 60;
    if (minutes >= 60 || deg > most)
        return std::nullopt;
    return hemisphere[0] == negative ? -deg : deg;
}

std::optional<GeoPoint> place(const QList<QByteArrayView>& f, qsizetype at)
{
    if (f.size() < at + 4)
        return std::nullopt;
    const auto lat = degrees(f[at], f[at + 1], 90, 'S');
    const auto lon = degrees(f[at + 2], f[at + 3], 180, 'W');
    // degrees() knows only the negative letter and would take any other as north or east, so the
    // letters are checked here.
    if (!lat || !lon || (f[at + 1] != "N" && f[at + 1] != "S") || (f[at + 3] != "E" && f[at + 3] != "W"))
        return std::nullopt;
    return GeoPoint { *lat, *lon };
}
} // namespace

// Empties cycle_ even when there is no fix to give, so that no error or date leaks into the next
// time. A cycle with GST alone gives nothing and leaves the day count alone.
std::optional<PositionFix> NmeaParser::flush()
{
    const Cycle c = cycle_;
    cycle_ = Cycle {};
    if (!c.hasPosition || c.timeOfDayMs < 0)
        return std::nullopt;
    if (c.dayMs >= 0) {
        dayMs_ = c.dayMs;
        dated_ = true;
    } else if (!dated_ && lastTimeOfDayMs_ >= 0 && c.timeOfDayMs + kMidnightMs < lastTimeOfDayMs_) {
        // After 23:59:59 (86399000) a time of 00:00:01 (1000) is more than 12 hours back and
        // starts a new day; a step back of a few seconds does not. Once a date was seen, days come
        // from RMC alone.
        dayMs_ += kDayMs;
    }
    lastTimeOfDayMs_ = c.timeOfDayMs;
    return PositionFix { dayMs_ + c.timeOfDayMs, c.at, c.accuracyM };
}

std::optional<PositionFix> NmeaParser::finish()
{
    return flush();
}

std::optional<PositionFix> NmeaParser::addLine(QByteArrayView line)
{
    const auto parsed = fields(line);
    // Two characters of talker and three of type: GPGGA and GNGGA are read alike once sliced(2)
    // has dropped the talker.
    if (!parsed || parsed->front().size() != 5)
        return std::nullopt;
    const QList<QByteArrayView>& f = *parsed;
    const QByteArrayView type = f.front().sliced(2);
    // Where each sentence has its time, and whether it says it has a fix.
    qsizetype timeAt = 1;
    std::optional<GeoPoint> at;
    std::int64_t dayMs = -1;
    double accuracyM = -1;
    if (type == "RMC" && f.size() >= 10) {
        if (f[2] != "A")
            return std::nullopt;
        at = place(f, 3);
        const QByteArrayView d = f[9];
        if (d.size() == 6) {
            // ddmmyy: 230326 is day 23, month 3, year 2026. An impossible date leaves dayMs at -1,
            // and the sentence still gives its position.
            const auto v = number(d);
            const QDate date = v && *v >= 0 && *v < 1000000 ? QDate(2000 + static_cast<int>(*v) % 100, static_cast<int>(*v) / 100 % 100,
                                       static_cast<int>(*v) / 10000)
                                 : QDate();
            if (date.isValid())
                dayMs = QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        }
    } else if (type == "GGA" && f.size() >= 7) {
        if (f[6].isEmpty() || f[6] == "0")
            return std::nullopt;
        at = place(f, 2);
    } else if (type == "GNS" && f.size() >= 7) {
        if (f[6].isEmpty() || f[6].first(1) == "N")
            return std::nullopt;
        at = place(f, 2);
    } else if (type == "GLL" && f.size() >= 7) {
        if (f[6] != "A")
            return std::nullopt;
        at = place(f, 1);
        timeAt = 5;
    } else if (type == "GST" && f.size() >= 8) {
        const auto latError = number(f[6]), lonError = number(f[7]);
        if (!latError || !lonError)
            return std::nullopt;
        // The errors in latitude and longitude become one distance: 3 and 4 give 5.
        accuracyM = std::hypot(*latError, *lonError);
    } else {
        return std::nullopt;
    }
    const std::optional<int> time = timeOfDay(f[timeAt]);
    // GST has no position and passes by its accuracy; the other types need a readable place.
    if (!time || (accuracyM < 0 && !at))
        return std::nullopt;
    std::optional<PositionFix> done;
    // This must come before the new values are stored, or they would mix with the finished cycle.
    if (cycle_.timeOfDayMs >= 0 && cycle_.timeOfDayMs != *time)
        done = flush();
    cycle_.timeOfDayMs = *time;
    if (at) {
        cycle_.at = *at;
        cycle_.hasPosition = true;
    }
    // Only what this sentence brought is overwritten, so a GGA after an RMC does not wipe out its
    // date.
    if (dayMs >= 0)
        cycle_.dayMs = dayMs;
    if (accuracyM >= 0)
        cycle_.accuracyM = accuracyM;
    return done;
}
