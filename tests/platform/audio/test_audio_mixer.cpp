// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's parts without a device: resampling, decoding, MIDI length and
// mixing, checked as numbers.
#include "test_audio_files.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Resampler.h"
#include "support/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

namespace {
using namespace std::chrono_literals;

// --- Resampler ---

struct RateCase {
    int in, out, channels;
};

class ResamplerRates : public ::testing::TestWithParam<RateCase> { };

TEST_P(ResamplerRates, KeepsLengthToneAndLevel)
{
    const RateCase c = GetParam();
    const std::size_t frames = std::size_t(c.in) / 2; // 500 ms
    const double hz = 1000.0;
    std::vector<float> in(frames * c.channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < c.channels; ++ch)
            in[i * c.channels + ch] = float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / c.in));

    Resampler whole(c.channels, c.in, c.out);
    std::vector<float> out;
    whole.process(in.data(), frames, out);
    whole.flush(out);
    ASSERT_EQ(out.size() / c.channels, Resampler::outputFrames(frames, c.in, c.out));

    // Away from the edges every output frame is the tone at its time.
    double err = 0, n = 0;
    for (std::size_t i = out.size() / c.channels / 8; i < out.size() / c.channels * 7 / 8; ++i) {
        const double ideal = 0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / c.out);
        for (int ch = 0; ch < c.channels; ++ch) {
            err += std::pow(out[i * c.channels + ch] - ideal, 2);
            ++n;
        }
    }
    EXPECT_LT(std::sqrt(err / n), 1e-5) << "more than -90 dB of error";

    // Fed in uneven pieces it gives the same frames.
    Resampler pieces(c.channels, c.in, c.out);
    std::vector<float> out2;
    for (std::size_t at = 0, step = 1; at < frames; at += step, step = step * 3 % 997 + 1)
        pieces.process(in.data() + at * c.channels, std::min(step, frames - at), out2);
    pieces.flush(out2);
    ASSERT_EQ(out2.size(), out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out2[i], out[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, ResamplerRates,
    ::testing::Values(RateCase { 44100, 48000, 2 }, RateCase { 48000, 44100, 2 },
        RateCase { 22050, 48000, 1 }, RateCase { 8000, 44100, 1 }, RateCase { 96000, 48000, 2 },
        RateCase { 48000, 48000, 2 }, RateCase { 11025, 48000, 1 }, RateCase { 44056, 48000, 2 },
        RateCase { 7999, 44100, 1 }, RateCase { 22050, 48000, 3 }));

// A tone between the two Nyquist frequencies must not fold back into the
// output as another tone.
struct AliasCase {
    int in, out;
    double hz;
};

class ResamplerStopBand : public ::testing::TestWithParam<AliasCase> { };

TEST_P(ResamplerStopBand, RemovesWhatTheOutputRateCannotHold)
{
    const AliasCase c = GetParam();
    const std::size_t frames = std::size_t(c.in) / 4;
    std::vector<float> in(frames);
    for (std::size_t i = 0; i < frames; ++i)
        in[i] = float(0.5 * std::sin(2 * std::numbers::pi * c.hz * double(i) / c.in));
    Resampler r(1, c.in, c.out);
    std::vector<float> out;
    r.process(in.data(), frames, out);
    r.flush(out);
    double sum = 0;
    const std::size_t from = out.size() / 8, to = out.size() * 7 / 8;
    for (std::size_t i = from; i < to; ++i)
        sum += double(out[i]) * out[i];
    EXPECT_LT(std::sqrt(sum / double(to - from)), 0.5 * 1e-4) << "less than 80 dB below the tone";
}

INSTANTIATE_TEST_SUITE_P(Rates, ResamplerStopBand,
    ::testing::Values(AliasCase { 48000, 44100, 22700 }, AliasCase { 96000, 48000, 26000 },
        AliasCase { 44100, 22050, 11500 }));

// Whatever rate a file claims, the length follows it and the level stays.
TEST(Resampler, ExtremeRatesKeepLengthAndLevel)
{
    for (const auto& [in, out] : { std::pair { 3, 48000 }, std::pair { 768000, 8000 }, std::pair { 48000, 1 } }) {
        Resampler r(2, in, out);
        const std::vector<float> block(2 * 50, 0.25f);
        std::vector<float> got;
        for (int i = 0; i < 3; ++i)
            r.process(block.data(), 50, got);
        r.flush(got);
        EXPECT_EQ(got.size() / 2, Resampler::outputFrames(150, in, out)) << in << " -> " << out;
        for (float v : got)
            ASSERT_LE(std::abs(v), 0.5f) << in << " -> " << out;
    }
}

// --- Decoding ---

struct DecodeCase {
    TestAudio::Format format;
    int rate, channels, ms;
    double slackMs; // an MP3 encoder pads its frames
};

class Decoding : public ::testing::TestWithParam<DecodeCase> { };

TEST_P(Decoding, GivesStereoAtTheOutputRateWithTheSameLengthAndLevel)
{
    const DecodeCase c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(c.format == TestAudio::Format::Mp3 ? "t.mp3" : "t.wav");
    ASSERT_TRUE(TestAudio::writeTone(file, c.format, c.rate, c.channels, c.ms, 440.0, 0.5));
    DecodeError error = DecodeError::BadFile;
    auto sound = decodeSoundFile(file, 48000, &error);
    ASSERT_TRUE(sound);
    EXPECT_EQ(error, DecodeError::None);
    sound->waitComplete();
    ASSERT_TRUE(sound->complete());
    const double ms = 1000.0 * double(sound->readyFrames()) / 48000;
    EXPECT_GE(ms, c.ms - 1.0);
    EXPECT_LE(ms, c.ms + 1.0 + c.slackMs);
    int peak = 0;
    for (std::size_t i = 0; i < sound->readyFrames(); ++i) {
        peak = std::max(peak, std::abs(int(sound->sample(i, 0))));
        ASSERT_EQ(sound->sample(i, 0), sound->sample(i, 1)) << "a mono tone on both sides";
    }
    EXPECT_NEAR(peak / 32768.0, 0.5, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Formats, Decoding,
    ::testing::Values(DecodeCase { TestAudio::Format::Wav16, 44100, 1, 300, 0 },
        DecodeCase { TestAudio::Format::Wav8, 22050, 1, 300, 0 },
        DecodeCase { TestAudio::Format::WavFloat, 96000, 2, 300, 0 },
        DecodeCase { TestAudio::Format::Wav16, 48000, 2, 300, 0 },
        DecodeCase { TestAudio::Format::Mp3, 44100, 1, 300, 80 },
        DecodeCase { TestAudio::Format::Mp3, 48000, 2, 300, 80 }));

TEST(DecodingLong, PlaysItsBeginningWhileTheRestDecodes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("long.wav");
    ASSERT_TRUE(TestAudio::writeTone(file, TestAudio::Format::Wav16, 48000, 2, 8000));
    auto sound = decodeSoundFile(file, 48000);
    ASSERT_TRUE(sound);
    EXPECT_GE(sound->readyFrames(), std::size_t(PcmSound::kForegroundSeconds) * 48000);
    sound->waitComplete();
    EXPECT_EQ(sound->readyFrames(), std::size_t(8 * 48000));
    // Dropped in the middle of decoding: the decoder stops and nothing leaks.
    EXPECT_TRUE(decodeSoundFile(file, 44100));
}

// --- MIDI ---

struct MidiLengthCase {
    const char* name;
    QByteArray smf;
    double seconds;
};

class MidiLength : public ::testing::TestWithParam<MidiLengthCase> { };

TEST_P(MidiLength, FollowsTicksAndTempo)
{
    EXPECT_NEAR(MidiSequence::lengthSeconds(GetParam().smf), GetParam().seconds, 0.002);
}

QByteArray smf(const QByteArray& header, const QByteArray& events)
{
    QByteArray t = QByteArray::fromHex(events);
    const quint32 n = quint32(t.size());
    return QByteArray::fromHex(header) + "MTrk" + char(n >> 24) + char(n >> 16) + char(n >> 8) + char(n) + t;
}

INSTANTIATE_TEST_SUITE_P(Files, MidiLength,
    ::testing::Values(MidiLengthCase { "note", TestAudio::midiNote(200), 0.2 },
        // Tempo 0x0F4240 = 1 s a quarter note from tick 0; 480 ticks.
        MidiLengthCase { "tempo",
            smf("4D546864000000060000000101E0", "00FF51030F4240 0090 3C40 8360 803C00 00FF2F00"), 1.0 },
        // Running status: two note-offs after one status byte, 240 ticks each.
        MidiLengthCase {
            "running", smf("4D546864000000060000000101E0", "0090 3C40 8170 3C00 8170 3E00 00FF2F00"), 0.5 },
        // SMPTE: 25 frames a second, 40 ticks a frame; 1000 ticks.
        MidiLengthCase {
            "smpte", smf("4D5468640000000600000001E728", "0090 3C40 8768 803C00 00FF2F00"), 1.0 },
        // A track cut in the middle of an event ends where the last whole one stands.
        MidiLengthCase { "cut", smf("4D546864000000060000000101E0", "0090 3C40 83 60 90 3C"), 0.0 },
        MidiLengthCase { "empty", smf("4D546864000000060000000101E0", "00FF2F00"), 0.0 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidiFiles, ValidTestFilesHaveTheirLength)
{
    QFile f(TestPaths::testData("sounds/midi/valid/test-c-major-scale.mid"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NEAR(MidiSequence::lengthSeconds(f.readAll()), 4.0, 0.01);
    EXPECT_FALSE(MidiSequence::looksLikeMidi("MThd\0\0\0\6"));
    EXPECT_FALSE(
        MidiSequence::looksLikeMidi(QByteArray::fromHex("4D546864000000060000000101E04D54726B0000FFFF00")));
}

// --- Mixer ---

class ConstantSource : public MixSource {
public:
    ConstantSource(float value, int frames)
        : m_value(value)
        , m_frames(frames)
    {
    }
    void rewind() override
    {
        MixSource::rewind();
        m_pos = 0;
    }
    int render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended) override
    {
        const int n = std::min(frames, m_frames - m_pos);
        for (int i = 0; i < n * 2; ++i)
            out[i] += (m_value + float(m_pos + i / 2) * 1e-6f) * gain;
        m_pos += n;
        if (n > 0)
            noteOutput(now);
        *ended = m_pos >= m_frames;
        return *ended ? n : frames;
    }

private:
    float m_value;
    int m_frames;
    int m_pos = 0;
};

TEST(Mixer, SumsTracksClampsAndEndsEachAtItsLastFrame)
{
    AudioMixer mixer(48000);
    auto a = mixer.add(std::make_shared<ConstantSource>(0.25f, 100), false);
    auto b = mixer.add(std::make_shared<ConstantSource>(0.5f, 300), false, 2.0f);
    std::vector<float> out(256 * 2);
    const AudioClock::time_point t0 = AudioClock::now();
    mixer.mix(out.data(), 256, t0, t0);
    EXPECT_FLOAT_EQ(out[0], 0.0f) << "tracks wait for start()";
    EXPECT_TRUE(mixer.idle());
    mixer.start(a);
    mixer.start(b);
    EXPECT_FALSE(mixer.idle());
    mixer.mix(out.data(), 256, t0, t0);
    EXPECT_NEAR(out[0], 1.0f, 1e-6) << "0.25 + 2 x 0.5 is clamped";
    EXPECT_NEAR(out[200], 1.0f, 1e-6);
    mixer.stop(b);
    EXPECT_FALSE(mixer.isPlaying(b, t0));
    // a ended at frame 100 of this buffer: heard until t0 + 100 / 48000 s.
    EXPECT_TRUE(mixer.isPlaying(a, t0 + 2ms));
    EXPECT_FALSE(mixer.isPlaying(a, t0 + 2100us));
    EXPECT_TRUE(mixer.isStarted(a));
    mixer.mix(out.data(), 256, t0, t0); // a has no release to ring out
    EXPECT_TRUE(mixer.idle()) << "a ended and b stopped: nothing more to mix";
    // Started again, it begins from its first frame.
    mixer.start(a);
    mixer.mix(out.data(), 256, t0, t0);
    EXPECT_NEAR(out[0], 0.25f, 1e-6);
    EXPECT_NEAR(out[2 * 99], 0.25f + 99e-6f, 1e-6);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
    mixer.remove(a);
    EXPECT_FALSE(mixer.isStarted(a));
    EXPECT_EQ(mixer.trackCount(), 1u);
}

TEST(Mixer, VoiceLeavesTheMixerOnceDrained)
{
    AudioMixer mixer(48000);
    auto voice = std::make_shared<VoiceState>(24000, 48000, 0.5f);
    mixer.add(voice, true);
    EXPECT_FALSE(mixer.idle()) << "a voice is mixed while it waits for samples";
    // 20 ms at 24 kHz, a synthesizer's push: the resampler holds back a few ms
    // of it until more comes, the rest is heard at once.
    std::vector<float> samples(480, 1.0f);
    voice->push(samples.data(), samples.size());
    std::vector<float> out(256 * 2);
    const AudioClock::time_point t0 = AudioClock::now() - 1s; // heard long ago
    mixer.mix(out.data(), 256, t0, t0);
    EXPECT_EQ(voice->firstOutput(), t0);
    EXPECT_NEAR(out[2 * 100], 0.5f, 1e-3);
    EXPECT_TRUE(voice->active()) << "not finished: more may come";
    voice->finish();
    for (int i = 0; i < 4; ++i) // the rest of the 960 frames, then their end
        mixer.mix(out.data(), 256, t0, t0);
    EXPECT_FALSE(voice->active());
    EXPECT_EQ(mixer.trackCount(), 0u);
    EXPECT_TRUE(mixer.idle());
}

// A synthesizer many times faster than the speech (a script line of a
// thousand words) waits for the mixer: the voice holds a few seconds, not
// the whole text, and stop() lets the synthesizer go.
TEST(Mixer, VoiceHoldsOnlyAFewSecondsAheadOfTheMixer)
{
    auto voice = std::make_shared<VoiceState>(48000, 48000, 1.0f);
    std::atomic<int> pushed { 0 };
    std::thread synthesizer([&] {
        const std::vector<float> piece(960, 0.1f); // 20 ms
        for (int i = 0; i < 3000; ++i, ++pushed) // 60 s
            voice->push(piece.data(), piece.size());
    });
    const auto waitFor = [&](int count) {
        for (int i = 0; i < 30000 && pushed < count; ++i)
            std::this_thread::sleep_for(1ms);
        return pushed >= count;
    };
    const int ahead = VoiceState::kAheadSeconds * 50;
    EXPECT_TRUE(waitFor(ahead));
    std::this_thread::sleep_for(100ms); // time for many more pushes, were they not held
    EXPECT_LE(pushed, ahead + 1);
    std::vector<float> out(48000 * 2);
    bool ended = false;
    voice->render(out.data(), 48000, 1.0f, AudioClock::now(), &ended); // 1 s played
    EXPECT_TRUE(waitFor(ahead + 50)) << "the synthesizer goes on as the voice plays";
    std::this_thread::sleep_for(100ms);
    EXPECT_LE(pushed, ahead + 51);
    voice->stop();
    synthesizer.join();
    EXPECT_FALSE(voice->active());
}

TEST(Mixer, MidiNoteSoundsUntilItsEndThenRingsOut)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("n.mid");
    ASSERT_TRUE(TestAudio::writeFile(file, TestAudio::midiNote(100)));
    auto sequence = MidiSequence::open(file, 48000);
    ASSERT_TRUE(sequence);
    AudioMixer mixer(48000);
    auto track = mixer.add(std::make_shared<MidiSource>(std::move(sequence)), false);
    mixer.start(track);
    std::vector<float> out(480 * 2);
    const AudioClock::time_point t0 = AudioClock::now();
    float peak = 0, tailPeak = 0;
    for (int i = 0; i < 10; ++i) { // 100 ms
        mixer.mix(out.data(), 480, t0, t0);
        for (float v : out)
            peak = std::max(peak, std::abs(v));
    }
    mixer.mix(out.data(), 480, t0, t0);
    EXPECT_FALSE(mixer.isPlaying(track, t0 + 1s)) << "ended at its last event";
    for (float v : out)
        tailPeak = std::max(tailPeak, std::abs(v));
    EXPECT_GT(peak, 0.01f);
    EXPECT_GT(tailPeak, 0.0f) << "the note's release is not cut off";
    EXPECT_FALSE(mixer.idle()) << "still ringing out";
    int buffers = 0;
    while (!mixer.idle() && buffers < 1000) { // 10 s
        mixer.mix(out.data(), 480, t0, t0);
        ++buffers;
    }
    EXPECT_TRUE(mixer.idle()) << "the release ends";
}
// --- Cuts ---

// A low tone from phase 0: its own steps are below 0.0035 of full scale.
class ToneSource : public MixSource {
public:
    static float at(int frame) { return float(0.5 * std::sin(2 * std::numbers::pi * 50.0 * frame / 48000)); }
    void rewind() override
    {
        MixSource::rewind();
        m_pos = 0;
    }
    int render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended) override
    {
        for (int i = 0; i < frames; ++i) {
            out[2 * i] += at(m_pos + i) * gain;
            out[2 * i + 1] += at(m_pos + i) * gain;
        }
        m_pos += frames;
        noteOutput(now);
        *ended = false;
        return frames;
    }

private:
    int m_pos = 0;
};

enum class Cut { Stop, Remove, Restart, VoiceStop };

// kept: the mixer keeps what it mixed, and the cut takes effect 1,000 frames
// back, where the output writes over what it queued.
struct CutCase {
    Cut cut;
    bool kept;
};

class CutShort : public ::testing::TestWithParam<CutCase> { };

// Cut while the tone stands near its peak, a sound or voice fades out over a
// few ms: no step between two samples beyond 0.01 (a dead stop steps by 0.5).
TEST_P(CutShort, FadesOutWithoutAStep)
{
    const auto [cut, kept] = GetParam();
    AudioMixer mixer(48000, kept ? 4800 : 0);
    AudioMixer::TrackPtr track;
    std::shared_ptr<VoiceState> voice;
    if (cut == Cut::VoiceStop) {
        voice = std::make_shared<VoiceState>(48000, 48000, 1.0f);
        std::vector<float> tone(48000);
        for (int i = 0; i < 48000; ++i)
            tone[std::size_t(i)] = ToneSource::at(i);
        voice->push(tone.data(), tone.size());
        track = mixer.add(voice, true);
    } else {
        track = mixer.add(std::make_shared<ToneSource>(), false);
        mixer.start(track);
    }
    const AudioClock::time_point t0 = AudioClock::now();
    std::vector<float> heard, out(256 * 2);
    const auto mixBuffers = [&](int count) {
        for (int b = 0; b < count; ++b) {
            mixer.mix(out.data(), 256, t0, t0);
            for (int i = 0; i < 256; ++i)
                heard.push_back(out[std::size_t(i) * 2]);
        }
    };
    // 16 ms: 0.8 of a period, the tone near -0.5, 1,000 frames later if kept.
    mixBuffers(kept ? 7 : 3);
    const std::uint64_t at = kept ? mixer.writeFrame() - 1000 : AudioMixer::kNext;
    const std::size_t cutAt = kept ? std::size_t(at) : heard.size();
    ASSERT_GT(std::abs(heard[cutAt - 1]), 0.3f);
    switch (cut) {
    case Cut::Stop:
        mixer.stop(track, at);
        break;
    case Cut::Remove:
        mixer.remove(track, at);
        break;
    case Cut::Restart:
        mixer.start(track, at);
        break;
    case Cut::VoiceStop:
        if (kept)
            mixer.remove(track, at);
        voice->stop();
        EXPECT_FALSE(voice->active()) << "a stopped voice has ended for its owner";
        break;
    }
    if (kept) {
        std::vector<float> again;
        ASSERT_EQ(mixer.takeRewrite(again), at);
        ASSERT_EQ(again.size(), 2000u);
        for (std::size_t i = 0; i < 1000; ++i)
            heard[cutAt + i] = again[i * 2];
    } else {
        EXPECT_FALSE(mixer.idle()) << "the fade is still to be mixed";
    }
    mixBuffers(4);
    for (std::size_t i = 1; i < heard.size(); ++i)
        ASSERT_LE(std::abs(heard[i] - heard[i - 1]), 0.01f) << "at frame " << i << ", the cut at " << cutAt;
    const std::size_t fadeEnd = cutAt + std::size_t(fadeOutFrames(48000));
    if (cut == Cut::Restart) {
        // Over the fade the tone starts again from its beginning.
        EXPECT_NEAR(heard[fadeEnd + 10], ToneSource::at(int(fadeEnd - cutAt) + 10), 1e-6);
        EXPECT_NEAR(heard.back(), ToneSource::at(int(heard.size() - 1 - cutAt)), 1e-6) << "and goes on";
    } else {
        EXPECT_FLOAT_EQ(heard[fadeEnd], 0.0f) << "silent once the fade is over";
        EXPECT_FLOAT_EQ(heard.back(), 0.0f);
        EXPECT_TRUE(mixer.idle());
    }
}

std::string cutName(const ::testing::TestParamInfo<CutCase>& info)
{
    static const std::array<const char*, 4> names { "Stop", "Remove", "Restart", "VoiceStop" };
    return std::string(names[std::size_t(info.param.cut)]) + (info.param.kept ? "Kept" : "");
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutShort,
    ::testing::Values(CutCase { Cut::Stop, false }, CutCase { Cut::Remove, false }, CutCase { Cut::Restart, false },
        CutCase { Cut::VoiceStop, false }, CutCase { Cut::Stop, true }, CutCase { Cut::Remove, true },
        CutCase { Cut::Restart, true }, CutCase { Cut::VoiceStop, true }),
    cutName);

// --- Changes at a kept frame ---

// A sound started at a frame already mixed is mixed from there on, over what
// is there, and heard from then: its end is due that much sooner.
TEST(KeptFrames, StartAtAMixedFrameWritesOverIt)
{
    AudioMixer mixer(48000, 4800);
    auto bed = mixer.add(std::make_shared<ConstantSource>(0.25f, 48000), false);
    auto chime = mixer.add(std::make_shared<ConstantSource>(0.125f, 2000), false);
    mixer.start(bed);
    std::vector<float> out(256 * 2), again;
    // Frame f is heard 1 s + f frames after t0.
    const AudioClock::time_point t0 = AudioClock::now();
    const auto heard = [&](std::uint64_t f) { return t0 + 1s + std::chrono::microseconds(f * 1000000 / 48000); };
    const auto mix = [&] { mixer.mix(out.data(), 256, t0, heard(mixer.writeFrame())); };
    for (int b = 0; b < 10; ++b)
        mix();
    EXPECT_EQ(mixer.takeRewrite(again), 2560u);
    EXPECT_TRUE(again.empty()) << "nothing changed";
    mixer.start(chime, 2560 - 1000);
    EXPECT_EQ(mixer.takeRewrite(again), 1560u);
    ASSERT_EQ(again.size(), 2000u);
    EXPECT_NEAR(again[0], 0.25f + 1560e-6f + 0.125f, 1e-6) << "the chime from its first frame, over the bed";
    EXPECT_NEAR(again[2 * 999], 0.25f + 2559e-6f + 0.125f + 999e-6f, 1e-6);
    mix();
    EXPECT_NEAR(out[0], 0.25f + 2560e-6f + 0.125f + 1000e-6f, 1e-6) << "and goes on where the rewrite ended";
    for (int b = 0; b < 20; ++b)
        mix();
    // Its 2,000 frames from frame 1560 end with frame 3560.
    EXPECT_TRUE(mixer.isPlaying(chime, heard(3560) - 1ms));
    EXPECT_FALSE(mixer.isPlaying(chime, heard(3560) + 1ms));
    // A frame no longer kept is taken as the oldest one kept.
    mixer.start(chime, 0);
    EXPECT_EQ(mixer.takeRewrite(again), mixer.writeFrame() - 4800);
}

// A voice waits for its synthesizer: once fed, its first sample goes where it
// ran dry (here where it was added), not behind all that was mixed meanwhile.
TEST(KeptFrames, VoiceFedLateSoundsFromWhereItRanDry)
{
    AudioMixer mixer(48000, 4800);
    std::vector<float> out(256 * 2), again;
    const AudioClock::time_point t0 = AudioClock::now();
    for (int b = 0; b < 10; ++b)
        mixer.mix(out.data(), 256, t0, t0);
    auto voice = std::make_shared<VoiceState>(48000, 48000, 1.0f);
    mixer.add(voice, true, 1.0f, 2560 - 2000);
    for (int b = 0; b < 2; ++b)
        mixer.mix(out.data(), 256, t0, t0);
    EXPECT_TRUE(mixer.anyStarved());
    const std::vector<float> speech(1000, 0.5f);
    voice->push(speech.data(), speech.size());
    mixer.resumeStarved(mixer.writeFrame() - 1500); // what the output can still write over
    EXPECT_EQ(mixer.takeRewrite(again), 3072u - 1500);
    ASSERT_FALSE(again.empty());
    EXPECT_NEAR(again[0], 0.5f, 1e-3);
    // Its 1,000 frames (less what the resampler holds back) and silence after.
    EXPECT_FLOAT_EQ(again.back(), 0.0f);
    EXPECT_TRUE(mixer.anyStarved()) << "dry again after them";
    voice->finish();
    for (int b = 0; b < 4; ++b)
        mixer.mix(out.data(), 256, t0 - 1s, t0 - 1s);
    EXPECT_EQ(mixer.trackCount(), 0u);
}

// Stopped before the mixer played any of it, a sound has nothing to fade.
TEST(CutShort, NothingHeardNothingFades)
{
    AudioMixer mixer(48000);
    auto track = mixer.add(std::make_shared<ToneSource>(), false);
    mixer.start(track);
    mixer.stop(track);
    EXPECT_TRUE(mixer.idle());
    auto voice = std::make_shared<VoiceState>(48000, 48000, 1.0f);
    const std::vector<float> tone(4800, 0.5f);
    voice->push(tone.data(), tone.size());
    mixer.add(voice, true);
    voice->stop();
    std::vector<float> out(256 * 2);
    const AudioClock::time_point t0 = AudioClock::now();
    mixer.mix(out.data(), 256, t0, t0);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(mixer.idle());
}
} // namespace
