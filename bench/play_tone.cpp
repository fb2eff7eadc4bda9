// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays sounds through the program's audio engine for bench/audio_dropouts.sh,
// which records what the sound server gets.
//   play_tone latency FILE N   plays FILE N times at random moments and prints
//                              the median and worst ms from the play call to
//                              the first sample leaving the mixer
//   play_tone play FILE        plays FILE once and waits for its end
// Both print the output's driver, rate, buffer and latency first.
#include "platform/audio/AudioEngine.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    AudioEngine::prepareEnvironment();
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args[1] != QLatin1String("latency") && args[1] != QLatin1String("play"))) {
        std::fprintf(stderr, "usage: play_tone latency FILE N | play FILE\n");
        return 2;
    }
    AudioEngine& engine = AudioEngine::instance();
    // As the program does, the output is opened a while before the first sound.
    engine.outputRate();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("driver %s\nrate_hz %d\nbuffer_frames %d\nengine_latency_ms %.1f\n",
        qPrintable(engine.driverName()), engine.outputRate(), engine.bufferFrames(), engine.outputLatencyMs());
    if (engine.open(QStringLiteral("T"), args[2], AudioEngine::Kind::Wave) != AudioEngine::Result::Ok) {
        std::fprintf(stderr, "play_tone: cannot open %s\n", qPrintable(args[2]));
        return 1;
    }
    if (args[1] == QLatin1String("play")) {
        engine.play(QStringLiteral("T"), true);
        // A device that stopped asking for audio for a second gives way to the silent clock.
        std::printf("driver_after %s\nbuffers_mixed %llu\n", qPrintable(engine.driverName()),
            static_cast<unsigned long long>(engine.buffersMixed()));
        return 0;
    }
    const int n = args.size() > 3 ? args[3].toInt() : 100;
    std::vector<double> ms;
    unsigned seed = 1;
    for (int i = 0; i < n; ++i) {
        // A key press comes at any moment of the output's period.
        seed = seed * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + (seed >> 8) % 30000));
        const auto called = AudioClock::now();
        engine.play(QStringLiteral("T"), false);
        std::optional<AudioClock::time_point> first;
        while (!(first = engine.firstSampleTime(QStringLiteral("T"))) && AudioClock::now() - called < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        ms.push_back(first ? std::chrono::duration<double, std::milli>(*first - called).count() : 1000.0);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("first_sample_median_ms %.2f\nfirst_sample_worst_ms %.2f\n", ms[ms.size() / 2], ms.back());
    return 0;
}
