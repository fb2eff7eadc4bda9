// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio engine on the silent clock (SDL's dummy driver is asked for):
// real decoding, mixing and timing of tiny generated sounds.
#include "test_audio_files.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/MidiRenderer.h"
#include "support/TestPaths.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using Kind = AudioEngine::Kind;
using Result = AudioEngine::Result;

namespace {
double msSince(AudioClock::time_point t)
{
    // The duration keeps its fraction, so bounds such as 99.0 are compared without rounding to
    // whole milliseconds.
    return std::chrono::duration<double, std::milli>(AudioClock::now() - t).count();
}

// Whether the condition comes true within a deadline that a loaded machine
// does not reach; what a sound should take is never asked of it.
template <typename Condition> bool eventually(Condition condition)
{
    // The condition is tested before the clock, so one that already holds returns without a sleep.
    // Otherwise it is polled about once a millisecond, and false means that 20 s went by.
    const auto start = AudioClock::now();
    while (!condition()) {
        if (msSince(start) > 20000)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The engine is one instance for the whole process, while the directory belongs to a suite:
// googletest runs the set-up and tear-down again for the parameterized suites derived from this
// fixture, and each gets fresh files.
class AudioEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // The number in a file name is its length in milliseconds. The two WAV files differ in
        // sample rate and channel count, so whichever of the two accepted output rates the engine
        // runs at, one of them does not match it.
        ASSERT_TRUE(TestAudio::writeTone(file("200.wav"), TestAudio::Format::Wav16, 44100, 1, 200));
        ASSERT_TRUE(TestAudio::writeTone(file("200.mp3"), TestAudio::Format::Mp3, 44100, 1, 200));
        ASSERT_TRUE(TestAudio::writeFile(file("200.mid"), TestAudio::midiNote(200)));
        ASSERT_TRUE(TestAudio::writeTone(file("1000.wav"), TestAudio::Format::Wav16, 48000, 2, 1000));
        // 4000 equal letters hold no RIFF header, so the file exists and can be read but is not a
        // sound.
        ASSERT_TRUE(TestAudio::writeFile(file("junk.wav"), QByteArray(4000, 'x')));
    }
    static void TearDownTestSuite() { delete dir; }
    // The tests reuse names such as S1; one left open would make the next open() of it fail with
    // NameInUse. It also ends sounds that are still playing, such as the 20 s ones.
    void TearDown() override { engine().closeAll(); }

    // Usable only between the suite's set-up and tear-down. The parameter lists are evaluated
    // before that, which is why the cases carry bare names and the tests call file() on them.
    static QString file(const QString& name) { return dir->filePath(name); }
    static AudioEngine& engine() { return AudioEngine::instance(); }
    static inline QTemporaryDir* dir = nullptr;
};

TEST_F(AudioEngineTest, FallsBackToTheSilentClockWithoutADevice)
{
    EXPECT_EQ(engine().driverName(), "silent clock");
    EXPECT_TRUE(engine().outputRate() == 44100 || engine().outputRate() == 48000);
    // 512 frames last 11.6 ms at 44100 Hz and 10.7 ms at 48000 Hz, which bounds how coarsely the
    // sounds are timed.
    EXPECT_LE(engine().bufferFrames(), 512);
}

// The lower limit of 200 ms stands in the test itself, so a file added as a case must last at
// least that long.
struct WaitedCase {
    const char* file;
    Kind kind;
    double maxMs; // generous, so that a loaded machine cannot fail it
};

class WaitedPlay : public AudioEngineTest, public ::testing::WithParamInterface<WaitedCase> { };

TEST_P(WaitedPlay, ReturnsOnlyAfterTheSoundHasEnded)
{
    const WaitedCase c = GetParam();
    ASSERT_EQ(engine().open("S1", file(c.file), c.kind), Result::Ok);
    const auto start = AudioClock::now();
    // playToEnd() gives back the result of play() even when its own 20 s deadline passes, so Ok
    // does not show that the sound ended; the limit on the time and isPlaying() below do.
    EXPECT_EQ(TestAudio::playToEnd(engine(), "S1"), Result::Ok);
    const double took = msSince(start);
    // The clock is read before play(), so any delay in starting only adds to the time. The MIDI
    // note is 192 ticks of 1.04 ms, again 200 ms.
    EXPECT_GE(took, 200.0);
    EXPECT_LT(took, c.maxMs);
    EXPECT_FALSE(engine().isPlaying("S1"));
    EXPECT_TRUE(engine().isOpen("S1")) << "a sound that ends by itself stays open";
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaitedPlay,
    ::testing::Values(WaitedCase { "200.wav", Kind::Wave, 1500 }, WaitedCase { "200.mp3", Kind::Mpeg, 1500 },
        WaitedCase { "200.mid", Kind::Midi, 2500 }));

// A note of 208 ms, a text event and "2F 00" in running status after it: a
// note off to the file's parser, which carries the status over the meta
// event, but the end of the track to the synthesizer's player, which stops
// about 3 s later. A last note off follows 10 s later.
QByteArray midiEndedEarlyBySynthesizer()
{
    const QByteArray track = QByteArray::fromHex("00C000"
                                                 "00904864"
                                                 "8160804800" // 200 ticks: 208 ms
                                                 "00FF0100"
                                                 "002F00"
                                                 "CB00804800" // 9600 ticks: 10 s
                                                 "00FF2F00");
    QByteArray file = QByteArray::fromHex("4D546864000000060000000101E0") + "MTrk";
    // A chunk's length is four bytes, the highest first; char() keeps the low byte of each shifted
    // value. The 28 bytes of this track give 00 00 00 1C.
    for (int shift : { 24, 16, 8, 0 })
        file += char(track.size() >> shift);
    return file + track;
}

TEST_F(AudioEngineTest, WaitedMidiLastsWhatTheSynthesizerPlays)
{
    ASSERT_TRUE(TestAudio::writeFile(file("early.mid"), midiEndedEarlyBySynthesizer()));
    ASSERT_EQ(engine().open("S1", file("early.mid"), Kind::Midi), Result::Ok);
    // A missing length counts as 0 and fails here. This check gives the next ones their meaning: a
    // play that waited for the file's own length would take 10 s or more and miss the 7 s limit.
    ASSERT_GE(engine().lengthMs("S1").value_or(0), 10000.0) << "the file's own length";
    const auto start = AudioClock::now();
    EXPECT_EQ(TestAudio::playToEnd(engine(), "S1"), Result::Ok);
    EXPECT_LT(msSince(start), 7000.0);
    EXPECT_FALSE(engine().isPlaying("S1"));
}

TEST_F(AudioEngineTest, TwoNamesPlayAtOnce)
{
    // Long enough to be playing still when a test held up on a loaded machine looks.
    ASSERT_TRUE(TestAudio::writeTone(file("20000.wav"), TestAudio::Format::Wav16, 44100, 1, 20000));
    ASSERT_TRUE(TestAudio::writeFile(file("20000.mid"), TestAudio::midiNote(20000)));
    ASSERT_EQ(engine().open("S1", file("20000.wav"), Kind::Wave), Result::Ok);
    ASSERT_EQ(engine().open("S2", file("20000.mid"), Kind::Midi), Result::Ok);
    engine().play("S1");
    engine().play("S2");
    // play() does not wait for the sound, so both are under way together. A first sample time
    // shows that a sound has reached the output, which isPlaying() alone would not.
    EXPECT_TRUE(eventually([] { return engine().firstSampleTime("S1") && engine().firstSampleTime("S2"); }));
    EXPECT_TRUE(engine().isPlaying("S1"));
    EXPECT_TRUE(engine().isPlaying("S2"));
    EXPECT_TRUE(engine().firstSampleTime("S1").has_value());
    EXPECT_TRUE(engine().firstSampleTime("S2").has_value());
}

TEST_F(AudioEngineTest, PlayingAgainStartsFromTheBeginning)
{
    ASSERT_EQ(engine().open("S1", file("1000.wav"), Kind::Wave), Result::Ok);
    engine().play("S1");
    std::this_thread::sleep_for(500ms);
    // Read before the second play(), so the full 1000 ms lie after it, with 10 ms left for
    // rounding. Should the sleep overrun and the first play end, the second still lasts its whole
    // length.
    const auto second = AudioClock::now();
    engine().play("S1");
    EXPECT_TRUE(eventually([] { return !engine().isPlaying("S1"); }));
    // Without the restart it would have ended about 500 ms after the second play.
    EXPECT_GE(msSince(second), 990.0);
}

TEST_F(AudioEngineTest, CloseAndStopSilenceAtOnce)
{
    ASSERT_EQ(engine().open("S1", file("1000.wav"), Kind::Wave), Result::Ok);
    ASSERT_EQ(engine().open("S2", file("1000.wav"), Kind::Wave), Result::Ok);
    engine().play("S1");
    engine().play("S2");
    // The checks below do not poll: for the caller both calls must have taken effect on return.
    // close() also gives up the name, while stop() leaves the sound open to be played again.
    EXPECT_EQ(engine().close("S1"), Result::Ok);
    EXPECT_EQ(engine().stop("S2"), Result::Ok);
    EXPECT_FALSE(engine().isOpen("S1"));
    EXPECT_FALSE(engine().isPlaying("S1"));
    EXPECT_FALSE(engine().isPlaying("S2"));
    EXPECT_TRUE(engine().isOpen("S2"));
    EXPECT_EQ(engine().close("S1"), Result::NoSuchSound);
    EXPECT_EQ(TestAudio::playToEnd(engine(), "S1"), Result::NoSuchSound);
}

TEST_F(AudioEngineTest, NamesAreCaseInsensitiveAndUnique)
{
    ASSERT_EQ(engine().open("FD40S1", file("200.wav"), Kind::Wave), Result::Ok);
    EXPECT_EQ(engine().open("fd40s1", file("200.wav"), Kind::Wave), Result::NameInUse);
    // The refused open() must leave the first sound as it was, found here and closed below under
    // yet other spellings.
    EXPECT_TRUE(engine().isOpen("Fd40S1"));
    EXPECT_EQ(engine().close("FD40s1"), Result::Ok);
}

struct BadOpen {
    const char* file;
    Kind kind;
    Result result;
};

class OpenFails : public AudioEngineTest, public ::testing::WithParamInterface<BadOpen> { };

TEST_P(OpenFails, AndNothingIsLeftOpen)
{
    const BadOpen c = GetParam();
    EXPECT_EQ(engine().open("S1", file(c.file), c.kind), c.result);
    // A failed open() must not keep the name, or a later try with a good file would be refused.
    EXPECT_FALSE(engine().isOpen("S1"));
}

// The kind comes from the caller, so a good WAV file opened as MIDI is a BadFile. The "." case
// resolves to the temporary directory, which exists but is no file, and counts as not found.
INSTANTIATE_TEST_SUITE_P(Files, OpenFails,
    ::testing::Values(BadOpen { "missing.wav", Kind::Wave, Result::FileNotFound },
        BadOpen { "", Kind::Mpeg, Result::FileNotFound }, BadOpen { "junk.wav", Kind::Wave, Result::BadFile },
        BadOpen { "200.wav", Kind::Midi, Result::BadFile },
        BadOpen { ".", Kind::Wave, Result::FileNotFound }));

// Files nobody here wrote, good and damaged: opening and playing each one to
// its end never crashes or hangs, and the good ones open.
TEST_F(AudioEngineTest, LoadsEveryTestSoundWithoutCrashOrHang)
{
    QDirIterator it(TestPaths::testData("sounds"), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        // The ending is matched in lower case only, and whatever is neither .mid nor .mp3 is tried
        // as a wave.
        const Kind kind = path.endsWith(".mid") ? Kind::Midi
            : path.endsWith(".mp3")             ? Kind::Mpeg
                                                : Kind::Wave;
        const Result r = engine().open("T", path, kind);
        // Only files under a "valid" directory have to open; for the others either result passes,
        // as long as the call returns.
        if (path.contains("/valid/")) {
            EXPECT_EQ(r, Result::Ok) << path.toStdString();
        }
        if (r == Result::Ok) {
            // Whatever opens must report a length, and only the empty MIDI file may report zero.
            const std::optional<double> ms = engine().lengthMs("T");
            EXPECT_TRUE(ms && (*ms > 0.0 || path.endsWith("test-empty.mid"))) << path.toStdString();
            engine().play("T");
            std::this_thread::sleep_for(20ms);
        }
        // Called even if open() failed, when its result does not matter: the next file needs the
        // same name.
        engine().close("T");
    }
    // Without this a missing or empty directory would pass, as the loop would have nothing to
    // check.
    EXPECT_GT(files, 30);
}

TEST_F(AudioEngineTest, VoicePlaysWhatWasPushedThenEnds)
{
    auto voice = engine().openVoice(22050, 0.8f);
    EXPECT_TRUE(voice->active());
    EXPECT_EQ(voice->sampleRate(), 22050);
    std::vector<float> samples(2205, 0.25f); // 100 ms
    const auto start = AudioClock::now();
    voice->push(samples.data(), samples.size());
    // Needed for the wait below: an unfinished voice stays active in case more samples come, and
    // eventually() would run out its 20 s.
    voice->finish();
    voice->push(samples.data(), samples.size()); // after finish: ignored
    EXPECT_TRUE(eventually([&] { return !voice->active(); }));
    EXPECT_GE(msSince(start), 99.0) << "active until the last sample is heard";
    ASSERT_TRUE(voice->firstSampleTime().has_value());
    EXPECT_GE(*voice->firstSampleTime(), start);
}

TEST_F(AudioEngineTest, StoppedVoiceEndsAtOnce)
{
    auto voice = engine().openVoice(16000);
    std::vector<float> samples(16000, 0.1f);
    voice->push(samples.data(), samples.size());
    // A full second is queued and finish() was never called, so only stop() can have ended the
    // voice by the next line.
    voice->stop();
    EXPECT_FALSE(voice->active());
}

// At rest the output mixes nothing; a play or a voice wakes it at once.
TEST_F(AudioEngineTest, OutputRestsWhileNothingPlaysAndWakesOnPlay)
{
    // Buffers stand still for 100 ms; on a ticking output they never do.
    const auto settled = [] {
        const auto start = AudioClock::now();
        std::uint64_t seen = engine().buffersMixed();
        auto since = AudioClock::now();
        while (msSince(start) < 20000) {
            std::this_thread::sleep_for(5ms);
            const std::uint64_t now = engine().buffersMixed();
            if (now != seen) {
                seen = now;
                // Each new buffer starts the 100 ms afresh. At no more than 12 ms a buffer, a
                // running output would mix about eight in that time.
                since = AudioClock::now();
            } else if (msSince(since) >= 100) {
                return true;
            }
        }
        return false;
    };
    const auto grows = [] {
        const std::uint64_t before = engine().buffersMixed();
        // Five buffers rather than one, so that a last one already under way is not taken for a
        // running output. They last under 60 ms, well within the 200 ms sounds.
        return eventually([&] { return engine().buffersMixed() >= before + 5; });
    };
    ASSERT_EQ(engine().open("S1", file("200.wav"), Kind::Wave), Result::Ok);
    ASSERT_EQ(engine().open("S2", file("200.mid"), Kind::Midi), Result::Ok);
    EXPECT_TRUE(settled()) << "opened but not played";
    for (const char* name : { "S1", "S2" }) {
        EXPECT_EQ(TestAudio::playToEnd(engine(), name), Result::Ok);
        EXPECT_TRUE(settled()) << name << " played to its end";
        // Each sound has played once already, so its first sample time must be later than this
        // moment; an older one would be left over from the play before.
        const auto start = AudioClock::now();
        engine().play(name);
        EXPECT_TRUE(grows()) << name;
        ASSERT_TRUE(engine().firstSampleTime(name).has_value());
        EXPECT_GE(*engine().firstSampleTime(name), start);
        engine().stop(name);
        EXPECT_TRUE(settled()) << name << " stopped";
    }
    auto voice = engine().openVoice(16000);
    EXPECT_TRUE(grows()) << "an open voice is mixed even before it is fed";
    std::vector<float> samples(1600, 0.1f); // 100 ms
    voice->push(samples.data(), samples.size());
    // Without it the voice would go on being mixed while it waits for samples, and the output
    // would not come to rest.
    voice->finish();
    EXPECT_TRUE(settled()) << "the voice ended";
    EXPECT_FALSE(voice->active());
}

TEST(MidiSoundFont, IsTheGeneralMidiFontOfTheSystem)
{
    // Only the end of the path is compared, so the font may lie in any directory, but it has to be
    // installed where the test runs.
    EXPECT_TRUE(MidiSequence::soundFont().endsWith("TimGM6mb.sf2"));
}
} // namespace
