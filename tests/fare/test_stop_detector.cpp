// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stop detector on simulated rides of what real receivers and routes
// give: each ride drives a road with stops, dwells and a receiver's faults,
// and every stop must be stepped once, in order, never before the bus
// passed it, soon after the first fix that could tell (the delay). The
// figures of each ride are printed.
#include "fare/StopDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace {

constexpr double kLat0 = 42.32;
constexpr double kLon0 = 140.97;
constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
constexpr std::int64_t kStartMs = 1'767'225'600'000; // 2026-01-01 00:00 UTC

struct Xy {
    double x = 0, y = 0;
};

GeoPoint geo(Xy p)
{
    return { kLat0 + p.y / kMetresPerDegree, kLon0 + p.x / (kMetresPerDegree * std::cos(kLat0 * std::numbers::pi / 180)) };
}

// A road as a line through its corners, m.
class Road {
public:
    explicit Road(std::vector<Xy> corners)
        : corners_(std::move(corners))
    {
        along_.push_back(0);
        for (size_t k = 1; k < corners_.size(); ++k)
            along_.push_back(along_.back() + std::hypot(corners_[k].x - corners_[k - 1].x, corners_[k].y - corners_[k - 1].y));
    }
    double length() const { return along_.back(); }
    // The point at s along the road, moved side metres to its left.
    Xy at(double s, double side = 0) const
    {
        size_t k = 0;
        while (k + 2 < corners_.size() && along_[k + 1] < s)
            ++k;
        const Xy a = corners_[k], b = corners_[k + 1];
        const double length = along_[k + 1] - along_[k];
        const double t = std::clamp((s - along_[k]) / length, 0.0, 1.0);
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        return { a.x + t * (b.x - a.x) - uy * side, a.y + t * (b.y - a.y) + ux * side };
    }
    const std::vector<Xy>& corners() const { return corners_; }

private:
    std::vector<Xy> corners_;
    std::vector<double> along_;
};

// Gaussian noise that is the same on every standard library: the engine's
// output is fixed by the standard, the distributions are not.
class Noise {
public:
    double uniform() { return (static_cast<double>(engine_()) + 0.5) / 4294967296.0; }
    double gauss(double sigma)
    {
        return sigma * std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
    }

private:
    std::mt19937 engine_ { 20260101 };
};

struct Ride {
    const char* name;
    Road road;
    std::vector<double> stops; // along the road, m
    double dwellS = 15; // at every stop but those passed without halting
    double speed = 10; // m/s
    double noiseM = 5; // per axis, 1 sigma
    int outlierEvery = 0; // every so many fixes one is an outlier
    double outlierM = 0;
    double gapFromS = -1, gapToS = -1; // no fixes then
    double startAlong = 0; // where the first fix is
    double detourFrom = -1, detourTo = -1, detourM = 0; // the bus drives away from the road there
    bool shape = false; // the feed's path is the road; else the lines between its stops
    bool halts = true; // false: every stop between the ends passed without halting
    double stopSideM = 8; // the stop's place in the feed beside the road
    int fixEveryS = 1;
    double mostDelayS = 8; // from passing to step
};

struct Figures {
    int expected = 0, detected = 0, wrong = 0;
    double worstDelayS = 0, meanDelayS = 0, worstTimeErrorS = 0;
};

