// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A rendered trip's parts below the panel, at 30 fps: the encoder and the
// offline mixer, alone and together. The frames are the panel's picture
// (docs/panel.png) scaled to the width, changing at every stop as the fares
// do, a stop every 2 s of video (a real trip at 10×). A whole render is to
// take at most a quarter of the video's time on two processors: 8.33 ms a
// frame for everything, the panel's drawing too. scripts/bench.sh runs this
// on all processors and again under taskset on two.
//   BM_Encode/<codec>/<width>  ms_per_frame, realtime_x  pictures and silence
//                              with a chime each stop, encoded and written
//   BM_Mix                     ms_per_frame, realtime_x  the sound of the trip:
//                              a step chime, a MIDI chime and an announcement
//                              at each stop, mixed a frame's span at a time
//   BM_RenderWithoutPanel/<width>  ms_per_frame, panel_ms_left  both, as the
//                              render loop runs them: what is left a frame for
//                              the panel's drawing at 4× real time
//   BM_EncodeMemory            short_peak_mib, long_peak_mib  the largest
//                              resident size while encoding 30 s and 120 s at
//                              1280 px (first, before the other encoders'
//                              memory; from 10 s to 30 s it still settles)
#include "platform/audio/OfflineMixer.h"
#include "platform/speech/SpeechEngine.h"
#include "platform/video/VideoEncoder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kFps = 30;
constexpr int kRate = OfflineMixer::kDefaultRate;
constexpr int kStopFrames = 2 * kFps;
constexpr std::size_t kFrameSamples = kRate / kFps;
constexpr double kBudgetMs = 1000.0 / (4 * kFps); // a frame at 4× real time

QString source(const char* relative)
{
    return QStringLiteral(FD40_SOURCE_DIR "/") + QLatin1String(relative);
}

// The panel at the width, and the same with other fares: the lower half,
// where the digits are, mirrored.
std::pair<QImage, QImage> panels(int width)
{
    const QImage panel = QImage(source("docs/panel.png")).convertToFormat(QImage::Format_RGB32);
    const int height = (panel.height() * width / panel.width() + 1) & ~1;
    const QImage a = panel.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage b = a;
    QPainter p(&b);
    const QRect lower(0, height / 2, width, height - height / 2);
    p.drawImage(lower, a.copy(lower).mirrored(true, false));
    return { a, b };
}

// A frame's span of sound: silence, and a 50 ms chime at the start of each stop.
std::vector<float> frameSound(int n)
{
    std::vector<float> out(kFrameSamples * 2, 0.0f);
    if (n % kStopFrames == 0)
        for (std::size_t i = 0; i < kFrameSamples; ++i)
            out[i * 2] = out[i * 2 + 1]
                = float(0.3 * std::sin(2 * std::numbers::pi * 880.0 * double(i) / kRate));
    return out;
}

const char* codecName(int codec)
{
    return codec == 0 ? "trip.mp4" : "trip.webm";
}

// The sound of a stop: the step chime, a MIDI chime and the announcement.
void soundStop(OfflineMixer& mixer, SpeechEngine& speech)
{
    mixer.close(QStringLiteral("S2"));
    mixer.open(QStringLiteral("S2"), source("examples/sounds/step.wav"), OfflineMixer::Kind::Wave);
    mixer.play(QStringLiteral("S2"));
    mixer.close(QStringLiteral("S3"));
    mixer.open(QStringLiteral("S3"), source("examples/sounds/melody.mid"), OfflineMixer::Kind::Midi);
    mixer.play(QStringLiteral("S3"));
    speech.SpeakText(QStringLiteral("次は、市役所前です。"));
}

// The speech engine on the mixer, its voice loaded (once a render, not a
// stop); null, with the state told, when there is none.
std::shared_ptr<SpeechEngine> speechOn(OfflineMixer& mixer, const QTemporaryDir& dir, benchmark::State& state)
{
    SpeechConfig config;
    config.settingsPath = dir.filePath(QStringLiteral("FD40.voice"));
    auto speech = SpeechEngine::create(offlineSpeechConfig(mixer, config));
    if (!speech || !speech->waitUntilLoaded()) {
        state.SkipWithError("no speech component");
        return nullptr;
    }
    return speech;
}

