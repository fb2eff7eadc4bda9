// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The console's two speed goals: one "データ送り" with all 40 cells repainted
// (also with the sample step sound, a 44.1 kHz file played at the output's
// rate), and the start-up of the whole program until both windows are on the
// screen, side by side with a minimal Qt program that shows two windows.
#include "../tests/support/ImmediateScheduler.h"
#include "fare/DataIo.h"
#include "settings/mdlIniIo.h"
#include "sound/mdlM_Tape.h"
#include "sound/mdlSndAPI.h"
#include "windows/AppWindows.h"
#include "windows/ConsoleFareIo.h"
#include "windows/Form1.h"
#include "windows/StartUp.h"
#include "windows/frmCtl.h"
#include "windows/options/frmOption.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// --- One step on the real windows ------------------------------------------

QString sampleSound(const char* name)
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../examples/sounds/") + QLatin1String(name));
}

// withStepSound: every step plays the sample step sound, as the sample
// settings have it, without waiting for its end.
void stepForward(benchmark::State& state, bool withStepSound)
{
    mdlM_Tape::setSpeechFactory([] { return std::shared_ptr<SpeechComponent>(); });
    QTemporaryDir dir;
    constexpr int kStops = 300;
    std::vector<FareRow> rows(kStops);
    for (int n = 1; n <= kStops; ++n) {
        FareRow& row = rows[static_cast<size_t>(n - 1)];
        row.StopName = QStringLiteral("停留所%1").arg(n);
        row.TicketNumber = static_cast<qint16>(n);
        for (int k = 1; k <= 40; ++k)
            row.Data(k) = static_cast<qint16>((n * 7 + k * 13) % 2000);
    }
    DataIo::writeFareFile(dir.filePath(QStringLiteral("1.hy3")), rows);

    Form1& panel = StartUp::run();
    frmCtl& console = *appWindows().console;
    SettingsRecord& settings = mdlIniIo::Record();
    const SettingsRecord saved = settings;
    settings.DataFolders.FareDir = dir.path();
    if (withStepSound) {
        settings.SoundSettings.StepSound = sampleSound("step.wav");
        settings.SoundSettings.StepAlways = -1;
        settings.SoundSettings.StepByColumn = 0;
        settings.SoundSettings.StepSync = 0;
        settings.SoundSettings.StepAsync = -1;
    }
    // The lamp test over at once.
    ImmediateScheduler lampTestAtOnce;
    console.fareIo().setMessageBox([](const QString&) {});
    console.setEndProcess([] {});
    for (int key : { 10, 1, 11, 1 })
        console.CommandButton1_Click(key);
    console.Command1_Click(1);
    QCoreApplication::processEvents();

    const RouteState& route = DataIo::routeState();
    if (route.StopCount != kStops)
        state.SkipWithError("the route was not set");
    int direction = 1;
    for (auto _ : state) {
        if (route.CurrentIndex + 1 >= route.StopCount)
            direction = 0;
        else if (route.CurrentIndex == 0)
            direction = 1;
        console.Command2_Click(direction);
        // The cells' pending repaints.
        QCoreApplication::processEvents();
    }
    state.counters["goal_ms"] = 2.0;

    CloseAllSoundSlots();
    settings = saved;
    frmOption* options = appWindows().options;
    appWindows() = {};
    delete &console;
    delete options;
    delete &panel;
    mdlM_Tape::resetForTesting();
    mdlM_Tape::setSpeechFactory({});
}

void BM_StepForwardWithRepaint(benchmark::State& state)
{
    stepForward(state, false);
}
BENCHMARK(BM_StepForwardWithRepaint)->Unit(benchmark::kMillisecond);

void BM_StepForwardWithStepSound(benchmark::State& state)
{
    if (!QFileInfo::exists(sampleSound("step.wav"))) {
        state.SkipWithError("the sample step sound is missing");
        return;
    }
    stepForward(state, true);
}
BENCHMARK(BM_StepForwardWithStepSound)->Unit(benchmark::kMillisecond);

// --- The windows' construction ------------------------------------------------

// The options dialog is built, hidden, at every start: its share of the start-up.
void BM_CreateOptionsDialog(benchmark::State& state)
{
    // Construction and destruction are both inside the timed loop.
    for (auto _ : state) {
        frmOption dialog;
        benchmark::DoNotOptimize(&dialog);
    }
}
BENCHMARK(BM_CreateOptionsDialog)->Unit(benchmark::kMillisecond);

// --- Start-up as a whole process --------------------------------------------

// The minimal program to compare with: two plain windows, shown at once. The
// benchmark runs itself as that program when this variable is set.
constexpr const char* kTwoWindowsVar = "FD40_BENCH_TWO_WINDOWS";

// Needs its own argc and argv because it runs before main() has received any. QApplication keeps
// referring to them, so they are declared ahead of it and outlive it.
int runTwoWindows()
{
    int argc = 1;
    char name[] = "two-windows";
    char* argv[] = { name, nullptr };
    QApplication app(argc, argv);
    QLabel first(QStringLiteral("1"));
    first.resize(646, 246);
    QLabel second(QStringLiteral("2"));
    second.resize(353, 173);
    second.show();
    first.show();
    return app.exec();
}

