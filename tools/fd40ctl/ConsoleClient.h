// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ConsoleProxy.h"

#include <QDBusError>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// FD40's console on the session bus, as fd40ctl asks it. Every call gives
// nothing when it was done, else what to tell the user, in their language.
class ConsoleClient {
public:
    ConsoleClient();

    // Whether FD40 is on the bus now.
    bool running() const;

    struct RouteSet {
        QString outcome; // "set", "M1".."M4"
        QString message;
    };
    std::optional<QString> setRoute(const QString& route, const QString& section, RouteSet* result);
    std::optional<QString> next();
    std::optional<QString> back();
    std::optional<QString> setErase(bool on);
    std::optional<QString> setLateNight(bool on);
    std::optional<QString> setBacklight(const QString& state);
    std::optional<QString> announce(const QString& what); // next|back|stop
    std::optional<QString> state(QVariantMap* state);

    ConsoleProxy& proxy() { return *proxy_; }

    // The user's words for a refusal or a failed call.
    static QString describe(const QDBusError& error);
    static QString notRunning();

private:
    std::optional<QString> done(const QDBusPendingReply<>& reply);

    std::unique_ptr<ConsoleProxy> proxy_;
};