Figures drive(const Ride& ride, std::vector<StopDetector::Event>* all = nullptr)
{
    std::vector<GeoPoint> stops, shape;
    for (double s : ride.stops)
        stops.push_back(geo(ride.road.at(s, ride.stopSideM)));
    if (ride.shape)
        for (const Xy& c : ride.road.corners())
            shape.push_back(geo(c));
    StopDetector detector(stops, shape);
    EXPECT_EQ(detector.followsShape(), ride.shape) << ride.name;

    // The true ride, a second at a time: driving, or waiting at a stop.
    std::vector<double> along;
    double s = ride.startAlong;
    size_t next = 0;
    while (next < ride.stops.size() && ride.stops[next] < s)
        ++next;
    double wait = 0;
    while (true) {
        along.push_back(s);
        if (wait > 0) {
            wait -= 1;
            continue;
        }
        if (next == ride.stops.size())
            break;
        const bool halt = ride.halts || next == 0 || next + 1 == ride.stops.size();
        if (halt && s >= ride.stops[next]) {
            wait = ride.dwellS + (next + 1 == ride.stops.size() ? 30 : 0);
            ++next;
            continue;
        }
        if (!halt && s > ride.stops[next])
            ++next;
        s = std::min(s + ride.speed, halt ? ride.stops[next] : ride.road.length());
    }
    const auto passedAt = [&](size_t stop) {
        for (size_t t = 0; t < along.size(); ++t)
            if (along[t] > ride.stops[stop])
                return static_cast<double>(t);
        return -1.0;
    };

    // The first fix at or after a moment: no detector steps sooner.
    std::vector<double> fixTimes;
    for (size_t t = 0; t < along.size(); t += static_cast<size_t>(ride.fixEveryS))
        if (!(static_cast<double>(t) >= ride.gapFromS && static_cast<double>(t) < ride.gapToS))
            fixTimes.push_back(static_cast<double>(t));
    const auto firstFixFrom = [&](double t) { return *std::lower_bound(fixTimes.begin(), fixTimes.end(), t); };

    Noise noise;
    Figures f;
    int firstShown = -1;
    int expectNext = -1;
    double delays = 0;
    for (size_t t = 0; t < along.size(); t += static_cast<size_t>(ride.fixEveryS)) {
        const auto seconds = static_cast<double>(t);
        if (seconds >= ride.gapFromS && seconds < ride.gapToS)
            continue;
        double side = 0;
        if (along[t] > ride.detourFrom && along[t] < ride.detourTo)
            side = ride.detourM * std::min({ 1.0, (along[t] - ride.detourFrom) / 50, (ride.detourTo - along[t]) / 50 });
        Xy p = ride.road.at(along[t], side);
        p.x += noise.gauss(ride.noiseM);
        p.y += noise.gauss(ride.noiseM);
        if (ride.outlierEvery > 0 && (t / static_cast<size_t>(ride.fixEveryS)) % static_cast<size_t>(ride.outlierEvery) == 7) {
            const double angle = 2 * std::numbers::pi * noise.uniform();
            const double far = ride.outlierM * (1 + noise.uniform());
            p.x += far * std::cos(angle);
            p.y += far * std::sin(angle);
        }
        const std::int64_t now = kStartMs + static_cast<std::int64_t>(t) * 1000;
        for (const StopDetector::Event& e : detector.add({ now, geo(p), -1 })) {
            if (all)
                all->push_back(e);
            if (e.kind == StopDetector::EventKind::Located) {
                firstShown = e.stop;
                expectNext = e.stop;
                continue;
            }
            if (e.kind != StopDetector::EventKind::Passed && e.kind != StopDetector::EventKind::Arrived)
                continue;
            // A step out of order, twice, or before the bus got there is wrong.
            const double truth = e.kind == StopDetector::EventKind::Passed
                ? passedAt(static_cast<size_t>(e.stop))
                : seconds; // arrival: checked by its place below
            if (e.stop != expectNext || truth < 0 || truth > seconds) {
                ++f.wrong;
                continue;
            }
            ++expectNext;
            ++f.detected;
            if (e.kind == StopDetector::EventKind::Passed) {
                const double delay = seconds - firstFixFrom(truth);
                delays += delay;
                f.worstDelayS = std::max(f.worstDelayS, delay);
                f.worstTimeErrorS
                    = std::max(f.worstTimeErrorS, std::abs(static_cast<double>(e.timeMs - kStartMs) / 1000 - truth));
            } else if (ride.stops.back() - along[t] > 50) {
                ++f.wrong;
            }
        }
    }
    // Every stop from the one the bus was first seen at or heading for.
    size_t first = 0;
    while (first < ride.stops.size() && ride.stops[first] + 30 < ride.startAlong)
        ++first;
    f.expected = static_cast<int>(ride.stops.size() - first);
    EXPECT_EQ(firstShown, static_cast<int>(first)) << ride.name << ": located at the wrong stop";
    EXPECT_TRUE(detector.arrived()) << ride.name;
    f.meanDelayS = f.detected > 1 ? delays / (f.detected - 1) : 0;
    std::printf("%-58s %3d/%-3d wrong %d, delay mean %4.1f s, worst %4.1f s, passing time off by %4.1f s at worst\n",
        ride.name, f.detected, f.expected, f.wrong, f.meanDelayS, f.worstDelayS, f.worstTimeErrorS);
    return f;
}

