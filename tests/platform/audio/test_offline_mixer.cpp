// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer run offline: sounds start at the frame they were played at, and
// the frames pulled are the same whatever came before.
#include "test_audio_files.h"

#include "platform/audio/MidiRenderer.h"
#include "platform/audio/OfflineMixer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
using Kind = OfflineMixer::Kind;
using Result = OfflineMixer::Result;

constexpr int kRate = OfflineMixer::kDefaultRate;
// Neither a multiple of the mixer's blocks nor of the synthesizer's.
constexpr std::uint64_t kOnset = 12345;

struct SoundCase {
    const char* name;
    const char* file;
    Kind kind;
    TestAudio::Format format = TestAudio::Format::Wav16;
    int rate = kRate;
    int channels = 1;
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<SoundCase>& info)
{
    return info.param.name;
}

class OfflineOnset : public ::testing::TestWithParam<SoundCase> {
protected:
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        const SoundCase& c = GetParam();
        path = dir.filePath(QString::fromLatin1(c.file));
        if (c.kind == Kind::Midi) {
            if (MidiSequence::soundFont().isEmpty())
                GTEST_SKIP() << "no General MIDI sound font";
            ASSERT_TRUE(TestAudio::writeFile(path, TestAudio::midiNote(300)));
        } else {
            ASSERT_TRUE(TestAudio::writeTone(path, c.format, c.rate, c.channels, 300));
        }
    }

    // frames frames of the sound played alone from frame 0.
    std::vector<float> alone(std::size_t frames)
    {
        OfflineMixer mixer;
        EXPECT_EQ(mixer.open(QStringLiteral("S1"), path, GetParam().kind), Result::Ok);
        EXPECT_EQ(mixer.play(QStringLiteral("S1")), Result::Ok);
        std::vector<float> out;
        mixer.pullTo(frames, out);
        return out;
    }
};

TEST_P(OfflineOnset, FirstSampleAtTheFramePlayed)
{
    const std::size_t length = kRate; // the 300 ms sound and what rings out
    const std::vector<float> reference = alone(length);
    ASSERT_TRUE(std::any_of(reference.begin(), reference.begin() + 2 * kRate / 100, [](float v) {
        return v != 0;
    })) << "the sound is heard within 10 ms of its start";

    OfflineMixer mixer;
    ASSERT_EQ(mixer.open(QStringLiteral("fd40s2"), path, GetParam().kind), Result::Ok);
    std::vector<float> out;
    mixer.pullTo(kOnset, out);
    ASSERT_EQ(mixer.position(), kOnset);
    EXPECT_EQ(mixer.play(QStringLiteral("FD40S2")), Result::Ok);
    mixer.pullTo(kOnset + length, out);
    for (std::size_t i = 0; i < kOnset * 2; ++i)
        ASSERT_EQ(out[i], 0.0f) << "frame " << i / 2 << " before the play";
    for (std::size_t i = 0; i < reference.size(); ++i)
        ASSERT_EQ(out[kOnset * 2 + i], reference[i]) << "frame " << i / 2 << " of the sound";
}

INSTANTIATE_TEST_SUITE_P(Kinds, OfflineOnset,
    ::testing::Values(SoundCase { "wav", "bell.wav", Kind::Wave },
        SoundCase { "wav_resampled", "bell.wav", Kind::Wave, TestAudio::Format::Wav16, 44100, 2 },
        SoundCase { "mp3", "bell.mp3", Kind::Mpeg, TestAudio::Format::Mp3, 44100, 2 },
        SoundCase { "midi", "bell.mid", Kind::Midi }),
    caseName);

