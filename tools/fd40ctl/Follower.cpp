// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Follower.h"

#include "ConsoleClient.h"
#include "Messages.h"
#include "Output.h"
#include "Player.h"
#include "TripDisplay.h"
#include "fare/StopDetector.h"
#include "fare/TripPlaces.h"
#include "platform/position/GpsdSource.h"
#include "platform/position/GtfsRtSource.h"
#include "platform/position/TrackSource.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {
// Follows a real or recorded bus and steps the running FD40 along one trip as the bus passes its
// stops. A position source feeds fixes or vehicle reports to Follow, which hands them to a stop
// detector and turns the detector's events into route sets and steps of the display. The trip must
// be read before detector and display can exist; a vehicle given by id alone starts without them,
// and its reports supply the trip. One event loop drives the work, and the first call of end()
// fixes the exit status and stops that loop.
constexpr int kLookMs = 50;

// Local time of day without the date, so a trip past midnight goes on from 23:59:59 to 00:00:00.
QString clockText(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
}

std::unique_ptr<PositionSource> makeSource(const CtlRequest& r, QString* error)
{
    switch (r.source) {
    case CtlRequest::Source::Gpsd:
        return std::make_unique<GpsdSource>(r.gpsdHost, r.gpsdPort);
    case CtlRequest::Source::Track: {
        auto track = TrackFile::open(r.track, error);
        if (!track)
            return nullptr;
        return std::make_unique<TrackSource>(std::move(track), r.speed);
    }
    case CtlRequest::Source::GtfsRt:
        return std::make_unique<GtfsRtSource>(QUrl(r.url), r.intervalS);
    case CtlRequest::Source::None:
        break;
    }
    return nullptr;
}

// A negative status_ means still running; the handlers check it so that nothing moves the display
// after the end. prepare() makes detector_ and display_ together, so whoever finds display_ set
// may use detector_. The display keeps a reference to the trip inside trip_, which must therefore
// stay unchanged once the display exists and is declared before it so as to be destroyed after it.
class Follow {
public:
    Follow(const CtlRequest& request, ConsoleClient& console)
        : request_(request)
        , console_(console)
    {
    }

    int run();

private:
    // The trip, its places and the detector; for a vehicle given by id, once
    // the feed tells its trip.
    std::optional<QString> prepare(const QString& tripId);
    void onFix(const PositionFix& fix);
    void onVehicles(const std::vector<VehicleReport>& vehicles, qint64 receivedMs);
    void handle(const std::vector<StopDetector::Event>& events);
    void end(int status, const QString& message = {});

    const CtlRequest& request_;
    ConsoleClient& console_;
    std::optional<Trip> trip_;
    std::unique_ptr<StopDetector> detector_;
    std::unique_ptr<TripDisplay> display_;
    std::unique_ptr<PositionSource> source_;
    int status_ = -1;
    bool toldNoVehicle_ = false;
    QString triedTrip_;
    bool toldOffRoute_ = false;
};

// Gives nothing on success and the reason on failure, so a caller's "if" on the result is the
// failure branch.
std::optional<QString> Follow::prepare(const QString& tripId)
{
    QString error;
    trip_ = readTrip(request_, &error, tripId);
    if (!trip_)
        return error;
    std::vector<QString> stopIds;
    // Repeated stops are kept: an index into this list is also an index into the trip's calls,
    // which onVehicles() relies on when it passes one to the detector.
    for (const TripCall& call : trip_->calls)
        stopIds.push_back(call.stopId);
    const auto places = readTripPlaces(request_.feed, trip_->plan.tripId, stopIds, &error);
    if (!places) {
        // onVehicles() reads a vehicle's next trip only while trip_ is empty, so a trip without
        // places must not stay here.
        trip_.reset();
        return error;
    }
    for (const QString& note : places->notes)
        err() << "fd40ctl: " << note << Qt::endl;
    detector_ = std::make_unique<StopDetector>(places->stops, places->shape);
    if (!places->shape.empty() && !detector_->followsShape())
        err() << "fd40ctl: "
              << Msg::tr("the shape of trip %1 does not pass its stops in order: the lines between the stops stand for it")
                     .arg(trip_->plan.tripId)
              << Qt::endl;
    display_ = std::make_unique<TripDisplay>(console_, *trip_);
    out() << Msg::tr("following trip %1 of %2 as route %3")
                 .arg(trip_->plan.tripId, trip_->route.routeName, QString::number(trip_->number))
          << Qt::endl;
    return std::nullopt;
}

