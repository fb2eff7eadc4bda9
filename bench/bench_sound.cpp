// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound player's goals: latency from PlaySoundFile returning to the first
// sample leaving the mixer (of a sound at the output's rate and of one that is
// resampled), opening a 1 s WAV, a 1 s MP3 and a short MIDI, the cost of mixing
// four slots and of taking a speech voice's pushes.
#include "../tests/platform/audio/test_audio_files.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Mci.h"
#include "platform/audio/MidiRenderer.h"
#include "sound/mdlSndAPI.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <fcntl.h>
#include <numbers>
#include <sys/stat.h>
#include <thread>

namespace {
QTemporaryDir& dir()
{
    static QTemporaryDir d;
    static bool made = [] {
        using TestAudio::Format;
        TestAudio::writeTone(d.filePath("1s.wav"), Format::Wav16, 44100, 2, 1000);
        TestAudio::writeTone(d.filePath("1s.mp3"), Format::Mp3, 44100, 2, 1000);
        TestAudio::writeFile(d.filePath("short.mid"), TestAudio::midiNote(500));
        TestAudio::writeTone(d.filePath("50ms.wav"), Format::Wav16, 48000, 1, 50);
        TestAudio::writeTone(d.filePath("50ms_44k.wav"), Format::Wav16, 44100, 1, 50);
        return true;
    }();
    (void)made;
    return d;
}

void reportOutput(benchmark::State& state)
{
    AudioEngine& engine = AudioEngine::instance();
    state.counters["buffer_frames"] = engine.bufferFrames();
    state.counters["rate_hz"] = engine.outputRate();
    state.counters["engine_latency_ms"] = engine.outputLatencyMs();
    state.SetLabel(engine.driverName().toStdString());
}

// The first MIDI sound of a run also loads the sound font (6 MB); later ones
// reuse a synthesizer that has it loaded. As in the program, the output is
// open and the synthesizer made ready, as the start-up does aside.
void BM_OpenMidiFirst(benchmark::State& state)
{
    const QString open
        = QStringLiteral("open \"%1\" type sequencer alias BenchFirst wait").arg(dir().filePath("short.mid"));
    AudioEngine::instance().outputRate();
    MidiSequence::prepare();
    for (auto _ : state)
        mciSendString(open);
    mciSendString("close BenchFirst");
}
BENCHMARK(BM_OpenMidiFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

// Arg 1: a 44.1 kHz sound, resampled to the output's 48 kHz.
void BM_PlayLatency(benchmark::State& state)
{
    const QString file = dir().filePath(state.range(0) ? "50ms_44k.wav" : "50ms.wav");
    const QString alias = SoundSlot("S1");
    AudioEngine& engine = AudioEngine::instance();
    double worst = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        // A key press comes at any moment of the mixer's period, not just
        // after the tick that ended the last iteration.
        seed = seed * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds((seed >> 8) % 6000));
        PlaySoundFile(file, "S1", 0, 0);
        const auto returned = AudioClock::now();
        std::optional<AudioClock::time_point> first;
        while (!(first = engine.firstSampleTime(alias)))
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        const double s = std::max(0.0, std::chrono::duration<double>(*first - returned).count());
        worst = std::max(worst, s * 1000);
        state.SetIterationTime(s);
    }
    CloseAllSoundSlots();
    state.counters["worst_ms"] = worst;
    reportOutput(state);
}
BENCHMARK(BM_PlayLatency)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({ "resampled" })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The first open of a file: the engine keeps what it decoded while the file
// is unchanged, so the file's modification time is moved on between opens.
void BM_Open(benchmark::State& state, const char* file, const char* type)
{
    const QString path = dir().filePath(QString::fromLatin1(file));
    const QString open = QStringLiteral("open \"%1\" type %2 alias BenchOpen wait").arg(path, QString::fromLatin1(type));
    AudioEngine::instance().outputRate(); // the device is opened once, not per sound
    timespec times[2] = { { 0, UTIME_OMIT }, { 1000000000, 0 } };
    for (auto _ : state) {
        if (mciSendString(open) != 0) {
            state.SkipWithError("open failed");
            break;
        }
        state.PauseTiming();
        mciSendString("close BenchOpen");
        ++times[1].tv_sec;
        utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_Open, wav_1s, "1s.wav", "waveaudio")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, mp3_1s, "1s.mp3", "mpegvideo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, midi_short, "short.mid", "sequencer")->Unit(benchmark::kMillisecond);

// Four slots playing at once, as the device's thread mixes them, one buffer
// an iteration; core_pct is the share of one core the mixing takes.
void BM_MixFourSlots(benchmark::State& state)
{
    const bool withMidi = state.range(0) != 0;
    const int rate = 48000;
    const int frames = 256;
    AudioMixer mixer(rate);
    std::vector<AudioMixer::TrackPtr> tracks;
    auto wav = decodeSoundFile(dir().filePath("1s.wav"), rate);
    auto mp3 = decodeSoundFile(dir().filePath("1s.mp3"), rate);
    wav->waitComplete();
    mp3->waitComplete();
    tracks.push_back(mixer.add(std::make_shared<PcmSource>(wav), false));
    tracks.push_back(mixer.add(std::make_shared<PcmSource>(mp3), false));
    tracks.push_back(mixer.add(std::make_shared<PcmSource>(wav), false));
    if (withMidi)
        tracks.push_back(mixer.add(
            std::make_shared<MidiSource>(MidiSequence::open(dir().filePath("short.mid"), rate)), false));
    else
        tracks.push_back(mixer.add(std::make_shared<PcmSource>(mp3), false));
    for (const auto& t : tracks)
        mixer.start(t);
    std::vector<float> out(std::size_t(frames) * 2);
    AudioClock::time_point now = AudioClock::now();
    const auto period = std::chrono::duration_cast<AudioClock::duration>(
        std::chrono::duration<double>(double(frames) / rate));
    for (auto _ : state) {
        mixer.mix(out.data(), frames, now, now);
        benchmark::DoNotOptimize(out.data());
        now += period;
        for (const auto& t : tracks)
            if (!mixer.isPlaying(t, now))
                mixer.start(t); // keep all four sounding
    }
    // Seconds of mixing per second of sound, in per cent.
    state.counters["core_pct"] = benchmark::Counter(double(state.iterations()) * frames / rate / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixFourSlots)->Arg(0)->Arg(1)->ArgNames({ "midi" })->Unit(benchmark::kMicrosecond);

// The first block of a MIDI sound on a synthesizer that thousands of sounds
// before it were opened on and closed unplayed (a key sound cut short at
// once, again and again): it comes at once, not after their resets.
void BM_FirstMidiBlockAfterUnplayed(benchmark::State& state)
{
    const int rate = 48000;
    const QString file = dir().filePath("short.mid");
    std::vector<float> out(512);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 5000; ++i)
            MidiSequence::open(file, rate).reset();
        auto midi = MidiSequence::open(file, rate);
        bool ended = false;
        state.ResumeTiming();
        midi->render(out.data(), 256, 1.0f, &ended);
    }
}
BENCHMARK(BM_FirstMidiBlockAfterUnplayed)->Iterations(3)->Unit(benchmark::kMillisecond);

// A speech voice at 22.05 kHz, pushed 20 ms at a time as the synthesizer
// hands them over, resampled to 48 kHz; core_pct as above.
void BM_VoicePush(benchmark::State& state)
{
    const int inRate = 22050, outRate = 48000;
    const std::size_t frames = inRate / 50;
    std::vector<float> push(frames);
    for (std::size_t i = 0; i < frames; ++i)
        push[i] = float(0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / inRate));
    auto voice = std::make_shared<VoiceState>(inRate, outRate, 1.0f);
    const int outFrames = outRate / 50 + 64;
    std::vector<float> out(std::size_t(outFrames) * 2);
    const auto now = AudioClock::now();
    for (auto _ : state) {
        voice->push(push.data(), frames);
        bool ended = false;
        voice->render(out.data(), outFrames, 1.0f, now, &ended); // keep the queue short
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["core_pct"] = benchmark::Counter(double(state.iterations()) * double(frames) / inRate / 100.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VoicePush)->Unit(benchmark::kMicrosecond);
} // namespace