Road straightRoad(double length)
{
    return Road({ { 0, 0 }, { length * 0.6, 0 }, { length * 0.6, length * 0.4 } });
}

std::vector<double> every(double from, double to, double step)
{
    std::vector<double> out;
    for (double s = from; s <= to + 1e-9; s += step)
        out.push_back(s);
    return out;
}

// A street out and back again on its other side, 12 m away.
Road outAndBack() { return Road({ { 0, 0 }, { 1000, 0 }, { 1000, 12 }, { 0, 12 } }); }
std::vector<double> outAndBackStops() { return { 0, 250, 500, 750, 1006, 1262, 1512, 1762, 2012 }; }

// A block driven round, through the stop at 450 twice (at 450 and 1650).
Road loop() { return Road({ { 0, 0 }, { 600, 0 }, { 600, 300 }, { 300, 300 }, { 300, 0 }, { 900, 0 } }); }

TEST(StopDetector, EveryStopOnceInOrderOnHardRides)
{
    const std::vector<Ride> rides {
        { .name = "clean, noise 5 m", .road = straightRoad(4000), .stops = every(0, 4000, 400) },
        { .name = "noise 15 m, dwells of 3 minutes", .road = straightRoad(4000), .stops = every(0, 4000, 400),
            .dwellS = 180, .noiseM = 15, .mostDelayS = 12 },
        { .name = "outliers of 50-100 m in 1 fix of 10, noise 10 m", .road = straightRoad(4000),
            .stops = every(0, 4000, 400), .dwellS = 60, .noiseM = 10, .outlierEvery = 10, .outlierM = 50,
            .mostDelayS = 12 },
        { .name = "fixes lost for 60 s over two stops", .road = straightRoad(4000), .stops = every(0, 4000, 250),
            .noiseM = 8, .gapFromS = 100, .gapToS = 160, .mostDelayS = 75 }, // one passed just before
        { .name = "stops 100 m apart passed without halting, 12 m/s", .road = straightRoad(2000),
            .stops = every(0, 2000, 100), .speed = 12, .noiseM = 8, .halts = false },
        { .name = "a fix every 5 s", .road = straightRoad(4000), .stops = every(0, 4000, 300), .noiseM = 8,
            .fixEveryS = 5, .mostDelayS = 25 },
        { .name = "a loop through one stop twice", .road = loop(),
            .stops = { 0, 450, 600, 900, 1200, 1500, 1650, 2000, 2100 }, .noiseM = 8 },
        { .name = "a loop through one stop twice, along the shape", .road = loop(),
            .stops = { 0, 450, 600, 900, 1200, 1500, 1650, 2000, 2100 }, .noiseM = 8, .shape = true },
        { .name = "out and back on the two sides of one street", .road = outAndBack(), .stops = outAndBackStops(),
            .noiseM = 10, .stopSideM = 0 },
        { .name = "started mid-trip, on the way back", .road = outAndBack(), .stops = outAndBackStops(),
            .noiseM = 8, .startAlong = 1400, .stopSideM = 0 },
        { .name = "started mid-trip, halted at a stop", .road = straightRoad(4000), .stops = every(0, 4000, 400),
            .noiseM = 8, .startAlong = 1600 },
        { .name = "leaves the route for 500 m, 300 m away", .road = straightRoad(4000),
            .stops = every(0, 4000, 400), .noiseM = 8, .detourFrom = 1650, .detourTo = 2150, .detourM = 300,
            .mostDelayS = 15 },
        { .name = "a bending road, the lines between stops as the path",
            .road = Road({ { 0, 0 }, { 250, 70 }, { 500, 0 }, { 750, -70 }, { 1000, 0 }, { 1250, 70 }, { 1500, 0 } }),
            .stops = { 0, 518, 1036, 1554 }, .noiseM = 8, .mostDelayS = 10 },
    };
    for (const Ride& ride : rides) {
        std::vector<StopDetector::Event> events;
        const Figures f = drive(ride, &events);
        EXPECT_EQ(f.detected, f.expected) << ride.name;
        EXPECT_EQ(f.wrong, 0) << ride.name;
        EXPECT_LE(f.worstDelayS, ride.mostDelayS) << ride.name;
        const auto count = [&](StopDetector::EventKind kind) {
            return std::count_if(events.begin(), events.end(), [kind](const auto& e) { return e.kind == kind; });
        };
        EXPECT_EQ(count(StopDetector::EventKind::LeftRoute), ride.detourM > 0 ? 1 : 0) << ride.name;
        EXPECT_EQ(count(StopDetector::EventKind::BackOnRoute), ride.detourM > 0 ? 1 : 0) << ride.name;
    }
}

