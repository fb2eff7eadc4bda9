// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// What fd40ctl was asked to do, checked before FD40 is asked anything.
struct CtlRequest {
    enum class Command { Help, Version, Route, Next, Back, Erase, LateNight, Backlight, Announce, State, Watch, Play, Follow };
    Command command = Command::Help;
    QString helpTopic; // Help: the command whose usage is asked for; "" for all
    QString route; // Route: 1..5 digits
    QString section; // Route: 0..3 digits
    bool on = false; // Erase, LateNight
    QString word; // Backlight: off|on1|on2; Announce: next|back|stop
    bool json = false; // State, Watch
    // Play and Follow
    QString feed;
    QString routeId;
    QString tripId;
    std::optional<int> direction;
    double speed = 1;
    int number = 0; // 0: the number the feed suggests
    // Follow: where the positions come from
    enum class Source { None, Gpsd, Track, GtfsRt };
    Source source = Source::None;
    QString gpsdHost = QStringLiteral("localhost");
    QString gpsdPort = QStringLiteral("2947");
    QString track; // Track: the file; speed as for play
    QString url; // GtfsRt
    QString vehicle;
    int intervalS = 15;
    bool verbose = false;
};

struct ParsedCommandLine {
    std::optional<CtlRequest> request;
    QString error; // when there is no request: what is wrong, in the user's language
};

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(const QStringList& args);

// The --help text: of every command, or of the one named.
QString usageText(const QString& command = {});
