// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Speech: from SpeakText to the first audio sample of a 20-character
// announcement (goal: at most 100 ms), what creating the component adds
// to the start-up (goal: at most 20 ms), and the reading of a 40-character
// line (goal: at most 1 ms); a long yomi.csv entry costs time in
// proportion to the text's length.
#include "platform/audio/AudioEngine.h"
#include "platform/reading/KanaReading.h"
#include "platform/reading/UserReadings.h"
#include "platform/speech/SpeechEngine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const QString kSentence = QStringLiteral("次は、市役所前です。お降りの方はお知らせく"); // 20 characters

// Notes when the first sample arrives.
class FirstSampleOutput : public SpeechOutput {
public:
    std::atomic<bool> got { false };
    Clock::time_point at;
    void push(const float*, std::size_t count) override
    {
        if (count > 0 && !got) {
            at = Clock::now();
            got = true;
        }
    }
    void finish() override { }
    void stop() override { }
    bool active() const override { return false; }
};

// A voice of the audio engine that keeps its handle for the mixer's time.
class EngineOutput : public SpeechOutput {
public:
    std::shared_ptr<AudioVoice> voice;
    void push(const float* s, std::size_t n) override { voice->push(s, n); }
    void finish() override { voice->finish(); }
    void stop() override { voice->stop(); }
    bool active() const override { return voice->active(); }
};

QString voicePath()
{
    static QTemporaryDir dir;
    return dir.filePath("bench.voice");
}

template <typename F> bool waitFor(F done, std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void setMs(benchmark::State& state, Clock::duration d)
{
    state.SetIterationTime(std::chrono::duration<double>(d).count());
}

// Creation as the console's load step does it: voice loaded, dictionary
// opening in the background.
void BM_CreateComponent(benchmark::State& state)
{
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto engine = SpeechEngine::create({ {}, {}, voicePath(), {} });
        const auto t1 = Clock::now();
        if (!engine)
            state.SkipWithError("no speech component");
        setMs(state, t1 - t0);
        state.PauseTiming();
        if (engine)
            engine->waitUntilLoaded();
        engine.reset();
        state.ResumeTiming();
    }
}
// The first run in the process also sets up the voice library; later ones do not.
BENCHMARK(BM_CreateComponent)->Name("BM_CreateComponentFirst")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateComponent)->UseManualTime()->Unit(benchmark::kMillisecond);

// SpeakText to the first sample handed to the output; arg 1: right after
// creation, while the dictionary may still be opening.
void BM_SpeakToFirstSample(benchmark::State& state)
{
    std::shared_ptr<FirstSampleOutput> out;
    SpeechConfig config { {}, {}, voicePath(), [&](int, float) {
                             out = std::make_shared<FirstSampleOutput>();
                             return out;
                         } };
    auto engine = SpeechEngine::create(config);
    if (!engine) {
        state.SkipWithError("no speech component");
        return;
    }
    for (auto _ : state) {
        if (state.range(0) == 1) {
            state.PauseTiming();
            engine.reset();
            engine = SpeechEngine::create(config);
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        engine->SpeakText(kSentence);
        if (!waitFor([&] { return bool(out->got); }, 2s)) {
            state.SkipWithError("no sample");
            break;
        }
        setMs(state, out->at - t0);
        engine->StopSpeaking();
    }
}
BENCHMARK(BM_SpeakToFirstSample)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// SpeakText to the mixer's first sample of the voice on the audio engine.
void BM_SpeakToFirstMixedSample(benchmark::State& state)
{
    std::shared_ptr<EngineOutput> out;
    SpeechConfig config { {}, {}, voicePath(), [&](int rate, float volume) -> std::shared_ptr<SpeechOutput> {
                             out = std::make_shared<EngineOutput>();
                             out->voice = AudioEngine::instance().openVoice(rate, volume);
                             return out->voice ? out : nullptr;
                         } };
    auto engine = SpeechEngine::create(config);
    if (!engine || !engine->waitUntilLoaded()) {
        state.SkipWithError("no speech component");
        return;
    }
    state.SetLabel(AudioEngine::instance().driverName().toStdString());
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine->SpeakText(kSentence);
        if (!out || !waitFor([&] { return out->voice->firstSampleTime().has_value(); }, 2s)) {
            state.SkipWithError("the audio engine reports no first sample");
            break;
        }
        setMs(state, *out->voice->firstSampleTime() - t0);
        engine->StopSpeaking();
    }
}
BENCHMARK(BM_SpeakToFirstMixedSample)->UseManualTime()->Unit(benchmark::kMillisecond);

// A 40-character announcement to katakana with both dictionaries; arg 1:
// with a yomi.csv of a few hundred entries in use.
void BM_ReadingLine(benchmark::State& state)
{
    const auto reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY));
    if (!reader) {
        state.SkipWithError("no dictionary");
        return;
    }
    UserReadings user;
    if (state.range(0) == 1) {
        QString yomi = QStringLiteral("\uFEFF");
        for (int i = 0; i < 300; ++i)
            yomi += QStringLiteral("地名%1,チメイ\n").arg(i);
        yomi += QStringLiteral("駅前,エキマエ\n");
        user = UserReadings::parse(yomi.toUtf8());
    }
    const QString line = QStringLiteral("次は、10時30分発、駅前行きです。お降りの方は、降車ボタンでお知らせください。");
    for (auto _ : state)
        benchmark::DoNotOptimize(reader->reading(line, user));
    state.SetLabel(std::to_string(line.size()) + " characters");
}
BENCHMARK(BM_ReadingLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A yomi.csv entry of N characters that a text of N characters nearly
// matches everywhere (the entry ends in a character the text lacks): the
// reading of that text, user readings and dictionary together.
void BM_ReadingLongUserEntry(benchmark::State& state)
{
    const auto reader = KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY));
    if (!reader) {
        state.SkipWithError("no dictionary");
        return;
    }
    const int n = int(state.range(0));
    const QString text(n, QChar(u'亜'));
    const UserReadings user = UserReadings::parse(
        (QStringLiteral("\uFEFF") + QString(n - 1, QChar(u'亜')) + QStringLiteral("井,アイ\n")).toUtf8());
    for (auto _ : state)
        benchmark::DoNotOptimize(reader->reading(text, user));
    state.SetComplexityN(n);
}
BENCHMARK(BM_ReadingLongUserEntry)->Arg(1000)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Opening both dictionaries, which the speech component does on its own thread.
void BM_OpenReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KanaReader::open(KanaReader::defaultDictionaryDir(), QStringLiteral(FD40_BUS_DICTIONARY)));
}
BENCHMARK(BM_OpenReader)->Unit(benchmark::kMillisecond);
} // namespace