TEST(StopDetector, AFeedsStopStatusStepsInOrderAndNeverBack)
{
    const Road road = straightRoad(2000);
    std::vector<GeoPoint> stops;
    for (double s : every(0, 2000, 400))
        stops.push_back(geo(road.at(s)));
    StopDetector detector(stops);
    using K = StopDetector::EventKind;
    const auto kinds = [](const std::vector<StopDetector::Event>& events) {
        std::vector<std::pair<K, int>> out;
        for (const auto& e : events)
            out.emplace_back(e.kind, e.stop);
        return out;
    };
    EXPECT_EQ(kinds(detector.addStopStatus(kStartMs, 1, false)), (std::vector<std::pair<K, int>> { { K::Located, 1 } }));
    // Two updates apart the bus went past three stops: each is stepped.
    EXPECT_EQ(kinds(detector.addStopStatus(kStartMs + 30000, 4, false)),
        (std::vector<std::pair<K, int>> { { K::Passed, 1 }, { K::Passed, 2 }, { K::Passed, 3 } }));
    EXPECT_TRUE(detector.addStopStatus(kStartMs + 60000, 2, true).empty());
    // A position just past the stop it is heading for keeps the display there.
    EXPECT_TRUE(detector.add({ kStartMs + 61000, geo(road.at(1410)), -1 }).empty());
    EXPECT_EQ(detector.shownStop(), 4);
    EXPECT_EQ(kinds(detector.addStopStatus(kStartMs + 90000, 5, true)),
        (std::vector<std::pair<K, int>> { { K::Passed, 4 }, { K::Arrived, 5 } }));
    EXPECT_TRUE(detector.arrived());
}

TEST(StopDetector, AShapeThatMissesTheStopsIsNotUsed)
{
    const std::vector<GeoPoint> stops { geo({ 0, 0 }), geo({ 500, 0 }), geo({ 1000, 0 }) };
    // 2 km north of the stops, and one that has them in the wrong order.
    EXPECT_FALSE(StopDetector(stops, { geo({ 0, 2000 }), geo({ 1000, 2000 }) }).followsShape());
    EXPECT_FALSE(StopDetector(stops, { geo({ 1000, 0 }), geo({ 0, 0 }) }).followsShape());
    StopDetector fits(stops, { geo({ -100, 5 }), geo({ 1100, 5 }) });
    EXPECT_TRUE(fits.followsShape());
    EXPECT_NEAR(fits.stopAlong()[1], 600, 1);
}

TEST(StopDetector, FixesFarFromTheRouteNeverPlaceTheBus)
{
    const std::vector<GeoPoint> stops { geo({ 0, 0 }), geo({ 500, 0 }), geo({ 1000, 0 }) };
    StopDetector detector(stops);
    for (int t = 0; t < 60; ++t)
        EXPECT_TRUE(detector.add({ kStartMs + t * 1000, geo({ 500, 3000 }), -1 }).empty());
    EXPECT_FALSE(detector.located());
    EXPECT_NEAR(detector.metresFromRoute(), 3000, 1);
    // Nor does a fix too poor to tell, or one from before the last.
    EXPECT_TRUE(detector.add({ kStartMs + 61000, geo({ 0, 0 }), 500 }).empty());
    EXPECT_TRUE(detector.add({ kStartMs + 62000, geo({ 0, 0 }), 5 }).empty());
    EXPECT_TRUE(detector.add({ kStartMs + 30000, geo({ 5, 0 }), 5 }).empty());
    EXPECT_EQ(detector.add({ kStartMs + 63000, geo({ 5, 0 }), 5 }).size(), 1U);
    EXPECT_TRUE(detector.located());
    EXPECT_EQ(detector.shownStop(), 0);
}

} // namespace