// Initialising this constant runs before main(). In the child process std::exit() therefore ends
// the program before any benchmark starts; in the normal process the variable is unset and the
// value is just 0.
const int g_twoWindows = [] {
    if (qEnvironmentVariableIsSet(kTwoWindowsVar))
        std::exit(runTwoWindows());
    return 0;
}();

// An X server of our own and a watcher that reports every top-level window
// that is mapped on it.
class Display {
public:
    bool start(QString* why)
    {
        // With -displayfd 1 the server picks a free display number and writes it to standard
        // output once it is ready. Waiting for that output gives both the number and the
        // readiness: "99\n" becomes ":99".
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({ QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
        server_.start();
        if (!server_.waitForStarted(5000) || !server_.waitForReadyRead(10000)) {
            *why = QStringLiteral("Xvfb did not start");
            return false;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(server_.readAllStandardOutput()).trimmed();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        watcher_.setProcessEnvironment(env);
        // Line-buffered, so each event arrives when it happens.
        watcher_.start(QStringLiteral("stdbuf"),
            { QStringLiteral("-oL"), QStringLiteral("xev"), QStringLiteral("-root"), QStringLiteral("-event"),
                QStringLiteral("substructure") });
        if (!watcher_.waitForStarted(5000)) {
            *why = QStringLiteral("xev did not start");
            return false;
        }
        // Allows xev 300 ms to attach to the root window; whatever it prints in that time is
        // thrown away.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300)
            watcher_.waitForReadyRead(50);
        watcher_.readAll();
        return true;
    }

    ~Display()
    {
        // The watcher goes first, while its server still runs. Waiting lets each process end
        // before its QProcess is destroyed.
        for (QProcess* p : { &watcher_, &server_ }) {
            p->kill();
            p->waitForFinished(3000);
        }
    }

    // Starts the program and returns the ms until it has mapped two windows
    // (-1 after 30 s); the program is ended afterwards.
    double timeToTwoWindows(const QString& program, const QProcessEnvironment& extra, const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        // Set after the caller's variables, so the program lands on the watched display whatever
        // they contain. An inherited QT_QPA_PLATFORM such as "offscreen" would keep its windows
        // off the X server, hence the removal below.
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess app;
        app.setProcessEnvironment(env);
        app.setWorkingDirectory(folder);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Drops events left from the previous program, which would otherwise count as windows of
        // this one.
        watcher_.readAll();

        QElapsedTimer clock;
        // Started before the launch, so creating the process is part of the result.
        clock.start();
        app.start(program, {});
        int maps = 0;
        QByteArray pending;
        double ms = -1;
        while (clock.elapsed() < 30000) {
            // Returns as soon as output arrives; the 5 ms only limit how long a silent wait lasts
            // before the 30 s bound is checked again.
            if (!watcher_.waitForReadyRead(5))
                continue;
            pending += watcher_.readAll();
            int at = 0;
            // The search is case-sensitive, so "UnmapNotify" does not match. Each hit moves on by
            // the 9 characters of the word.
            while ((at = pending.indexOf("MapNotify", at)) >= 0) {
                ++maps;
                at += 9;
            }
            // Keeps one character less than the word: "MapN" at the end of one read is completed
            // by "otify" in the next, yet a word already counted cannot be counted again.
            pending = pending.right(8);
            if (maps >= 2) {
                ms = double(clock.nsecsElapsed()) / 1e6;
                break;
            }
        }
        app.kill();
        app.waitForFinished(5000);
        return ms;
    }

private:
    QProcess server_;
    QProcess watcher_;
    QString display_;
};

void BM_StartUpToBothWindows(benchmark::State& state)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xev")).isEmpty()) {
        state.SkipWithError("needs Xvfb and xev");
        return;
    }
    const QString fd40
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../FD40"));
    if (!QFile::exists(fd40)) {
        state.SkipWithError("FD40 is not built");
        return;
    }
    Display display;
    QString why;
    if (!display.start(&why)) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    // Both programs use this working folder in all iterations, so files left there by one start
    // are present at the next.
    QTemporaryDir folder;
    QProcessEnvironment twoWindows;
    twoWindows.insert(QString::fromLatin1(kTwoWindowsVar), QStringLiteral("1"));

    double fd40Total = 0, minimalTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        const double ours = display.timeToTwoWindows(fd40, {}, folder.path());
        const double minimal
            = display.timeToTwoWindows(QCoreApplication::applicationFilePath(), twoWindows, folder.path());
        if (ours < 0 || minimal < 0) {
            state.SkipWithError("a program did not show two windows within 30 s");
            return;
        }
        // Manual time is in seconds, so 850 ms is reported as 0.85. Only FD40's start counts here;
        // the minimal program appears in the counters alone.
        state.SetIterationTime(ours / 1000.0);
        fd40Total += ours;
        minimalTotal += minimal;
        ++runs;
    }
    state.counters["fd40_ms"] = fd40Total / runs;
    state.counters["two_windows_ms"] = minimalTotal / runs;
    // A ratio of the totals, not a mean of the per-run ratios, so one odd run weighs less.
    state.counters["ratio"] = fd40Total / minimalTotal;
    state.counters["goal_ratio"] = 2.0;
}
// The count is fixed because every iteration launches two whole processes.
BENCHMARK(BM_StartUpToBothWindows)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
