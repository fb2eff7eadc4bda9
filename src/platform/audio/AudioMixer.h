// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MidiRenderer.h"
#include "platform/audio/Resampler.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// A sound or voice cut while it is heard (stopped, removed, restarted) fades
// out over this long instead of stopping dead with a click.
inline constexpr double kFadeOutMs = 5.0;
inline int fadeOutFrames(int rate)
{
    return int(rate * kFadeOutMs / 1000.0);
}

// Something the mixer plays: stereo float frames at the output rate.
class MixSource {
public:
    virtual ~MixSource() = default;
    // Back to the beginning (under the mixer's lock).
    virtual void rewind() { clearOutput(); }
    // Adds up to frames stereo frames times gain into out. Returns the frames
    // before the source ended, with *ended set; frames while it goes on (an
    // underrun is silence, not an end). now is when this buffer leaves the
    // mixer.
    virtual int render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended) = 0;
    // After the end: what still rings out (a synthesizer's release). False
    // once there is nothing more.
    virtual bool renderTail(float*, int, float) { return false; }
    // When the first sample since the last rewind left the mixer.
    std::optional<AudioClock::time_point> firstOutput() const;
    // After the last render(): the frames it gave before it ran dry (a voice
    // waiting for samples); empty when it did not run dry.
    virtual std::optional<int> ranDryAfter() const { return std::nullopt; }
    // The mixer's word that the last frame is heard at endTime.
    virtual void noteEnd(AudioClock::time_point) { }

protected:
    void noteOutput(AudioClock::time_point now);
    void clearOutput() { m_firstOut.store(0, std::memory_order_relaxed); }

private:
    std::atomic<AudioClock::rep> m_firstOut { 0 };
};

class PcmSource : public MixSource {
public:
    explicit PcmSource(std::shared_ptr<PcmSound> sound)
        : m_sound(std::move(sound))
    {
    }
    void rewind() override;
    int render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended) override;
    const PcmSound& sound() const { return *m_sound; }

private:
    std::shared_ptr<PcmSound> m_sound;
    std::size_t m_pos = 0;
};

class MidiSource : public MixSource {
public:
    explicit MidiSource(std::unique_ptr<MidiSequence> sequence)
        : m_sequence(std::move(sequence))
    {
    }
    void rewind() override;
    int render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended) override;
    bool renderTail(float* out, int frames, float gain) override;
    double lengthSeconds() const { return double(m_sequence->lengthFrames()) / m_sequence->rate(); }
    // Seconds rendered since the last start; final once the source has ended.
    double playedSeconds() const { return m_playedSeconds.load(std::memory_order_acquire); }

private:
    std::unique_ptr<MidiSequence> m_sequence;
    std::atomic<double> m_playedSeconds { 0 };
};

class SoundFileCache;

// A sound file made ready for the mixer: the source it plays, and the
// decoded sound or the synthesizer behind it.
struct MixSound {
    std::shared_ptr<MixSource> source; // null when the file cannot be played
    std::shared_ptr<PcmSound> pcm; // null for MIDI
    std::shared_ptr<MidiSource> midi; // null for PCM
};
// Wave and MPEG sounds through the cache (libsndfile tells the two apart by
// the content, whatever the kind), MIDI on a synthesizer of the given kind.
// A null source with *error set when the file cannot be played.
MixSound openMixSound(const QString& path, AudioEngine::Kind kind, int rate, SoundFileCache& decoded,
    MidiSequence::Synth synth, DecodeError* error);

// The mixer's side of an AudioVoice: pushed samples, resampled to the output
// rate as they come, wait in a queue the mixer drains.
struct VoiceState : MixSource {
    // bounded: see push(); otherwise the voice takes all it is given at once
    // (an offline mix, whose synthesizer is waited for until it is through).
    VoiceState(int inRate, int outRate, float volume, bool bounded = true);

    // Waits while more than kAheadSeconds of what was pushed is still to be
    // played (until stop()), so that a synthesizer, many times faster than
    // the speech, never holds a long text's audio whole in memory.
    void push(const float* samples, std::size_t count);
    static constexpr int kAheadSeconds = 3;
    void finish();
    void stop();
    // Until stopped, or finished and its last sample heard.
    bool active() const;
    int render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended) override;
    void noteEnd(AudioClock::time_point endTime) override;
    std::optional<int> ranDryAfter() const override;

    const int inRate;
    std::atomic<float> volume;

private:
    std::mutex m_feedLock; // one pusher at a time through the resampler
    Resampler m_resampler;
    std::vector<float> m_scratch;
    std::vector<float> m_rewrite;
    mutable std::mutex m_queueLock;
    std::condition_variable m_played; // the mixer took some of the queue, or stop()
    const std::size_t m_aheadFrames;
    std::vector<float> m_queue; // mono at the output rate
    std::size_t m_readAt = 0;
    bool m_finished = false;
    bool m_stopped = false;
    const std::size_t m_fadeFrames;
    std::size_t m_fadeLeft = 0; // frames of the queue still played, fading, after stop()
    std::optional<AudioClock::time_point> m_heardUntil;
    std::optional<int> m_dryAfter;
};