// Encodes frames into dir; false with the error in the state when it failed.
bool encode(benchmark::State& state, const QString& path, int width, int frames,
    OfflineMixer* mixer = nullptr, SpeechEngine* speech = nullptr)
{
    const auto [a, b] = panels(width);
    VideoSettings settings;
    settings.path = path;
    settings.size = a.size();
    QString error;
    auto encoder = VideoEncoder::open(settings, &error);
    if (!encoder) {
        state.SkipWithError(error.toUtf8().constData());
        return false;
    }
    std::vector<float> sound;
    for (int n = 0; n < frames; ++n) {
        if (mixer && n % kStopFrames == 0)
            soundStop(*mixer, *speech);
        if (mixer) {
            sound.clear();
            mixer->pullTo(std::uint64_t(n + 1) * kFrameSamples, sound);
        } else {
            sound = frameSound(n);
        }
        if (!encoder->addFrame((n / kStopFrames) % 2 ? b : a)
            || !encoder->addAudio(sound.data(), sound.size() / 2)) {
            state.SkipWithError(encoder->error().toUtf8().constData());
            return false;
        }
    }
    if (!encoder->finish()) {
        state.SkipWithError(encoder->error().toUtf8().constData());
        return false;
    }
    return true;
}

void perFrame(benchmark::State& state, double seconds, std::int64_t frames)
{
    const double ms = 1000.0 * seconds / double(frames);
    state.counters["ms_per_frame"] = ms;
    state.counters["realtime_x"] = 1000.0 / kFps / ms;
}

// The largest resident size from now on, in MiB (VmHWM after clear_refs).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void BM_EncodeMemory(benchmark::State& state)
{
    QTemporaryDir dir;
    double shortPeak = 0, longPeak = 0;
    // The libraries and the encoders' first set-up, not part of either.
    if (!encode(state, dir.filePath(QStringLiteral("warm.mp4")), 1280, kFps))
        return;
    for (auto _ : state) {
        resetPeak();
        if (!encode(state, dir.filePath(QStringLiteral("short.mp4")), 1280, 30 * kFps))
            return;
        shortPeak = peakMib();
        resetPeak();
        if (!encode(state, dir.filePath(QStringLiteral("long.mp4")), 1280, 120 * kFps))
            return;
        longPeak = peakMib();
    }
    state.counters["short_peak_mib"] = shortPeak;
    state.counters["long_peak_mib"] = longPeak;
}
BENCHMARK(BM_EncodeMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Encode(benchmark::State& state)
{
    const int width = int(state.range(1));
    const int frames = 10 * kFps;
    QTemporaryDir dir;
    double seconds = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!encode(state, dir.filePath(QLatin1String(codecName(int(state.range(0))))), width, frames))
            return;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        total += frames;
    }
    perFrame(state, seconds, total);
}
BENCHMARK(BM_Encode)
    ->ArgNames({ "vp9", "width" })
    ->Args({ 0, 640 })
    ->Args({ 0, 1280 })
    ->Args({ 1, 640 })
    ->Args({ 1, 1280 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Mix(benchmark::State& state)
{
    QTemporaryDir dir;
    const int frames = 30 * kFps;
    double seconds = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        OfflineMixer mixer;
        auto speech = speechOn(mixer, dir, state);
        if (!speech)
            return;
        std::vector<float> sound;
        const auto start = Clock::now();
        for (int n = 0; n < frames; ++n) {
            if (n % kStopFrames == 0)
                soundStop(mixer, *speech);
            sound.clear();
            mixer.pullTo(std::uint64_t(n + 1) * kFrameSamples, sound);
            benchmark::DoNotOptimize(sound.data());
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        total += frames;
    }
    perFrame(state, seconds, total);
}
BENCHMARK(BM_Mix)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderWithoutPanel(benchmark::State& state)
{
    QTemporaryDir dir;
    const int frames = 20 * kFps;
    double seconds = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        OfflineMixer mixer;
        auto speech = speechOn(mixer, dir, state);
        if (!speech)
            return;
        const auto start = Clock::now();
        if (!encode(state, dir.filePath(QStringLiteral("trip.mp4")), int(state.range(0)), frames, &mixer,
                speech.get()))
            return;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        total += frames;
    }
    perFrame(state, seconds, total);
    state.counters["panel_ms_left"] = kBudgetMs - state.counters["ms_per_frame"];
}
BENCHMARK(BM_RenderWithoutPanel)
    ->ArgName("width")
    ->Arg(640)
    ->Arg(1280)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
