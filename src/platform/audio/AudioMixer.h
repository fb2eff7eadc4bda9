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

// The mixer's side of an AudioVoice: pushed samples, resampled to the output
// rate as they come, wait in a queue the mixer drains.
struct VoiceState : MixSource {
    VoiceState(int inRate, int outRate, float volume);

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

    const int inRate;
    std::atomic<float> volume;

private:
    std::mutex m_feedLock; // one pusher at a time through the resampler
    Resampler m_resampler;
    std::vector<float> m_scratch;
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
};

// Sums every playing track into the output buffer. Thread-safe: the device's
// thread calls mix(), the program's thread starts, stops and removes tracks.
class AudioMixer {
public:
    struct Track;
    using TrackPtr = std::shared_ptr<Track>;

    explicit AudioMixer(int rate);
    int rate() const { return m_rate; }

    // A track that plays at once and leaves the mixer when it ends (voices),
    // or one that waits for start() and stays until remove() (sounds).
    TrackPtr add(std::shared_ptr<MixSource> source, bool transient, float gain = 1.0f);
    void start(const TrackPtr& track); // from the beginning
    void stop(const TrackPtr& track);
    void remove(const TrackPtr& track);
    // Started and neither stopped nor removed since (it may have ended).
    bool isStarted(const TrackPtr& track) const;
    // Started, not stopped, and its last frame not yet heard at now.
    bool isPlaying(const TrackPtr& track, AudioClock::time_point now) const;
    std::size_t trackCount() const;

    // Writes frames stereo frames. now: when the buffer leaves the mixer;
    // heardAt: when its first frame reaches the listener.
    void mix(float* out, int frames, AudioClock::time_point now, AudioClock::time_point heardAt);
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
    void fadeOutLocked(Track& track);

    const int m_rate;
    mutable std::mutex m_lock;
    std::vector<TrackPtr> m_tracks;
    std::vector<FadeOut> m_fades;
    std::atomic<AudioClock::rep> m_lastMix { 0 };
    std::atomic<std::uint64_t> m_mixCount { 0 };
};
