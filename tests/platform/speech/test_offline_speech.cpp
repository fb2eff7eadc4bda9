// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Announcements spoken into the offline mixer: from the frame they are given
// at, whole, and the same in every run.
#include "../audio/test_audio_files.h"

#include "platform/audio/MidiRenderer.h"
#include "platform/audio/OfflineMixer.h"
#include "platform/audio/Resampler.h"
#include "platform/speech/SpeechEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

namespace {
constexpr int kRate = OfflineMixer::kDefaultRate;
constexpr std::uint64_t kLimit = 120ull * kRate; // no test speaks longer
constexpr std::size_t kVideoFrame = kRate / 30;

const QString kLine = u"次は、市役所前です。"_qs;
const QString kLong
    = u"次は、市役所前です。お降りの方はお知らせください。バスが完全に止まってから席をお立ちください。"_qs;

// Passes the synthesizer's samples on, and keeps them piece by piece as they came.
class KeepingOutput : public SpeechOutput {
public:
    explicit KeepingOutput(std::shared_ptr<SpeechOutput> to)
        : m_to(std::move(to))
    {
    }
    void push(const float* samples, std::size_t count) override
    {
        {
            std::lock_guard guard(lock);
            pieces.emplace_back(samples, samples + count);
        }
        m_to->push(samples, count);
    }
    void finish() override { m_to->finish(); }
    void stop() override { m_to->stop(); }
    bool active() const override { return m_to->active(); }

