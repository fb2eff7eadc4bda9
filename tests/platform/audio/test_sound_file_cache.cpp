// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SoundFileCache.h"
#include "test_audio_files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
using TestAudio::Format;

// What one short sound holds: one chunk of 16-bit stereo frames.
constexpr std::size_t kChunkBytes = PcmSound::kChunkFrames * 4;

class SoundCache : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString tone(const char* name, int ms, int rate = 44100)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(TestAudio::writeTone(path, Format::Wav16, rate, 1, ms));
        return path;
    }
};

TEST_F(SoundCache, AnUnchangedFileIsDecodedOncePerRate)
{
    SoundFileCache cache;
    const QString step = tone("step.wav", 100);
    DecodeError error = DecodeError::BadFile;
    const auto first = cache.decode(step, 48000, &error);
    ASSERT_TRUE(first);
    EXPECT_EQ(error, DecodeError::None);
    error = DecodeError::BadFile;
    EXPECT_EQ(cache.decode(step, 48000, &error), first);
    EXPECT_EQ(error, DecodeError::None) << "a kept sound clears the error too";
    // The same file by another name of its folder, or in another case (as
    // the settings may name it).
    EXPECT_EQ(cache.decode(dir.path() + "/./step.wav", 48000), first);
    EXPECT_EQ(cache.decode(dir.filePath("STEP.WAV"), 48000), first);
    const auto other = cache.decode(step, 44100);
    ASSERT_TRUE(other);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->rate(), 44100);
}

TEST_F(SoundCache, AChangedFileIsDecodedAgain)
{
    SoundFileCache cache;
    const QString step = tone("step.wav", 100);
    const auto first = cache.decode(step, 48000);
    ASSERT_TRUE(first);

    // Another length: another size.
    tone("step.wav", 200);
    const auto longer = cache.decode(step, 48000);
    ASSERT_TRUE(longer);
    EXPECT_NE(longer, first);
    EXPECT_NEAR(double(longer->readyFrames()), 0.2 * 48000, 48);

    // The same size, only the modification time set apart.
    const timespec times[2] = { { 0, UTIME_OMIT }, { 1000000000, 0 } };
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(step).constData(), times, 0), 0);
    EXPECT_NE(cache.decode(step, 48000), longer);

    // Replaced by another file of the same size (another inode).
    const QString twin = tone("twin.wav", 200);
    const auto beforeRename = cache.decode(step, 48000);
    ASSERT_TRUE(QFile::remove(step));
    ASSERT_TRUE(QFile::rename(twin, step));
    EXPECT_NE(cache.decode(step, 48000), beforeRename);
}

TEST_F(SoundCache, AMissingOrBrokenFileIsNotKept)
{
    SoundFileCache cache;
    const QString path = dir.filePath("late.wav");
    DecodeError error = DecodeError::None;
    EXPECT_FALSE(cache.decode(path, 48000, &error));
    EXPECT_EQ(error, DecodeError::FileNotFound);
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("RIFF....WAVE");
    broken.close();
    EXPECT_FALSE(cache.decode(path, 48000, &error));
    EXPECT_EQ(error, DecodeError::BadFile);
    EXPECT_EQ(cache.bytes(), 0u);
    tone("late.wav", 100);
    EXPECT_TRUE(cache.decode(path, 48000, &error));
    EXPECT_EQ(error, DecodeError::None);
}

TEST_F(SoundCache, BoundedByLettingTheLeastRecentlyUsedGo)
{
    SoundFileCache cache(2 * kChunkBytes);
    const QString a = tone("a.wav", 100), b = tone("b.wav", 100), c = tone("c.wav", 100);
    const auto keptA = cache.decode(a, 48000);
    const auto keptB = cache.decode(b, 48000);
    EXPECT_EQ(cache.decode(a, 48000), keptA); // a used last
    cache.decode(c, 48000);
    EXPECT_LE(cache.bytes(), 2 * kChunkBytes);
    EXPECT_EQ(cache.decode(a, 48000), keptA);
    EXPECT_NE(cache.decode(b, 48000), keptB) << "b, the least recently used, was let go";

    // A sound larger than the whole bound plays but is not kept.
    const QString big = tone("big.wav", 1000);
    const auto first = cache.decode(big, 48000);
    ASSERT_TRUE(first);
    first->waitComplete();
    EXPECT_LE(cache.bytes(), 2 * kChunkBytes);
    EXPECT_NE(cache.decode(big, 48000), first);
}
} // namespace
