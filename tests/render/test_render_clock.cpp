// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The render's clock: work runs at its time in the sound's frames, a sound
// it plays through the sound player starts at that very frame, and a wait
// for a sound ends when its last frame has been mixed, whatever the machine.
#include "platform/audio/Mci.h"
#include "platform/audio/OfflineMixer.h"
#include "render/RenderClock.h"
#include "sound/mdlSndAPI.h"

#include "../platform/audio/test_audio_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
constexpr int kRate = OfflineMixer::kDefaultRate;

class RenderClockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString tone;
    OfflineMixer mixer;
    RenderClock clock { mixer };

    void SetUp() override
    {
        tone = dir.filePath("tone.wav");
        ASSERT_TRUE(TestAudio::writeTone(tone, TestAudio::Format::Wav16, kRate, 1, 200));
        setMciMixer(&mixer);
    }
    void TearDown() override { setMciMixer(nullptr); }

    // The first frame of the mix so far that is not silent.
    std::int64_t firstSound() const
    {
        const std::vector<float>& mixed = const_cast<RenderClock&>(clock).mixed();
        const auto it = std::find_if(mixed.begin(), mixed.end(), [](float v) { return v != 0.0f; });
        return it == mixed.end() ? -1 : (it - mixed.begin()) / 2;
    }
};

TEST_F(RenderClockTest, ASoundPlayedByWorkStartsAtItsFrame)
{
    std::int64_t ranAt = -1;
    Scheduler::current().after(1234, QCoreApplication::instance(), [&] {
        ranAt = clock.frame();
        PlaySoundFile(tone, QStringLiteral("S2"), 0, 0);
    });
    clock.runTo(clock.videoFrameStart(40, 30)); // 1.333 s
    EXPECT_EQ(ranAt, 1234 * kRate / 1000);
    // The tone rises from 0: its first non-zero sample is its second frame.
    EXPECT_EQ(firstSound(), ranAt + 1);
    EXPECT_EQ(std::int64_t(clock.mixed().size() / 2), clock.videoFrameStart(40, 30));
}

TEST_F(RenderClockTest, AWaitedSoundEndsWithItsLastFrameAndThePause)
{
    std::int64_t over = -1;
    PlaySoundFile(tone, QStringLiteral("S3"), 1, 300, [&] { over = clock.frame(); });
    clock.runTo(10 * kRate);
    // Its 200 ms, seen within one look (5 ms), then the 300 ms pause.
    EXPECT_GE(over, (200 + 300) * kRate / 1000);
    EXPECT_LE(over, (200 + 5 + 300) * kRate / 1000);
}

} // namespace
