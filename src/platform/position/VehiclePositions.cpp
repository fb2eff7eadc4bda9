// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/position/VehiclePositions.h"

#include "VehiclePositions.pb.h"

#include <QCoreApplication>

#include <cmath>

namespace {
// Decodes a protocol buffer message into plain VehicleReport values. Bytes that do not decode fail
// as a whole, and entities that are deleted or carry no vehicle are passed over. Each other entity
// gives one report, in the message's order; a detail that is missing or out of range leaves its
// field unset and does not drop the vehicle.
class Msg {
    Q_DECLARE_TR_FUNCTIONS(VehiclePositions)
};

QString text(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Seconds since 1970 as ms, 0 for what no clock gives.
std::int64_t milliseconds(std::uint64_t seconds)
{
    constexpr std::uint64_t kLatest = 32503680000; // 3000-01-01
    // A time sent in ms, such as 1700000000000, is over the limit and gives 0. Testing first also
    // keeps the product from overflowing.
    return seconds > kLatest ? 0 : static_cast<std::int64_t>(seconds) * 1000;
}
} // namespace

std::optional<std::vector<VehicleReport>> parseVehiclePositions(const QByteArray& bytes, QString* error)
{
    fd40::realtime::FeedMessage message;
    if (!message.ParseFromArray(bytes.constData(), static_cast<int>(bytes.size()))) {
        *error = Msg::tr("not a GTFS-Realtime message");
        return std::nullopt;
    }
    std::vector<VehicleReport> out;
    for (const auto& entity : message.entity()) {
        if (entity.is_deleted() || !entity.has_vehicle())
            continue;
        const auto& v = entity.vehicle();
        VehicleReport r;
        r.vehicleId = text(v.has_vehicle() && !v.vehicle().id().empty() ? v.vehicle().id() : entity.id());
        r.tripId = text(v.trip().trip_id());
        r.routeId = text(v.trip().route_id());
        if (v.has_position() && v.position().has_latitude() && v.position().has_longitude()) {
            const GeoPoint p { v.position().latitude(), v.position().longitude() };
            // Exactly 0, 0 is taken as no position.
            if (std::isfinite(p.lat) && std::isfinite(p.lon) && std::abs(p.lat) <= 90 && std::abs(p.lon) <= 180
                && !(p.lat == 0 && p.lon == 0))
                r.position = p;
        }
        // The field is unsigned, and a larger value would not fit the int.
        if (v.has_current_stop_sequence() && v.current_stop_sequence() <= INT32_MAX)
            r.stopSequence = static_cast<int>(v.current_stop_sequence());
        r.stopId = text(v.stop_id());
        r.stoppedAt = v.current_status() == fd40::realtime::VehiclePosition::STOPPED_AT;
        // With neither timestamp set, the header's default of 0 comes through as 0.
        r.timeMs = milliseconds(v.has_timestamp() ? v.timestamp() : message.header().timestamp());
        out.push_back(std::move(r));
    }
    return out;
}
