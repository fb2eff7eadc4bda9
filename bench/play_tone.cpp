// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays sounds through the program's audio engine for bench/audio_dropouts.sh,
// which records what the sound server gets.
//   play_tone latency FILE N   plays FILE N times at random moments and prints
//                              the median and worst ms from the play call to
//                              the first sample leaving the mixer, and to its
//                              reaching the listener as the output foresees
//                              it, and the machine's worst stall meanwhile
//                              (below); then each play call's time on the
//                              monotonic clock (call_ns)
//   play_tone play FILE        plays FILE once and waits for its end, and
//                              prints how late a real-time thread on each
//                              processor woke meanwhile: what the machine
//                              itself (a virtual machine's host) takes away
//                              from every thread, whatever its priority
// Both print the output's driver, rate, buffer and latency first.
#include "../tests/platform/audio/test_audio_files.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/ThreadPriority.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace {
// A thread per processor, pinned there at the output thread's priority, that
// wakes every 2 ms and keeps its worst lateness and its wakes 20 ms late or
// more. Empty when real-time is refused (then it would measure the load).
class StallWatch {
public:
    StallWatch()
    {
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        m_worstUs.assign(n, 0);
        m_stalls.assign(n, 0);
        for (unsigned cpu = 0; cpu < n; ++cpu)
            m_threads.emplace_back([this, cpu] { watch(cpu); });
    }
    ~StallWatch() { stop(); }
    void stop()
    {
        m_quit = true;
        for (std::thread& t : m_threads)
            if (t.joinable())
                t.join();
    }
    bool realtime() const { return m_refused == 0; }
    double worstMs() const { return *std::max_element(m_worstUs.begin(), m_worstUs.end()) / 1000.0; }
    int stalls() const
    {
        int total = 0;
        for (int s : m_stalls)
            total += s;
        return total;
    }

private:
    void watch(unsigned cpu)
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        pthread_setaffinity_np(pthread_self(), sizeof set, &set);
        if (makeThisThreadRealtime(kAudioThreadRealtimePriority) != ThreadPriority::Realtime) {
            ++m_refused;
            return;
        }
        auto next = AudioClock::now();
        while (!m_quit) {
            next += std::chrono::milliseconds(2);
            std::this_thread::sleep_until(next);
            const auto now = AudioClock::now();
            const auto lateUs = std::chrono::duration_cast<std::chrono::microseconds>(now - next).count();
            m_worstUs[cpu] = std::max<long long>(m_worstUs[cpu], lateUs);
            if (lateUs >= 20000)
                ++m_stalls[cpu];
            if (lateUs > 2000)
                next = now;
        }
    }

    std::vector<long long> m_worstUs;
    std::vector<int> m_stalls;
    std::atomic<int> m_refused { 0 };
    std::atomic<bool> m_quit { false };
    std::vector<std::thread> m_threads;
};
} // namespace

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
    StallWatch watch;
    if (args[1] == QLatin1String("play")) {
        TestAudio::playToEnd(engine, QStringLiteral("T"));
        watch.stop();
        if (watch.realtime())
            std::printf("machine_stall_worst_ms %.1f\nmachine_stalls_20ms %d\n", watch.worstMs(), watch.stalls());
        else
            std::printf("machine_stall_worst_ms -\nmachine_stalls_20ms -\n");
        // A device that stopped asking for audio for a second gives way to the silent clock.
        std::printf("driver_after %s\nbuffers_mixed %llu\n", qPrintable(engine.driverName()),
            static_cast<unsigned long long>(engine.buffersMixed()));
        return 0;
    }
    const int n = args.size() > 3 ? args[3].toInt() : 100;
    std::vector<double> ms, heardMs;
    std::vector<long long> calls; // steady clock (CLOCK_MONOTONIC), ns
    unsigned seed = 1;
    for (int i = 0; i < n; ++i) {
        // A key press comes at any moment of the output's period.
        seed = seed * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + (seed >> 8) % 30000));
        const auto called = AudioClock::now();
        engine.play(QStringLiteral("T"));
        calls.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(called.time_since_epoch()).count());
        std::optional<AudioClock::time_point> first;
        while (!(first = engine.firstSampleTime(QStringLiteral("T"))) && AudioClock::now() - called < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        ms.push_back(first ? std::chrono::duration<double, std::milli>(*first - called).count() : 1000.0);
        const std::optional<AudioClock::time_point> heard = engine.firstHeardTime(QStringLiteral("T"));
        heardMs.push_back(heard ? std::chrono::duration<double, std::milli>(*heard - called).count() : 1000.0);
    }
    for (long long t : calls)
        std::printf("call_ns %lld\n", t);
    std::sort(ms.begin(), ms.end());
    std::sort(heardMs.begin(), heardMs.end());
    std::printf("first_sample_median_ms %.2f\nfirst_sample_worst_ms %.2f\n", ms[ms.size() / 2], ms.back());
    std::printf("first_heard_median_ms %.2f\nfirst_heard_worst_ms %.2f\n", heardMs[heardMs.size() / 2], heardMs.back());
    watch.stop();
    if (watch.realtime())
        std::printf("first_sample_machine_stall_ms %.1f\n", watch.worstMs());
    else
        std::printf("first_sample_machine_stall_ms -\n");
    return 0;
}
