// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/base/GeoPosition.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// Tells, from the positions of a bus, when it passes each stop of its trip:
// the stops' places laid along the trip's path (its shape where the feed has
// one, else the straight lines from stop to stop), each fix matched to a
// distance along that path. Pure logic, no clock and no I/O: fixes in,
// events out, in the order they happen.
//
// What real receivers give is taken into account: noise and outliers (the
// progress is the median of the latest fixes, and a fix off the path or
// ahead of what the bus could have driven is left out), fixes lost for a
// while (the stops passed meanwhile are caught up in order, each with the
// time it was passed, interpolated), stops passed without halting, long
// dwells, paths that pass a place twice (a fix is matched near the progress
// so far, never to a later pass of the same place), a bus first seen in the
// middle of its trip, and a bus that leaves the path for a while. The stop
// shown never goes back.
class StopDetector {
public:
    enum class EventKind {
        Located, // first placed on the path: stop is the one to show
        Passed, // stop left behind: the next one is to be shown
        Arrived, // at the last stop
        LeftRoute, // the fixes stay off the path (metres: how far)
        BackOnRoute,
    };
    struct Event {
        EventKind kind;
        int stop = 0; // index into the trip's stops
        std::int64_t timeMs = 0; // when it happened, by the fixes' clock
        double metres = 0;
    };

    // stops: the trip's stops in order (at least two); shape: the trip's
    // path, when the feed has one that passes every stop in order.
    explicit StopDetector(std::vector<GeoPoint> stops, const std::vector<GeoPoint>& shape = {});

    std::vector<Event> add(const PositionFix& fix);
    // From a feed that says which stop the bus is at (stoppedAt) or heading
    // for: every stop before that one is passed, none is taken back.
    std::vector<Event> addStopStatus(std::int64_t timeMs, int stop, bool stoppedAt);

    bool located() const { return located_; }
    bool arrived() const { return arrived_; }
    bool offRoute() const { return offRoute_; }
    // The stop to show: the one the bus is at or heading for.
    int shownStop() const { return shown_; }
    int stopCount() const { return static_cast<int>(stopAlong_.size()); }
    // Along the path from the bus to the stop shown, m (0 when there or past).
    double metresToShownStop() const;
    // From the last fix to the nearest point of the path, m (-1 before any).
    double metresFromRoute() const { return lastLateral_; }
    // Whether the shape was used; false when there was none or it did not
    // pass the stops in order, so that the lines between the stops are.
    bool followsShape() const { return usesShape_; }

    // Where each stop lies along the path, m from its start.
    const std::vector<double>& stopAlong() const { return stopAlong_; }

private:
    struct Point {
        double x = 0, y = 0; // m east and north of the trip's middle
    };
    struct Match {
        double along = 0; // m along the path
        double lateral = 0; // m from it
        int segment = 0;
    };
    struct Sample {
        std::int64_t timeMs;
        double along;
    };

    Point planar(const GeoPoint& g) const;
    // The nearest point of each segment between along lo and hi.
    std::vector<Match> matches(const Point& p, double lo, double hi) const;
    static std::vector<Match> nearestPlaces(const std::vector<Match>& all);
    double tolerance(const Match& m, double accuracyM) const;
    std::optional<Match> pick(const std::vector<Match>& all, double accuracyM) const;
    void placeStopsOnShape(const std::vector<Point>& stops);
    std::vector<Event> locate(const PositionFix& fix, const Point& p);
    void accept(std::int64_t timeMs, double along);
    void progress(std::int64_t timeMs, std::vector<Event>& events);
    std::int64_t passingTime(double along, std::int64_t now) const;
    void restartAt(double along);
    double passMargin(size_t stop) const;
    int shownAt(double along) const;

    double lat0_ = 0, lon0_ = 0, metresPerLonDegree_ = 0;
    std::vector<Point> path_;
    std::vector<double> pathAlong_; // at each point of the path
    std::vector<double> stopAlong_;
    bool usesShape_ = false;

    bool located_ = false;
    bool arrived_ = false;
    bool offRoute_ = false;
    int shown_ = 0;
    double along_ = 0; // the progress: the median of the recent fixes
    std::deque<Sample> recent_; // the fixes the median is taken over
    std::deque<Sample> history_; // the latest accepted fixes, for passing times
    std::int64_t lastTimeMs_ = INT64_MIN;
    std::int64_t lastAcceptedMs_ = 0;
    std::int64_t locatedMs_ = 0;
    double lastLateral_ = -1;
    // Before the bus is placed, and while it is off the path: the fix that
    // the next must agree with.
    struct Pending {
        std::int64_t timeMs;
        Point at;
        std::vector<Match> candidates;
    };
    std::optional<Pending> pending_;
    int offFixes_ = 0;
    std::int64_t firstOffMs_ = 0;
};
