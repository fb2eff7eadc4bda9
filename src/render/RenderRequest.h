// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "fare/PlayedTrip.h"

#include <QString>
#include <QStringList>

#include <optional>

// What FD40 --render was asked for, checked before anything is read.
struct RenderRequest {
    TripRequest trip;
    double speed = 1; // times faster than the timetable
    enum class Layout { Panel, PanelAndConsole };
    Layout layout = Layout::Panel;
    int fps = 30;
    int scale = 1; // the windows drawn at 1x or 2x
    QString output;
};

struct ParsedRender {
    std::optional<RenderRequest> request;
    QString error; // when there is no request: what is wrong, in the user's language
};

// The arguments after --render: FEED --route ROUTE_ID [--direction D]
// [--trip TRIP_ID] [--number N] [--speed S] [--layout panel|panel+console]
// [--fps F] [--scale 1|2] --output FILE, options in any order and as
// --option=value too.
ParsedRender parseRenderArguments(QStringList args);

// The usage lines of --render, for FD40 --help.
QString renderUsage();