    std::mutex lock;
    std::vector<std::vector<float>> pieces;

private:
    std::shared_ptr<SpeechOutput> m_to;
};

SpeechConfig offlineConfig(OfflineMixer& mixer, const QTemporaryDir& dir)
{
    SpeechConfig config;
    config.settingsPath = dir.filePath(QStringLiteral("FD40.voice"));
    return offlineSpeechConfig(mixer, config);
}

bool speaking(SpeechEngine& engine)
{
    qint32 status = 0;
    engine.ReadStatus(&status);
    return status == SpeechComponent::kSpeaking;
}

// Pulls a video frame's samples at a time until the engine has nothing more to say.
void pullWhileSpeaking(OfflineMixer& mixer, SpeechEngine& engine, std::vector<float>& out)
{
    while (speaking(engine) && mixer.position() < kLimit)
        mixer.pullTo(mixer.position() + kVideoFrame, out);
}

struct LineCase {
    const char* name;
    QString text;
    std::uint64_t at; // neither a multiple of the mixer's blocks nor of a video frame
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class OfflineSpeechLine : public ::testing::TestWithParam<LineCase> { };

// Every sample the synthesizer gave, resampled, from the frame the line was
// given at: a long line too, many times longer than a live voice lets the
// synthesizer run ahead of what is heard.
TEST_P(OfflineSpeechLine, HeardWholeFromTheFrameItWasGivenAt)
{
    const LineCase& c = GetParam();
    QTemporaryDir dir;
    OfflineMixer mixer;
    SpeechConfig config = offlineConfig(mixer, dir);
    std::shared_ptr<KeepingOutput> kept;
    int voiceRate = 0;
    config.openOutput
        = [&, open = config.openOutput](int rate, float volume) -> std::shared_ptr<SpeechOutput> {
        voiceRate = rate;
        kept = std::make_shared<KeepingOutput>(open(rate, volume));
        return kept;
    };
    auto engine = SpeechEngine::create(config);
    ASSERT_NE(engine, nullptr);
    std::vector<float> out;
    mixer.pullTo(c.at, out);
    ASSERT_EQ(engine->SpeakText(c.text), SpeechComponent::kOk);
    ASSERT_NE(kept, nullptr);

    Resampler resampler(1, voiceRate, kRate);
    std::vector<float> expected;
    for (const std::vector<float>& piece : kept->pieces)
        resampler.process(piece.data(), piece.size(), expected);
    resampler.flush(expected);
    ASSERT_GT(expected.size(), std::size_t(kRate) / 2) << "at least half a second of speech";

    const std::uint64_t end = c.at + expected.size();
    mixer.pullTo(end - 1, out);
    EXPECT_TRUE(speaking(*engine)) << "until its last frame is pulled";
    mixer.pullTo(end, out);
    EXPECT_FALSE(speaking(*engine));
    mixer.pullTo(end + kVideoFrame, out);
    for (std::size_t i = 0; i < c.at * 2; ++i)
        ASSERT_EQ(out[i], 0.0f) << "frame " << i / 2 << " before the line";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(out[(c.at + i) * 2], expected[i]) << "frame " << i << " of " << expected.size();
        ASSERT_EQ(out[(c.at + i) * 2 + 1], expected[i]) << "frame " << i << " of " << expected.size();
    }
    EXPECT_TRUE(std::all_of(out.begin() + std::ptrdiff_t(end) * 2, out.end(), [](float v) { return v == 0; }))
        << "nothing after the line";
}

INSTANTIATE_TEST_SUITE_P(Lines, OfflineSpeechLine,
    ::testing::Values(LineCase { "line", kLine, 23456 }, LineCase { "long_line", kLong.repeated(8), 1601 }),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Run in a process of its own by ATripSoundsTheSameInEveryRun: a route set,
// steps and announcements, one cut off by the next, mixed into the file that
// FD40_TEST_MIX names.
TEST(OfflineSpeech, DISABLED_MixATrip)
{
    const QString target = qEnvironmentVariable("FD40_TEST_MIX");
    ASSERT_FALSE(target.isEmpty());
    QTemporaryDir dir;
    const QString chime = dir.filePath(QStringLiteral("chime.wav"));
    const QString step = dir.filePath(QStringLiteral("step.mid"));
    ASSERT_TRUE(TestAudio::writeTone(chime, TestAudio::Format::Wav16, 44100, 2, 700));
    ASSERT_TRUE(TestAudio::writeFile(step, TestAudio::midiNote(300)));
    OfflineMixer mixer;
    auto engine = SpeechEngine::create(offlineConfig(mixer, dir));
    ASSERT_NE(engine, nullptr);
    std::vector<float> out;
    const auto until = [&](double seconds) {
        while (mixer.position() + kVideoFrame <= std::uint64_t(seconds * kRate))
            mixer.pullTo(mixer.position() + kVideoFrame, out);
    };
    mixer.open(QStringLiteral("S1"), chime, OfflineMixer::Kind::Wave);
    mixer.play(QStringLiteral("S1"));
    until(0.5);
    engine->SpeakText(kLong);
    until(1.5);
    if (!MidiSequence::soundFont().isEmpty()) {
        mixer.open(QStringLiteral("S2"), step, OfflineMixer::Kind::Midi);
        mixer.play(QStringLiteral("S2"));
    }
    until(2.0);
    engine->SpeakText(kLine); // cuts the long line off
    until(2.5);
    mixer.play(QStringLiteral("S1"));
    pullWhileSpeaking(mixer, *engine, out);
    until(mixer.position() / double(kRate) + 1.0);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto bytes = qint64(out.size() * sizeof(float));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(out.data()), bytes), bytes);
}

// Each run a process of its own, as a render is: the voice carries some of
// its state from one line into the next within a process.
TEST(OfflineSpeech, ATripSoundsTheSameInEveryRun)
{
    QTemporaryDir dir;
    QByteArray runs[2];
    for (QByteArray& mixed : runs) {
        const QString target = dir.filePath(QStringLiteral("mix%1.f32").arg(&mixed - runs));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FD40_TEST_MIX"), target);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=*DISABLED_MixATrip") });
        ASSERT_TRUE(child.waitForFinished(120000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        mixed = file.readAll();
    }
    ASSERT_GT(runs[0].size(), qsizetype(3 * kRate * 2 * sizeof(float))) << "some seconds of sound";
    const auto* samples = reinterpret_cast<const float*>(runs[0].constData());
    EXPECT_TRUE(
        std::any_of(samples, samples + runs[0].size() / 4, [](float v) { return std::abs(v) > 0.1f; }));
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_TRUE(runs[0] == runs[1]) << "the runs differ";
}

} // namespace
