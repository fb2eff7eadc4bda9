// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "CommandLine.h"
#include "fare/PlayedTrip.h"

#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <memory>
#include <optional>

class ConsoleClient;

// The trip the request names (or, without --trip, the one the import used).
std::optional<Trip> readTrip(const CtlRequest& request, QString* error, const QString& tripId = {});

// FD40 showing a trip: the route set at a stop of it, stepped on with the
// broadcast lines of the route's script, each stop printed as it is shown.
class TripDisplay {
public:
    TripDisplay(ConsoleClient& console, const Trip& trip);

    // Sets the route at the plan's stop; the script's lines go with the
    // steps only from the route's first row (the script starts there).
    std::optional<QString> setAt(size_t planStop, bool announceFromLaterRow);
    std::optional<QString> stepTo(int row);
    // The script's last lines at the terminus.
    std::optional<QString> finish();
    // "stop/count name when now" on standard output.
    void printStop(const QString& when);

    int stop() const { return state_.value(QStringLiteral("Stop")).toInt(); }
    QString stopName() const { return state_.value(QStringLiteral("StopName")).toString(); }
    bool gone() const { return gone_; }

private:
    std::optional<QString> refresh();
    int announcement() const { return state_.value(QStringLiteral("AnnouncementIndex")).toInt(); }
    int announcements() const { return state_.value(QStringLiteral("AnnouncementCount")).toInt(); }

    ConsoleClient& console_;
    const Trip& trip_;
    QVariantMap state_;
    bool announcing_ = false;
    bool gone_ = false;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
};
