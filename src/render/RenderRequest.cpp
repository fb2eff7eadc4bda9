// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RenderRequest.h"

#include "render/RenderMessages.h"

#include <QRegularExpression>

#include <functional>

namespace {
// As fd40ctl play: a day's trip in well under a second.
constexpr double kMostSpeed = 100000;
// Inclusive: 120 is taken and 121 refused. The --fps message quotes the same constant, so the
// check and its text change together.
constexpr int kMostFps = 120;

// A result without a request. The parser returns it at once, so only the first fault on the
// command line is reported.
ParsedRender wrong(const QString& why)
{
    return { std::nullopt, why };
}

// Writes *number before judging the text, so it is changed on a refusal too; the parser then drops
// the whole request.
bool routeNumber(const QString& text, int* number)
{
    // The pattern decides what counts as a number, because toInt alone would also take a sign or
    // spaces around the digits. "00012" passes as 12, while "0" matches the pattern and then fails
    // the lower bound of 1.
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,5}$"));
    *number = text.toInt();
    return form.match(text).hasMatch() && *number >= 1;
}

// One option's value into the request; false when it cannot be taken.
using Take = std::function<bool(const QString& value, RenderRequest& r)>;
// why is a function and not a string because kOptions is built at static initialisation: the
// message is looked up only when a value is refused.
struct Option {
    const char* name;
    Take take;
    QString (*why)();
};

// The parser knows an option only through its entry here. An option given twice runs its take
// twice, so the later value stands.
const Option kOptions[] = {
    { "--route",
        [](const QString& v, RenderRequest& r) {
            // Stored before it is checked, as in several entries below; that does no harm, since a
            // false return discards the request.
            r.trip.routeId = v;
            return !v.isEmpty();
        },
        [] { return RenderMsg::tr("--route needs a route_id of the feed"); } },
    { "--trip",
        [](const QString& v, RenderRequest& r) {
            r.trip.tripId = v;
            return !v.isEmpty();
        },
        [] { return RenderMsg::tr("--trip needs a trip_id of the feed"); } },
    { "--direction",
        [](const QString& v, RenderRequest& r) {
            // Compared as text, so "01" and "+1" are refused although toInt would read them as 1.
            if (v != QLatin1String("0") && v != QLatin1String("1"))
                return false;
            r.trip.direction = v.toInt();
            return true;
        },
        [] { return RenderMsg::tr("--direction is 0 or 1"); } },
    { "--number", [](const QString& v, RenderRequest& r) { return routeNumber(v, &r.trip.number); },
        [] { return RenderMsg::tr("--number is a route number of 1 to 5 digits"); } },
    { "--speed",
        [](const QString& v, RenderRequest& r) {
            bool number = false;
            r.speed = v.toDouble(&number);
            return number && r.speed > 0 && r.speed <= kMostSpeed;
        },
        [] { return RenderMsg::tr("--speed is a number above 0, at most %1").arg(kMostSpeed); } },
    { "--layout",
        [](const QString& v, RenderRequest& r) {
            if (v == QLatin1String("panel"))
                r.layout = RenderRequest::Layout::Panel;
            else if (v == QLatin1String("panel+console"))
                r.layout = RenderRequest::Layout::PanelAndConsole;
            else
                return false;
            return true;
        },
        [] { return RenderMsg::tr("--layout is panel or panel+console"); } },
    { "--fps",
        [](const QString& v, RenderRequest& r) {
            // Set to false by toInt for text that is not a whole number, such as "29.97".
            bool number = false;
            r.fps = v.toInt(&number);
            return number && r.fps >= 1 && r.fps <= kMostFps;
        },
        [] { return RenderMsg::tr("--fps is a whole number of frames a second, 1 to %1").arg(kMostFps); } },
    { "--scale",
        [](const QString& v, RenderRequest& r) {
            // The conversion goes unchecked because the comparison of the text below is what
            // decides.
            r.scale = v.toInt();
            return v == QLatin1String("1") || v == QLatin1String("2");
        },
        [] { return RenderMsg::tr("--scale is 1 or 2"); } },
    { "--output",
        [](const QString& v, RenderRequest& r) {
            // Only emptiness is checked here; the ending of the file name is not looked at.
            r.output = v;
            return !v.isEmpty();
        },
        [] { return RenderMsg::tr("--output needs the video file to write"); } },
};
} // namespace

// Takes its own copy of the list and eats it from the front, an argument or an option with its
// value at a time. What must be present is checked after the loop, as the options and the feed may
// come in any order.
ParsedRender parseRenderArguments(QStringList args)
{
    RenderRequest r;
    while (!args.isEmpty()) {
        QString arg = args.takeFirst();
        // Whatever does not begin with two dashes is the feed, even "-x" with a single dash.
        if (!arg.startsWith(QLatin1String("--"))) {
            if (!r.trip.feed.isEmpty())
                return wrong(RenderMsg::tr("one feed only, not also \"%1\"").arg(arg));
            r.trip.feed = arg;
            continue;
        }
        // Optional, to tell "--route=" (a value, though empty, which the option then refuses) from
        // "--route" (no value yet, so the next argument is taken).
        std::optional<QString> value;
        // Split at the first equals sign only, so the value may hold more of them:
        // "--output=a=b.mp4" gives the name "--output" and the value "a=b.mp4".
        if (const qsizetype eq = arg.indexOf(u'='); eq > 0) {
            value = arg.mid(eq + 1);
            arg.truncate(eq);
        }
        const Option* option = nullptr;
        for (const Option& o : kOptions)
            if (arg == QLatin1String(o.name))
                option = &o;
        if (!option)
            return wrong(RenderMsg::tr("unknown option %1").arg(arg));
        // The next argument is the value whatever it looks like: in "--route --fps", the route_id
        // is "--fps".
        if (!value && !args.isEmpty())
            value = args.takeFirst();
        // A missing value and a refused one get the same message. The order of the tests matters,
        // since *value may be read only when there is one.
        if (!value || !option->take(*value, r))
            return wrong(option->why());
    }
    if (r.trip.feed.isEmpty())
        return wrong(RenderMsg::tr("--render needs the folder of a GTFS feed"));
    if (r.trip.routeId.isEmpty())
        return wrong(RenderMsg::tr("--route needs a route_id of the feed"));
    if (r.output.isEmpty())
        return wrong(RenderMsg::tr("--output needs the video file to write"));
    return { r, QString() };
}

QString renderUsage()
{
    // The defaults in brackets, 1 and 30, are plain text here and have to be kept in step with the
    // initial values in RenderRequest.
    return RenderMsg::tr(
        "FD40 --render FEED --route ROUTE_ID [--direction D] [--trip TRIP_ID] [--number N] [--speed S]\n"
        "      [--layout panel|panel+console] [--fps F] [--scale 1|2] --output FILE\n"
        "    Renders a trip of a GTFS feed into a video (.mp4, .mkv or .webm) as fd40ctl play plays it,\n"
        "    without a display or a sound device: the panel (and the console) with their sounds and\n"
        "    announcements, a chapter at each stop. The route's fare file must be in FD40's fare folder;\n"
        "    the look and the sounds are those of FD40's settings. Speed S times the timetable (1),\n"
        "    F frames a second (30).\n");
}
