// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Render.h"

#include "fare/DataIo.h"
#include "platform/audio/Mci.h"
#include "platform/audio/OfflineMixer.h"
#include "platform/base/AppInfo.h"
#include "platform/base/Translations.h"
#include "platform/dialogs/MsgBox.h"
#include "platform/gui/FontMap.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/video/StopRequest.h"
#include "platform/video/VideoEncoder.h"
#include "render/PanelFrames.h"
#include "render/RenderClock.h"
#include "render/RenderMessages.h"
#include "render/RenderProgress.h"
#include "render/RenderRequest.h"
#include "render/TripRun.h"
#include "sound/mdlM_Tape.h"
#include "windows/AppWindows.h"
#include "windows/ConsoleFareIo.h"
#include "windows/ConsoleRemote.h"
#include "windows/Form1.h"
#include "windows/StartUp.h"
#include "windows/frmCtl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <csignal>
#include <cstdio>

namespace {
// The route set's lamp test, before the trip's clock starts (ms).
constexpr qint64 kLampTestMs = 3000;
// A press of the trip may run late by its waited sounds, and the last sound
// ring on after the end; but a video never runs on for ever: at most this
// much longer than the timetable for each row of the route (ms), which no
// sound of the options comes near.
constexpr qint64 kMostLateMsPerRow = 60 * 1000;

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The offscreen platform says of each window what it cannot do (raise it,
// shape it): nothing a render needs, so not said.
QtMessageHandler toolkitHandler = nullptr;
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (toolkitHandler)
        toolkitHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int failed(const QString& why)
{
    err() << "FD40: " << why << Qt::endl;
    return 1;
}

int stopped()
{
    err() << Qt::endl << "FD40: " << RenderMsg::tr("stopped; nothing written") << Qt::endl;
    return 128 + StopRequest::signal();
}

// Everything the render put in the program's place, put back at the end in
// the reverse order: the speech before the mix it speaks into.
struct OfflineSound {
    OfflineMixer mixer;
    RenderClock clock { mixer };

    OfflineSound()
    {
        setMciMixer(&mixer);
        mdlM_Tape::setSpeechFactory([this]() -> std::shared_ptr<SpeechComponent> {
            return SpeechEngine::create(offlineSpeechConfig(mixer));
        });
    }
    ~OfflineSound()
    {
        mdlM_Tape::ReleaseSpeech();
        mdlM_Tape::setSpeechFactory({});
        setMciMixer(nullptr);
    }
    OfflineSound(const OfflineSound&) = delete;
    OfflineSound& operator=(const OfflineSound&) = delete;
};

// The route's fare file as the route set will read it, before anything is
// written: there, of the trip's route.
std::optional<QString> checkFareFile(frmCtl& console, const Trip& trip)
{
    const QString folder = completeFolder(console.fareIo().fareFolder());
    const QString path = folder + QString::number(trip.number) + QStringLiteral(".hy3");
    DataIo::FareFileError error;
    const auto bytes = DataIo::readFareBytes(path, &error);
    if (!bytes && error.code == 53)
        return RenderMsg::tr("no fare file for route number %1 in the fare folder (%2): import the feed into "
                             "that folder first, for example with faretool import-gtfs FEED --all FOLDER, or "
                             "give the number it was imported under with --number")
            .arg(trip.number)
            .arg(QFileInfo(path).absoluteFilePath());
    const auto count = bytes ? DataIo::fareCount(*bytes) : std::nullopt;
    const auto rows = count ? DataIo::parseFareRecords(*bytes, *count, &error) : std::nullopt;
    if (!rows)
        return RenderMsg::tr("the fare file %1 cannot be read: %2")
            .arg(QFileInfo(path).absoluteFilePath(), error.description);
    const PlanStop& first = trip.plan.stops.front();
    const QString nameAtFirst = first.row >= 1 && size_t(first.row) <= rows->size()
        ? (*rows)[size_t(first.row - 1)].StopName
        : QString();
    return TripSteps::otherRoutesFareFile(trip, int(rows->size()), nameAtFirst, first);
}

std::vector<QWidget*> framedWindows(RenderRequest::Layout layout)
{
    std::vector<QWidget*> windows { appWindows().panel };
    if (layout == RenderRequest::Layout::PanelAndConsole)
        windows.push_back(appWindows().console);
    return windows;
}

QString videoTitle(const Trip& trip)
{
    return QStringLiteral("%1 %2 → %3")
        .arg(trip.route.routeName, trip.plan.stops.front().name, trip.plan.stops.back().name)
        .trimmed();
}

// The trip played frame by frame: at each frame's time the work due on the
// way has run with the mix at its time, the presses due are made, and the
// frame is what the windows show then; the sound follows it. Ends once the
// trip is over and every sound heard.
int record(const RenderRequest& request, const Trip& trip, OfflineSound& sound, PanelFrames& frames,
    VideoEncoder& encoder)
{
    frmCtl& console = consoleWindow();
    ConsoleRemote remote(console);
    TripRun run(remote, trip, request.speed);
    RenderClock& clock = sound.clock;
    const qint64 timetableMs
        = kLampTestMs + playOffsetMs(trip.plan.stops.front().due, trip.plan.end, request.speed);
    const qint64 mostMs = timetableMs + (trip.plan.rowCount + 2) * kMostLateMsPerRow;
    RenderProgress progress(trip, timetableMs);
    const auto addSound = [&] {
        const bool added = encoder.addAudio(clock.mixed().data(), clock.mixed().size() / 2);
        clock.clearMixed();
        return added;
    };
    run.start();
    int chapters = 0;
    std::int64_t n = 0;
    for (;; ++n) {
        const std::int64_t at = clock.videoFrameStart(n, request.fps);
        clock.runTo(at);
        run.pressDue();
        clock.runTo(at);
        if (run.failure())
            return failed(*run.failure());
        if (StopRequest::requested())
            return stopped();
        // A chapter from the frame that first shows its stop; the first from
        // the start, the route set leading into it.
        for (const int shown = run.stopsShown(); chapters < shown; ++chapters) {
            encoder.addChapter(trip.plan.stops[size_t(chapters)].name, chapters == 0 ? 0 : n);
            if (chapters == 0 && !run.announcing())
                progress.note(RenderMsg::tr("no broadcast (no speech, or no script for the route): stepping "
                                            "with データ送り"));
        }
        if (!encoder.addFrame(frames.capture()) || !addSound())
            return failed(encoder.error());
        progress.show(clock.nowMs(), std::max(chapters, 1));
        // The end: the trip over, nothing pressed still waiting, and every
        // sound heard to its end.
        if (run.done() && !console.model().busy() && sound.mixer.silent())
            break;
        if (clock.nowMs() > mostMs) {
            if (!run.done())
                return failed(RenderMsg::tr("the trip was not over %1 min after its timetable's end: FD40 "
                                            "waited too long for its sounds")
                                  .arg((mostMs - timetableMs) / 60000));
            break; // a sound that rings for ever is cut
        }
    }
    // The sound of the last frame.
    clock.runTo(clock.videoFrameStart(n + 1, request.fps));
    if (!addSound() || !encoder.finish())
        return failed(encoder.error());
    progress.finish(request.output, double(n + 1) / request.fps, chapters);
    return 0;
}
} // namespace

int renderTrip(const RenderRequest& request)
{
    // From the start, so that a temporary is never there without it.
    const StopRequest stop;
    if (!VideoEncoder::containerFor(request.output))
        return failed(RenderMsg::tr("%1: a video is written as .mp4, .mkv or .webm").arg(request.output));
    QString error;
    const std::optional<Trip> trip = readTrip(request.trip, &error);
    if (!trip)
        return failed(error);

    // Boxes say their text here; the sounds, the speech and the waits run
    // on the render's own clock from the start, before any window exists.
    setUnattendedBoxes([](const QString& title, const QString& text) {
        err() << "FD40: " << title << ": "
              << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << Qt::endl;
    });
    OfflineSound sound;
    StartUp::run();
    // The windows shown on the offscreen screen, so that they paint; the
    // timers started at the start are not due yet.
    QCoreApplication::processEvents();
    frmCtl& console = consoleWindow();
    if (auto wrong = checkFareFile(console, *trip))
        return failed(*wrong);

    PanelFrames frames(framedWindows(request.layout));
    VideoSettings settings;
    settings.path = request.output;
    settings.size = frames.size();
    settings.rate = { request.fps, 1 };
    settings.sampleRate = sound.mixer.rate();
    settings.title = videoTitle(*trip);
    if (StopRequest::requested())
        return stopped();
    std::unique_ptr<VideoEncoder> encoder = VideoEncoder::open(settings, &error);
    if (!encoder)
        return failed(error);

    return record(request, *trip, sound, frames, *encoder);
}

int renderMain(int argc, char** argv)
{
    // A closed pipe on the progress line (| head) fails the write, never the
    // render, which would leave its temporary behind.
    std::signal(SIGPIPE, SIG_IGN);
    RenderRequest request;
    {
        QCoreApplication cli(argc, argv);
        installToolTranslation(QStringLiteral("FD40"));
        const ParsedRender parsed = parseRenderArguments(cli.arguments().mid(2));
        if (!parsed.request) {
            err() << "FD40: " << parsed.error << '\n' << RenderMsg::tr("Try \"FD40 --help\".") << Qt::endl;
            return 2;
        }
        request = *parsed.request;
    }
    // Drawn offscreen, at the scale asked for whatever the desktop's, by the
    // same code that draws the windows on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(request.scale));
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    loadFontConfigInBackground();
    toolkitHandler = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    installFontSubstitutes();
    installJapaneseTranslations();
    installToolTranslation(QStringLiteral("FD40"));
    installToolTranslation(QStringLiteral("fare")); // the feed's and the trip's messages
    return renderTrip(request);
}
