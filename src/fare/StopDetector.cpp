// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fare/StopDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr double kEarthRadiusM = 6371008.8;
// Faster than any bus drives, m/s: a fix further ahead is an outlier.
constexpr double kMostSpeed = 30;
// What a fix may lie beyond what the bus could have driven, m.
constexpr double kSlackM = 60;
// How far behind the progress a fix may match, m: noise along the road; off
// the path, a bus may come back onto it a little behind where it left.
constexpr double kBehindM = 100;
constexpr double kBehindOffM = 500;
// Matches at most this far behind the progress count as ahead, m, and among
// them the first of those about as near as the nearest is taken.
constexpr double kNoiseBehindM = 30;
constexpr double kAboutAsNearM = 20;
// The half-width of the corridor a fix must lie in, m: the receiver's noise
// and the road's width; the lines between stops leave out the road's bends,
// so they get a quarter of their length more, up to 250 m.
constexpr double kCorridorM = 50;
constexpr double kBendShare = 0.25;
constexpr double kMostBendM = 250;
constexpr double kMostAccuracyShareM = 50;
// A fix whose own error estimate is worse tells nothing, m.
constexpr double kUselessAccuracyM = 200;
// A stop is passed once the progress is this far beyond it (or half way to
// the next stop, when that is nearer), m: well beyond the noise of a bus
// that waits at the stop.
constexpr double kPassM = 30;
// The last stop is reached within this distance of it, m.
constexpr double kArriveM = 40;
// Off the path for at least two fixes over this long is leaving it, ms.
constexpr std::int64_t kOffMs = 20000;
// The median is taken over the fixes of the last 10 s, at most 5 and at
// least the latest 3.
constexpr std::int64_t kMedianMs = 10000;
constexpr size_t kMedianMost = 5;
constexpr size_t kMedianLeast = 3;
constexpr size_t kHistory = 240;
// Two fixes further apart than this do not place the bus together, ms.
constexpr std::int64_t kPairMs = 120000;
// A shape passes a stop within this distance, m, or it is not the trip's.
constexpr double kShapeFitM = 100;
constexpr size_t kShapeCandidates = 12;
constexpr double kDistinctPlaceM = 60;
// What a bus must have moved for the direction it goes to tell, m.
constexpr double kDirectionM = 50;

double distance(double ax, double ay, double bx, double by)
{
    return std::hypot(bx - ax, by - ay);
}
} // namespace

StopDetector::StopDetector(std::vector<GeoPoint> stops, const std::vector<GeoPoint>& shape)
{
    for (const GeoPoint& s : stops) {
        lat0_ += s.lat / static_cast<double>(stops.size());
        lon0_ += s.lon / static_cast<double>(stops.size());
    }
    metresPerLonDegree_ = kEarthRadiusM * std::numbers::pi / 180 * std::cos(lat0_ * std::numbers::pi / 180);

    std::vector<Point> stopPoints;
    for (const GeoPoint& s : stops)
        stopPoints.push_back(planar(s));
    const auto layPath = [this](const std::vector<Point>& points) {
        path_ = points;
        pathAlong_.assign(points.size(), 0);
        for (size_t k = 1; k < points.size(); ++k)
            pathAlong_[k] = pathAlong_[k - 1] + distance(points[k - 1].x, points[k - 1].y, points[k].x, points[k].y);
    };
    if (shape.size() >= 2) {
        std::vector<Point> points;
        for (const GeoPoint& g : shape)
            points.push_back(planar(g));
        layPath(points);
        placeStopsOnShape(stopPoints);
    }
    if (!usesShape_) {
        layPath(stopPoints);
        stopAlong_ = pathAlong_;
    }
}

StopDetector::Point StopDetector::planar(const GeoPoint& g) const
{
    constexpr double metresPerLatDegree = kEarthRadiusM * std::numbers::pi / 180;
    return { (g.lon - lon0_) * metresPerLonDegree_, (g.lat - lat0_) * metresPerLatDegree };
}

