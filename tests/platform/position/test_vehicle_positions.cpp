// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GTFS-Realtime VehiclePositions as a feed sends them.
#include "platform/position/VehiclePositions.h"

#include "VehiclePositions.pb.h"

#include <gtest/gtest.h>

namespace {

// Builds a feed message with the generated protobuf classes, serializes it and parses the bytes
// back into vehicle reports. One entity has its fields filled in, one leaves most out to exercise
// the fallbacks, and two must not appear in the result. Bytes that are no message must give an
// empty result and an error text.
TEST(VehiclePositions, EachVehicleWithItsTripStopAndPlace)
{
    fd40::realtime::FeedMessage m;
    m.mutable_header()->set_gtfs_realtime_version("2.0");
    m.mutable_header()->set_timestamp(1767250000);
    auto* a = m.add_entity();
    a->set_id("e1");
    auto* v = a->mutable_vehicle();
    v->mutable_trip()->set_trip_id("101110_weekday_1");
    v->mutable_vehicle()->set_id("bus 7");
    v->mutable_position()->set_latitude(42.33f);
    v->mutable_position()->set_longitude(140.93f);
    v->set_current_stop_sequence(12);
    v->set_current_status(fd40::realtime::VehiclePosition::STOPPED_AT);
    v->set_timestamp(1767249990);
    // No descriptor, no position, the default status; one deleted; one that is no vehicle.
    auto* b = m.add_entity();
    b->set_id("e2");
    b->mutable_vehicle()->mutable_trip()->set_trip_id("T2");
    b->mutable_vehicle()->set_current_stop_sequence(3);
    auto* gone = m.add_entity();
    gone->set_id("e3");
    gone->set_is_deleted(true);
    // Gives the deleted entity a vehicle, so that only its deleted flag can keep it out.
    gone->mutable_vehicle();
    m.add_entity()->set_id("e4");
    std::string bytes;
    ASSERT_TRUE(m.SerializeToString(&bytes));

    QString error;
    const auto vehicles = parseVehiclePositions(QByteArray::fromStdString(bytes), &error);
    ASSERT_TRUE(vehicles) << qPrintable(error);
    ASSERT_EQ(vehicles->size(), 2U);
    const VehicleReport& first = (*vehicles)[0];
    EXPECT_EQ(first.vehicleId, QStringLiteral("bus 7"));
    EXPECT_EQ(first.tripId, QStringLiteral("101110_weekday_1"));
    ASSERT_TRUE(first.position);
    // The feed holds coordinates as 32-bit floats, which near 42 are about 0.000004 apart, hence
    // the loose tolerance.
    EXPECT_NEAR(first.position->lat, 42.33, 1e-5);
    EXPECT_EQ(first.stopSequence, 12);
    EXPECT_TRUE(first.stoppedAt);
    // The feed counts seconds, the report milliseconds.
    EXPECT_EQ(first.timeMs, 1767249990000);
    const VehicleReport& second = (*vehicles)[1];
    // With no vehicle descriptor, the entity's own id takes its place.
    EXPECT_EQ(second.vehicleId, QStringLiteral("e2"));
    EXPECT_FALSE(second.position);
    EXPECT_FALSE(second.stoppedAt); // IN_TRANSIT_TO when not given
    // With no timestamp of its own, the vehicle gets the header's, 1767250000 seconds.
    EXPECT_EQ(second.timeMs, 1767250000000);

    // Each 0xff byte announces a further one, so the first number never ends and parsing fails.
    EXPECT_FALSE(parseVehiclePositions(QByteArray("\xff\xff\xff\xff", 4), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