// Sums every playing track into the output buffer. Thread-safe: the device's
// thread calls mix(), the program's thread starts, stops and removes tracks.
//
// An output that can write over what it has queued but not yet played keeps
// the last keepFrames mixed frames in the mixer, each track's share apart: a
// start, stop or voice's first samples then take effect at a frame already
// mixed ("at", counted from the output's first frame), and the output writes
// the frames from there again (takeRewrite). A queue deep enough for a busy
// machine then costs no latency. Without kept frames a change takes effect
// with the next mix().
class AudioMixer {
public:
    struct Track;
    using TrackPtr = std::shared_ptr<Track>;
    // The frame the next mix() begins with.
    static constexpr std::uint64_t kNext = UINT64_MAX;

    explicit AudioMixer(int rate, int keepFrames = 0);
    int rate() const { return m_rate; }
    int keepFrames() const { return m_keep; }

    // A track that plays at once and leaves the mixer when it ends (voices),
    // or one that waits for start() and stays until remove() (sounds). A
    // voice added at a kept frame sounds from there once it is fed.
    TrackPtr add(std::shared_ptr<MixSource> source, bool transient, float gain = 1.0f, std::uint64_t at = kNext);
    void start(const TrackPtr& track, std::uint64_t at = kNext); // from the beginning
    void stop(const TrackPtr& track, std::uint64_t at = kNext);
    void remove(const TrackPtr& track, std::uint64_t at = kNext); // sounds and voices
    // Voices that ran dry and have been fed since: what they play now is
    // mixed from where they ran dry, or from at if that is later.
    void resumeStarved(std::uint64_t at);
    // A voice ran dry within the kept frames (resumeStarved may do something).
    bool anyStarved() const;
    // Started and neither stopped nor removed since (it may have ended).
    bool isStarted(const TrackPtr& track) const;
    // Started, not stopped, and its last frame not yet heard at now.
    bool isPlaying(const TrackPtr& track, AudioClock::time_point now) const;
    // When the first frame since the last start reaches the listener, as the
    // output foresaw it; empty before it was mixed.
    std::optional<AudioClock::time_point> firstHeard(const TrackPtr& track) const;
    std::size_t trackCount() const;

    // Writes frames stereo frames (at most keepFrames, if kept). now: when
    // the buffer leaves the mixer; heardAt: when its first frame reaches the
    // listener.
    void mix(float* out, int frames, AudioClock::time_point now, AudioClock::time_point heardAt);
    // Frames mixed so far: the frame the next mix() begins with.
    std::uint64_t writeFrame() const;
    // The kept frames that changed since the last call, mixed again: out gets
    // the stereo frames from the returned frame to writeFrame().
    std::uint64_t takeRewrite(std::vector<float>& out);
    // When mix() last ran; the epoch before the first run.
    AudioClock::time_point lastMix() const;
    // Buffers mixed so far.
    std::uint64_t mixCount() const { return m_mixCount.load(std::memory_order_relaxed); }
    // Nothing to mix: no voice, and no started sound still sounding or ringing
    // out. The output may then stop asking for buffers until the next start()
    // or add() of a voice.
    bool idle() const;

private:
    // The next frames of a track being cut, rendered with a falling ramp.
    struct FadeOut {
        std::vector<float> frames; // stereo
        std::size_t at = 0; // frames already mixed
    };
    std::uint64_t keptFrameLocked(std::uint64_t at) const;
    AudioClock::time_point heardAtLocked(std::uint64_t frame) const;
    void cutLocked(Track& track, std::uint64_t at);
    // Renders the track from frame from to the last frame mixed, into the sum.
    void rewriteTrackLocked(const TrackPtr& track, std::uint64_t from);
    // Renders frames of the track from frame at, added into out.
    bool renderLocked(Track& track, float* out, int frames, std::uint64_t at, AudioClock::time_point now,
        AudioClock::time_point heardAt);
    // Adds count stereo frames into the kept sum from frame at.
    void addToSumLocked(const float* frames, std::uint64_t at, std::size_t count);
    void markDirtyLocked(std::uint64_t from);

    const int m_rate;
    const int m_keep;
    mutable std::mutex m_lock;
    std::vector<TrackPtr> m_tracks;
    std::vector<FadeOut> m_fades;
    std::vector<float> m_sum; // the kept frames, summed and not yet clamped (ring)
    std::vector<float> m_scratch;
    std::vector<float> m_rewrite;
    std::uint64_t m_written = 0;
    std::uint64_t m_dirtyFrom = kNext;
    std::uint64_t m_heardFrame = 0; // the first frame of the last mix() ...
    AudioClock::time_point m_heardAt {}; // ... reaches the listener then
    std::atomic<AudioClock::rep> m_lastMix { 0 };
    std::atomic<std::uint64_t> m_mixCount { 0 };
};