std::vector<StopDetector::Match> StopDetector::matches(const Point& p, double lo, double hi) const
{
    std::vector<Match> out;
    if (path_.size() < 2)
        return out;
    // The first segment that ends at lo or beyond.
    auto k = static_cast<size_t>(std::lower_bound(pathAlong_.begin(), pathAlong_.end(), lo) - pathAlong_.begin());
    k = k == 0 ? 0 : k - 1;
    for (; k + 1 < path_.size() && pathAlong_[k] <= hi; ++k) {
        const Point& a = path_[k];
        const Point& b = path_[k + 1];
        const double length = pathAlong_[k + 1] - pathAlong_[k];
        double t = 0;
        if (length > 0)
            t = std::clamp(((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / (length * length), 0.0, 1.0);
        double along = std::clamp(pathAlong_[k] + t * length, lo, hi);
        along = std::clamp(along, pathAlong_[k], pathAlong_[k + 1]);
        t = length > 0 ? (along - pathAlong_[k]) / length : 0;
        const double x = a.x + t * (b.x - a.x);
        const double y = a.y + t * (b.y - a.y);
        out.push_back({ along, distance(p.x, p.y, x, y), static_cast<int>(k) });
    }
    return out;
}

double StopDetector::tolerance(const Match& m, double accuracyM) const
{
    double metres = kCorridorM;
    if (!usesShape_) {
        const auto k = static_cast<size_t>(m.segment);
        metres += std::min(kBendShare * (pathAlong_[k + 1] - pathAlong_[k]), kMostBendM);
    }
    if (accuracyM >= 0)
        metres += std::min(accuracyM, kMostAccuracyShareM);
    return metres;
}

std::optional<StopDetector::Match> StopDetector::pick(const std::vector<Match>& all, double accuracyM) const
{
    std::optional<Match> best;
    double nearestAhead = std::numeric_limits<double>::infinity();
    for (const Match& m : all)
        if (m.lateral <= tolerance(m, accuracyM) && m.along >= along_ - kNoiseBehindM)
            nearestAhead = std::min(nearestAhead, m.lateral);
    for (const Match& m : all) {
        if (m.lateral > tolerance(m, accuracyM))
            continue;
        if (std::isfinite(nearestAhead)) {
            // The first place ahead about as near as the nearest: a later pass
            // of the same street is not where the bus is yet.
            if (m.along >= along_ - kNoiseBehindM && m.lateral <= nearestAhead + kAboutAsNearM
                && (!best || m.along < best->along))
                best = m;
        } else if (!best || m.lateral < best->lateral) {
            best = m;
        }
    }
    return best;
}

std::vector<StopDetector::Match> StopDetector::nearestPlaces(const std::vector<Match>& all)
{
    // Each segment's nearest point where it is nearer than both neighbours':
    // the point where a segment ends is no place of its own when the next
    // segment comes nearer.
    std::vector<Match> out;
    for (size_t k = 0; k < all.size(); ++k)
        if ((k == 0 || all[k].lateral <= all[k - 1].lateral) && (k + 1 == all.size() || all[k].lateral <= all[k + 1].lateral))
            out.push_back(all[k]);
    return out;
}

void StopDetector::placeStopsOnShape(const std::vector<Point>& stops)
{
    // Each stop's candidate places: the nearest points of the shape where it
    // comes near the stop (a loop may come near twice); then the places in
    // order along the shape that lie nearest in all.
    const double end = pathAlong_.back();
    std::vector<std::vector<Match>> candidates;
    for (const Point& stop : stops) {
        std::vector<Match> local;
        for (const Match& m : nearestPlaces(matches(stop, 0, end)))
            if (m.lateral <= kShapeFitM)
                local.push_back(m);
        if (local.empty())
            return;
        std::sort(local.begin(), local.end(), [](const Match& a, const Match& b) { return a.lateral < b.lateral; });
        if (local.size() > kShapeCandidates)
            local.resize(kShapeCandidates);
        candidates.push_back(std::move(local));
    }
    constexpr double kNone = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> cost(candidates.size());
    std::vector<std::vector<int>> from(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        cost[i].assign(candidates[i].size(), kNone);
        from[i].assign(candidates[i].size(), -1);
        for (size_t c = 0; c < candidates[i].size(); ++c) {
            if (i == 0) {
                cost[i][c] = candidates[i][c].lateral;
                continue;
            }
            for (size_t b = 0; b < candidates[i - 1].size(); ++b)
                if (candidates[i - 1][b].along <= candidates[i][c].along && cost[i - 1][b] + candidates[i][c].lateral < cost[i][c]) {
                    cost[i][c] = cost[i - 1][b] + candidates[i][c].lateral;
                    from[i][c] = static_cast<int>(b);
                }
        }
    }
    const std::vector<double>& last = cost.back();
    auto c = static_cast<int>(std::min_element(last.begin(), last.end()) - last.begin());
    if (last[static_cast<size_t>(c)] == kNone)
        return;
    stopAlong_.assign(candidates.size(), 0);
    for (size_t i = candidates.size(); i-- > 0;) {
        stopAlong_[i] = candidates[i][static_cast<size_t>(c)].along;
        c = from[i][static_cast<size_t>(c)];
    }
    usesShape_ = true;
}

double StopDetector::passMargin(size_t stop) const
{
    return std::min(kPassM, (stopAlong_[stop + 1] - stopAlong_[stop]) / 2);
}

int StopDetector::shownAt(double along) const
{
    const int last = stopCount() - 1;
    int shown = 0;
    while (shown < last && along > stopAlong_[static_cast<size_t>(shown)] + passMargin(static_cast<size_t>(shown)))
        ++shown;
    return shown;
}

double StopDetector::metresToShownStop() const
{
    if (!located_)
        return -1;
    return std::max(0.0, stopAlong_[static_cast<size_t>(shown_)] - along_);
}

void StopDetector::restartAt(double along)
{
    recent_.clear();
    along_ = along;
}

void StopDetector::accept(std::int64_t timeMs, double along)
{
    recent_.push_back({ timeMs, along });
    if (recent_.size() > kMedianMost)
        recent_.pop_front();
    history_.push_back({ timeMs, along });
    if (history_.size() > kHistory)
        history_.pop_front();
    lastAcceptedMs_ = timeMs;

    std::vector<double> values;
    for (size_t i = recent_.size(); i-- > 0;) {
        if (values.size() >= kMedianLeast && recent_[i].timeMs < timeMs - kMedianMs)
            break;
        values.push_back(recent_[i].along);
    }
    // The lower middle of an even count: the progress waits for the fix
    // that settles it.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end());
    along_ = *middle;
}

std::int64_t StopDetector::passingTime(double along, std::int64_t now) const
{
    // The latest crossing of that place by the fixes, interpolated; never
    // before the bus was placed, which is when it was first known there.
    for (size_t i = history_.size(); i-- > 1;) {
        const Sample& a = history_[i - 1];
        const Sample& b = history_[i];
        if (a.along <= along && b.along > along) {
            const double share = (along - a.along) / (b.along - a.along);
            return std::max<std::int64_t>(
                locatedMs_, a.timeMs + std::llround(share * static_cast<double>(b.timeMs - a.timeMs)));
        }
    }
    return std::max<std::int64_t>(locatedMs_, history_.empty() ? now : history_.front().timeMs);
}

void StopDetector::progress(std::int64_t timeMs, std::vector<Event>& events)
{
    const int last = stopCount() - 1;
    while (shown_ < last) {
        const auto i = static_cast<size_t>(shown_);
        if (along_ <= stopAlong_[i] + passMargin(i))
            break;
        events.push_back({ EventKind::Passed, shown_, passingTime(stopAlong_[i], timeMs), 0 });
        ++shown_;
    }
    if (shown_ == last && !arrived_ && along_ >= stopAlong_[static_cast<size_t>(last)] - kArriveM) {
        arrived_ = true;
        events.push_back(
            { EventKind::Arrived, last, passingTime(stopAlong_[static_cast<size_t>(last)] - kArriveM, timeMs), 0 });
    }
}

std::vector<StopDetector::Event> StopDetector::locate(const PositionFix& fix, const Point& p)
{
    std::vector<Event> events;
    // Every place of the path the fix could be at, the nearest of each stretch.
    std::vector<Match> all = matches(p, 0, pathAlong_.back());
    lastLateral_ = std::numeric_limits<double>::infinity();
    for (const Match& m : all)
        lastLateral_ = std::min(lastLateral_, m.lateral);
    std::vector<Match> places;
    for (const Match& m : nearestPlaces(all))
        if (m.lateral <= tolerance(m, fix.accuracyM)
            && (places.empty() || places.back().along + kDistinctPlaceM <= m.along))
            places.push_back(m);
    if (places.empty()) {
        pending_.reset();
        return events;
    }
    // Two fixes that agree: the second no further along than the bus could
    // have driven, and not going back against the path's direction. Where
    // they leave the bus at two places that show different stops (a street
    // driven out and back), the first fix is kept until the bus has moved
    // enough to tell its direction, or for two minutes at most.
    if (pending_ && fix.timeMs - pending_->timeMs > kPairMs)
        pending_.reset();
    std::optional<std::pair<Match, Match>> found;
    bool ambiguous = false;
    double moved = 0;
    if (pending_) {
        const double seconds = static_cast<double>(fix.timeMs - pending_->timeMs) / 1000;
        moved = distance(pending_->at.x, pending_->at.y, p.x, p.y);
        for (const Match& a : pending_->candidates)
            for (const Match& b : places) {
                const double gained = b.along - a.along;
                if (gained < moved / 2 - kAboutAsNearM || gained > kMostSpeed * seconds + kSlackM)
                    continue;
                if (found && shownAt(b.along) != shownAt(found->second.along))
                    ambiguous = true;
                if (!found || b.along < found->second.along)
                    found = std::make_pair(a, b);
            }
    }
    if (!found) {
        pending_ = Pending { fix.timeMs, p, places };
        return events;
    }
    if (ambiguous && moved < kDirectionM && fix.timeMs - pending_->timeMs < kPairMs)
        return events;
    const Pending first = *pending_;
    pending_.reset();
    located_ = true;
    offFixes_ = 0;
    accept(first.timeMs, found->first.along);
    accept(fix.timeMs, found->second.along);
    lastLateral_ = found->second.lateral;
    shown_ = shownAt(along_);
    locatedMs_ = fix.timeMs;
    events.push_back({ EventKind::Located, shown_, fix.timeMs, 0 });
    progress(fix.timeMs, events);
    return events;
}

std::vector<StopDetector::Event> StopDetector::add(const PositionFix& fix)
{
    if (fix.timeMs <= lastTimeMs_ || stopAlong_.size() < 2 || arrived_ || !std::isfinite(fix.at.lat)
        || !std::isfinite(fix.at.lon))
        return {};
    lastTimeMs_ = fix.timeMs;
    if (fix.accuracyM > kUselessAccuracyM)
        return {};
    const Point p = planar(fix.at);
    if (!located_)
        return locate(fix, p);

    std::vector<Event> events;
    const double seconds = static_cast<double>(fix.timeMs - lastAcceptedMs_) / 1000;
    const double lo = along_ - (offRoute_ ? kBehindOffM : kBehindM);
    const double hi = along_ + kMostSpeed * seconds + kSlackM;
    const std::vector<Match> near = matches(p, lo, hi);
    lastLateral_ = std::numeric_limits<double>::infinity();
    for (const Match& m : near)
        lastLateral_ = std::min(lastLateral_, m.lateral);
    const std::optional<Match> best = pick(near, fix.accuracyM);
    if (!best) {
        if (offFixes_++ == 0)
            firstOffMs_ = fix.timeMs;
        pending_.reset();
        if (!offRoute_ && offFixes_ >= 2 && fix.timeMs - firstOffMs_ >= kOffMs) {
            offRoute_ = true;
            events.push_back({ EventKind::LeftRoute, shown_, firstOffMs_, lastLateral_ });
        }
        return events;
    }
    offFixes_ = 0;
    if (offRoute_) {
        // Back once two fixes agree on where.
        const bool agree = pending_ && best->along >= pending_->candidates.front().along - kAboutAsNearM
            && best->along - pending_->candidates.front().along
                <= kMostSpeed * static_cast<double>(fix.timeMs - pending_->timeMs) / 1000 + kSlackM;
        if (!agree) {
            pending_ = Pending { fix.timeMs, p, { *best } };
            return events;
        }
        offRoute_ = false;
        events.push_back({ EventKind::BackOnRoute, shown_, pending_->timeMs, best->lateral });
        restartAt(along_);
        accept(pending_->timeMs, pending_->candidates.front().along);
        pending_.reset();
    }
    accept(fix.timeMs, best->along);
    progress(fix.timeMs, events);
    return events;
}

std::vector<StopDetector::Event> StopDetector::addStopStatus(std::int64_t timeMs, int stop, bool stoppedAt)
{
    std::vector<Event> events;
    const int last = stopCount() - 1;
    if (stop < 0 || stop > last || arrived_)
        return events;
    const auto i = static_cast<size_t>(stop);
    // Where the bus is at the least: at the stop, or just past the one before.
    const double floor = stoppedAt || stop == 0
        ? stopAlong_[i]
        : stopAlong_[i - 1] + passMargin(i - 1);
    if (!located_) {
        located_ = true;
        locatedMs_ = timeMs;
        shown_ = stop;
        events.push_back({ EventKind::Located, shown_, timeMs, 0 });
    }
    while (shown_ < stop) {
        events.push_back({ EventKind::Passed, shown_, timeMs, 0 });
        ++shown_;
    }
    if (along_ < floor || recent_.empty()) {
        restartAt(std::max(along_, floor));
        recent_.push_back({ timeMs, along_ });
        history_.push_back({ timeMs, along_ });
        // The window of the next fix still reaches from the last one.
        if (lastAcceptedMs_ == 0)
            lastAcceptedMs_ = timeMs;
    }
    if (stoppedAt && stop == last && shown_ == last) {
        arrived_ = true;
        events.push_back({ EventKind::Arrived, last, timeMs, 0 });
    }
    return events;
}