// The first end wins. After an arrival has set 0, a source that then reports its own end cannot
// turn the status into 1 or print a second message.
void Follow::end(int status, const QString& message)
{
    if (status_ >= 0)
        return;
    if (!message.isEmpty())
        err() << "fd40ctl: " << message << Qt::endl;
    status_ = status;
    QCoreApplication::exit(status);
}

void Follow::handle(const std::vector<StopDetector::Event>& events)
{
    using Kind = StopDetector::EventKind;
    const TripPlan& plan = trip_->plan;
    for (const StopDetector::Event& e : events) {
        if (status_ >= 0)
            return;
        switch (e.kind) {
        case Kind::Located:
            // e.stop counts the plan's stops from 0. With false, a bus first seen beyond the
            // route's first row is stepped without the broadcast.
            if (auto failed = display_->setAt(static_cast<size_t>(e.stop), false))
                return end(1, *failed);
            out() << Msg::tr("stop\tname\tpassed\tshown") << Qt::endl;
            display_->printStop(clockText(e.timeMs));
            source_->resync();
            break;
        case Kind::Passed: {
            // Passing a stop shows the one after it: passing stop 3 steps to the row of
            // plan.stops[4]. The plan's index and FD40's row are separate numbers, hence the
            // lookup. The last stop has no next one, so its event has to be Arrived.
            const auto next = static_cast<size_t>(e.stop) + 1;
            if (auto failed = display_->stepTo(plan.stops[next].row))
                return end(1, *failed);
            display_->printStop(clockText(e.timeMs));
            break;
        }
        case Kind::Arrived:
            if (auto failed = display_->finish())
                return end(1, *failed);
            out() << Msg::tr("arrived at %1 (%2)").arg(display_->stopName(), clockText(e.timeMs)) << Qt::endl;
            // The one way to exit status 0; the other ends give 1.
            return end(0);
        case Kind::LeftRoute:
            out() << Msg::tr("%1\tleft the route (%2 m from it): the display stays at stop %3")
                         .arg(clockText(e.timeMs))
                         .arg(std::lround(e.metres))
                         .arg(display_->stop())
                  << Qt::endl;
            break;
        case Kind::BackOnRoute:
            out() << Msg::tr("%1\tback on the route").arg(clockText(e.timeMs)) << Qt::endl;
            break;
        }
    }
}

void Follow::onFix(const PositionFix& fix)
{
    // Without a detector the vehicle's trip is still unknown, and the fix is dropped.
    if (!detector_ || status_ >= 0)
        return;
    handle(detector_->add(fix));
    if (status_ >= 0)
        return;
    // Said once, and only before the bus is first located; 2400 m from the route reads as 2.4 km.
    if (!detector_->located() && !toldOffRoute_ && detector_->metresFromRoute() > 1000) {
        toldOffRoute_ = true;
        err() << "fd40ctl: "
              << Msg::tr("the bus is %1 km from the trip's route: waiting for it to come onto it")
                     .arg(detector_->metresFromRoute() / 1000, 0, 'f', 1)
              << Qt::endl;
    }
    if (request_.verbose && detector_->located()) {
        const auto next = static_cast<size_t>(detector_->shownStop());
        out() << Msg::tr("%1\t%2 m to %3").arg(clockText(fix.timeMs)).arg(std::lround(detector_->metresToShownStop())).arg(trip_->plan.stops[next].name)
              << Qt::endl;
    }
}