// A chime played again sounds from the frame of its play, whether its slot is
// opened anew (as the sound player does) or it is played again while open,
// on a synthesizer that has rendered an odd number of frames since the first
// play (the rest of its block must not come first).
TEST(OfflineMixer, MidiPlayedAgainStartsAtItsFrame)
{
    if (MidiSequence::soundFont().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chime.mid"));
    ASSERT_TRUE(TestAudio::writeFile(path, TestAudio::midiNote(200)));
    for (const bool reopen : { true, false }) {
        SCOPED_TRACE(reopen ? "opened anew" : "played again while open");
        OfflineMixer mixer;
        std::vector<float> out;
        const std::uint64_t starts[] = { 100, 2 * kRate + 37 };
        const std::size_t length = kRate / 10;
        ASSERT_EQ(mixer.open(QStringLiteral("S1"), path, Kind::Midi), Result::Ok);
        for (const std::uint64_t at : starts) {
            // In pieces, as a video's frames take them: the synthesizer then
            // renders a part of its block at the end of each.
            while (mixer.position() < at)
                mixer.pullTo(std::min(at, mixer.position() + 1001), out);
            if (reopen) {
                mixer.close(QStringLiteral("S1"));
                ASSERT_EQ(mixer.open(QStringLiteral("S1"), path, Kind::Midi), Result::Ok);
            }
            mixer.play(QStringLiteral("S1"));
            mixer.pullTo(at + length, out);
        }
        const float* first = out.data() + starts[0] * 2;
        const float* again = out.data() + starts[1] * 2;
        if (reopen) {
            for (std::size_t i = 0; i < length * 2; ++i)
                ASSERT_EQ(again[i], first[i]) << "frame " << i / 2;
        } else {
            // The first play's reverb may still ring, far below the note; a
            // start one frame off differs by -23 dB.
            double diff = 0, level = 0;
            for (std::size_t i = 0; i < length * 2; ++i) {
                diff += double(again[i] - first[i]) * (again[i] - first[i]);
                level += double(first[i]) * first[i];
            }
            EXPECT_LT(10 * std::log10(diff / level), -30.0);
        }
    }
}

// A waited play ends when its last frame has been pulled.
TEST(OfflineMixer, PlaysUntilItsLastFrameIsPulled)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tick.wav"));
    ASSERT_TRUE(TestAudio::writeTone(path, TestAudio::Format::Wav16, kRate, 1, 100));
    OfflineMixer mixer;
    ASSERT_EQ(mixer.open(QStringLiteral("S3"), path, Kind::Wave), Result::Ok);
    EXPECT_EQ(mixer.lengthMs(QStringLiteral("S3")), 100.0);
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S3")));
    std::vector<float> out;
    mixer.pullTo(777, out);
    mixer.play(QStringLiteral("S3"));
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("S3")));
    mixer.pullTo(777 + kRate / 10 - 1, out);
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("S3")));
    mixer.pullTo(777 + kRate / 10, out);
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S3")));

    // A stop fades out over a few ms, as the live output does, and then is silent.
    mixer.play(QStringLiteral("S3"));
    mixer.pullTo(mixer.position() + 1000, out);
    mixer.stop(QStringLiteral("S3"));
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S3")));
    const std::size_t stoppedAt = out.size();
    mixer.pullTo(mixer.position() + 1000, out);
    EXPECT_NE(out[stoppedAt], 0.0f);
    EXPECT_TRUE(std::all_of(out.begin() + std::ptrdiff_t(stoppedAt) + 2 * fadeOutFrames(kRate), out.end(),
        [](float v) { return v == 0; }));
}

TEST(OfflineMixer, RefusesWhatTheEngineRefuses)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("a.wav"));
    const QString text = dir.filePath(QStringLiteral("b.wav"));
    ASSERT_TRUE(TestAudio::writeTone(wav, TestAudio::Format::Wav16, kRate, 1, 50));
    ASSERT_TRUE(TestAudio::writeFile(text, "not a sound"));
    OfflineMixer mixer;
    EXPECT_EQ(mixer.open(QStringLiteral("S1"), dir.filePath(QStringLiteral("none.wav")), Kind::Wave),
        Result::FileNotFound);
    EXPECT_EQ(mixer.open(QStringLiteral("S1"), text, Kind::Wave), Result::BadFile);
    EXPECT_EQ(mixer.open(QStringLiteral("S1"), text, Kind::Midi), Result::BadFile);
    EXPECT_FALSE(mixer.isOpen(QStringLiteral("S1")));
    EXPECT_EQ(mixer.play(QStringLiteral("S1")), Result::NoSuchSound);
    EXPECT_EQ(mixer.open(QStringLiteral("S1"), wav, Kind::Wave), Result::Ok);
    EXPECT_EQ(mixer.open(QStringLiteral("s1"), wav, Kind::Wave), Result::NameInUse);
    EXPECT_EQ(mixer.close(QStringLiteral("S1")), Result::Ok);
    EXPECT_EQ(mixer.stop(QStringLiteral("S1")), Result::NoSuchSound);
    EXPECT_EQ(mixer.lengthMs(QStringLiteral("S1")), std::nullopt);
}

} // namespace
