// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "TripDisplay.h"

#include "ConsoleClient.h"
#include "Messages.h"
#include "Output.h"
#include "platform/bus/ConsoleBus.h"

#include <QDBusConnection>
#include <QTime>

// Reads the trip a request names and shows it on FD40 through the console client. After a route
// set or a key press the display fetches FD40's state afresh, and the stop, its name and the
// broadcast position are read from that copy. setAt() has to come first, as it fills the copy and
// decides whether steps go with broadcast lines.
std::optional<Trip> readTrip(const CtlRequest& request, QString* error, const QString& wantedTrip)
{
    return readTrip(
        TripRequest { request.feed, request.routeId, request.direction, request.tripId, request.number }, error,
        wantedTrip);
}

// Both references must outlive the display. The watcher needs a running event loop to report
// FD40's leaving, and gone_ stays true even if FD40 comes back.
TripDisplay::TripDisplay(ConsoleClient& console, const Trip& trip)
    : console_(console)
    , trip_(trip)
    , watcher_(std::make_unique<QDBusServiceWatcher>(ConsoleBus::serviceName(), QDBusConnection::sessionBus(),
          QDBusServiceWatcher::WatchForUnregistration))
{
    QObject::connect(watcher_.get(), &QDBusServiceWatcher::serviceUnregistered, [this] { gone_ = true; });
}

// Skipping this after a press would leave stop() at its old value, and the loops below would press
// again.
std::optional<QString> TripDisplay::refresh()
{
    return console_.state(&state_);
}

std::optional<QString> TripDisplay::setAt(size_t planStop, bool announceFromLaterRow)
{
    const TripPlan& plan = trip_.plan;
    const PlanStop& first = plan.stops[planStop];
    ConsoleClient::RouteSet set;
    if (auto failed = console_.setRoute(QString::number(trip_.number), QString::number(first.row), &set))
        return failed;
    if (set.outcome == QLatin1String("M3"))
        return Msg::tr("FD40 has no fare file for route number %1 in its fare folder: import the feed "
                       "into that folder first, for example with faretool import-gtfs FEED --all FOLDER, "
                       "or give the number it was imported under with --number")
            .arg(trip_.number);
    if (set.outcome != QLatin1String("set"))
        return Msg::tr("FD40 could not set route %1 (%2): %3").arg(trip_.number).arg(set.outcome, set.message);
    if (auto failed = refresh())
        return failed;
    // A fare file under the right number may still belong to another route, so its stop count and
    // the name shown are compared with the trip.
    if (auto other = TripSteps::otherRoutesFareFile(
            trip_, state_.value(QStringLiteral("StopCount")).toInt(), stopName(), first))
        return other;

    const bool speech = state_.value(QStringLiteral("SpeechAvailable")).toBool();
    announcing_ = TripSteps::announces(speech, announcements(), first.row, announceFromLaterRow);
    // Asking again as if a later start were allowed tells the two causes apart: yes here means
    // that just the starting row rules out the broadcast, no means there is none to give.
    if (!announcing_ && TripSteps::announces(speech, announcements(), first.row, true)) {
        err() << "fd40ctl: " << Msg::tr("started at stop %1, not the first: stepping with データ送り, without the broadcast")
                                    .arg(first.row)
              << Qt::endl;
    } else if (!announcing_) {
        err() << "fd40ctl: " << Msg::tr("no broadcast (no speech, or no script for the route): stepping with データ送り")
              << Qt::endl;
    }
    return std::nullopt;
}

// Goes forward only; a row already reached or passed needs no press.
std::optional<QString> TripDisplay::stepTo(int row)
{
    while (stop() < row) {
        const int before = stop();
        const bool withLine = TripSteps::next(announcing_, announcement(), announcements())
            == TripSteps::Press::AnnounceNext;
        if (auto failed = withLine ? console_.announce(QStringLiteral("next")) : console_.next())
            return failed;
        if (auto failed = refresh())
            return failed;
        // A press with a broadcast line may leave the stop as it was, since one stop can have
        // several lines. A plain step that changes nothing would repeat forever, so it is an
        // error.
        if (stop() == before && !withLine)
            return Msg::tr("FD40 did not step on from stop %1").arg(before);
    }
    return std::nullopt;
}

std::optional<QString> TripDisplay::finish()
{
    // The lines after the last step (the thanks at the terminus).
    while (TripSteps::announceAtEnd(announcing_, trip_.plan, announcement(), announcements())) {
        if (auto failed = console_.announce(QStringLiteral("next")))
            return failed;
        // The fresh broadcast position is what lets the loop condition come to an end.
        if (auto failed = refresh())
            return failed;
    }
    return std::nullopt;
}

void TripDisplay::printStop(const QString& when)
{
    // The three texts go in with one arg() call, so a percent sign and digit in a stop name are
    // not taken for a placeholder.
    out() << QStringLiteral("%1/%2\t%3\t%4\t%5")
                 .arg(stop())
                 .arg(state_.value(QStringLiteral("StopCount")).toInt())
                 .arg(stopName(), when, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))
          << Qt::endl;
}