void Follow::onVehicles(const std::vector<VehicleReport>& vehicles, qint64 receivedMs)
{
    if (status_ >= 0)
        return;
    const QString tripId = trip_ ? trip_->plan.tripId : request_.tripId;
    const VehicleReport* mine = nullptr;
    // There is no break, so the last matching report counts. The pointer leads into the caller's
    // list and holds for this call only.
    for (const VehicleReport& v : vehicles)
        if (request_.vehicle.isEmpty() ? v.tripId == tripId : v.vehicleId == request_.vehicle)
            mine = &v;
    // triedTrip_ keeps a trip that failed from being read again at each report; the vehicle has to
    // change trip first. It starts empty, so a vehicle reported without a trip is not tried
    // either.
    if (mine && !trip_ && mine->tripId != triedTrip_) {
        // A vehicle given by id: its trip, once it runs one of the route's.
        triedTrip_ = mine->tripId;
        if (auto why = prepare(mine->tripId))
            err() << "fd40ctl: " << Msg::tr("vehicle %1: %2; waiting").arg(request_.vehicle, *why) << Qt::endl;
    }
    // A report that names no trip still counts once the trip is known.
    const bool onTrip = mine && trip_ && (mine->tripId.isEmpty() || mine->tripId == trip_->plan.tripId);
    if (!onTrip) {
        // Gone from the trip on the way to its last stop: it got there.
        if (detector_ && detector_->located() && detector_->shownStop() == detector_->stopCount() - 1)
            return handle({ { StopDetector::EventKind::Arrived, detector_->shownStop(), receivedMs, 0 } });
        if (!toldNoVehicle_) {
            toldNoVehicle_ = true;
            err() << "fd40ctl: "
                  << (request_.vehicle.isEmpty() ? Msg::tr("no vehicle on trip %1 in the feed yet: waiting").arg(tripId)
                                                 : Msg::tr("vehicle %1 is not on a trip of route %2 in the feed yet: waiting")
                                                       .arg(request_.vehicle, request_.routeId))
                  << Qt::endl;
        }
        return;
    }
    // Without a time of its own, the report is dated by when the feed was received.
    const std::int64_t when = mine->timeMs > 0 ? mine->timeMs : receivedMs;
    // The stop it is at or heading for, by its sequence, else by its id.
    const std::vector<TripCall>& calls = trip_->calls;
    int index = -1;
    // When a sequence is given, the id is not consulted. By id, stops before the shown one are
    // skipped, for a loop may call twice at one stop: with the id at calls 0 and 12 and stop 5
    // shown, the result is 12.
    for (size_t i = 0; i < calls.size() && index < 0; ++i)
        if ((mine->stopSequence && calls[i].sequence == *mine->stopSequence)
            || (!mine->stopSequence && !mine->stopId.isEmpty() && calls[i].stopId == mine->stopId
                && static_cast<int>(i) >= detector_->shownStop()))
            index = static_cast<int>(i);
    if (index >= 0)
        handle(detector_->addStopStatus(when, index, mine->stoppedAt));
    // The stop status goes first and may already have ended the run, in which case the position no
    // longer matters.
    if (status_ < 0 && mine->position)
        onFix({ when, *mine->position, -1 });
}

int Follow::run()
{
    // With a vehicle but no trip in the request, the first usable report has to name the trip, so
    // reading it is left to onVehicles().
    const bool tripLater = request_.source == CtlRequest::Source::GtfsRt && !request_.vehicle.isEmpty()
        && request_.tripId.isEmpty();
    if (!tripLater) {
        if (auto why = prepare({}))
            return refused(*why);
    }
    QString error;
    source_ = makeSource(request_, &error);
    if (!source_)
        return refused(error);
    QObject::connect(source_.get(), &PositionSource::fixed, [this](const PositionFix& fix) { onFix(fix); });
    QObject::connect(source_.get(), &PositionSource::vehiclesReported,
        [this](const std::vector<VehicleReport>& v, qint64 at) { onVehicles(v, at); });
    QObject::connect(source_.get(), &PositionSource::troubled, [](const QString& why) { err() << "fd40ctl: " << why << Qt::endl; });
    QObject::connect(source_.get(), &PositionSource::recovered, [](const QString& what) { err() << "fd40ctl: " << what << Qt::endl; });
    QObject::connect(source_.get(), &PositionSource::failed, [this](const QString& why) { end(1, why); });
    // Reached after the arrival too, where end() ignores it; otherwise running out of positions is
    // a failure.
    QObject::connect(source_.get(), &PositionSource::ended, [this] {
        end(1, display_ && detector_->located() ? Msg::tr("the track ended before the trip's last stop, at stop %1").arg(display_->stop())
                                                 : Msg::tr("the track ended before the bus was seen on the trip's route"));
    });
    catchInterrupts();
    QTimer look;
    // The signal handler just sets a flag and the display just notes that FD40 left the bus, so
    // both are polled here.
    QObject::connect(&look, &QTimer::timeout, [this] {
        if (display_ && display_->gone())
            end(1, Msg::tr("FD40 has quit"));
        else if (interrupted())
            end(1, display_ && detector_->located() ? Msg::tr("stopped at stop %1").arg(display_->stop()) : Msg::tr("stopped"));
    });
    look.start(kLookMs);
    // The start waits for the loop to run, because QCoreApplication::exit() has no effect before
    // exec(): a source failing at once inside start() would otherwise leave the loop running.
    QTimer::singleShot(0, source_.get(), [this] { source_->start(); });
    QCoreApplication::exec();
    // A status still negative means the loop was left by some way other than end(), which counts
    // as failure.
    return status_ < 0 ? 1 : status_;
}
} // namespace

int followTrip(const CtlRequest& request, ConsoleClient& console)
{
    return Follow(request, console).run();
}
