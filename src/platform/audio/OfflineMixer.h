// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundFileCache.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// The program's sounds mixed without a device, for a video: the same
// decoding, MIDI synthesis, resampling and mixer as the live output, run as
// fast as the caller pulls samples. There is no clock: every call takes
// effect at position(), the next frame pull() gives, so a sound played after
// n frames were pulled has its first sample at frame n exactly, and a voice
// opened then speaks from there.
//
// Names, kinds and results are the audio engine's. Not thread-safe: one
// thread calls everything; voices are fed from any.
class OfflineMixer {
public:
    using Kind = AudioEngine::Kind;
    using Result = AudioEngine::Result;
    static constexpr int kDefaultRate = 48000;

    explicit OfflineMixer(int rate = kDefaultRate);
    ~OfflineMixer();
    OfflineMixer(const OfflineMixer&) = delete;
    OfflineMixer& operator=(const OfflineMixer&) = delete;

    int rate() const { return m_rate; }
    // Stereo frames pulled so far: where the next call takes effect.
    std::uint64_t position() const { return m_position; }

    // Opens the file under the name (case-insensitive), decoded whole.
    Result open(const QString& name, const QString& path, Kind kind);
    // From the beginning, at position(). A play that must be waited for is
    // the caller's to wait, in frames pulled (lengthMs, isPlaying).
    Result play(const QString& name);
    Result stop(const QString& name);
    Result close(const QString& name);
    void closeAll();

    bool isOpen(const QString& name) const;
    // Started, and its last frame not yet pulled.
    bool isPlaying(const QString& name) const;
    // The audio engine's word: the latest play has ended (played to its end,
    // stopped or closed); true for a name that is not open.
    bool hasEnded(const QString& name) const;
    // Nothing sounds from position() on: no voice, and no sound still playing
    // or ringing out.
    bool silent() const;
    // Length in ms (MIDI: up to its last event); empty when not open.
    std::optional<double> lengthMs(const QString& name) const;

    // A streaming voice that plays from position(); volume 0..1. It takes
    // whatever it is fed at once and plays what it was fed by the time its
    // frames are pulled: feed it whole first (as the speech engine's
    // synchronous mode does), or it runs dry.
    std::shared_ptr<AudioVoice> openVoice(int sampleRate, float volume = 1.0f);

    // The next frames stereo frames, interleaved, into out; advances position().
    void pull(float* out, std::size_t frames);
    // Appends the frames from position() up to frame end (none if it is not later).
    void pullTo(std::uint64_t end, std::vector<float>& out);

private:
    struct Sound {
        AudioMixer::TrackPtr track;
        std::shared_ptr<PcmSound> pcm; // null for MIDI
        std::shared_ptr<MidiSource> midi; // null for PCM
    };
    AudioClock::time_point timeOf(std::uint64_t frame) const;
    Sound* find(const QString& name);
    const Sound* find(const QString& name) const;

    const int m_rate;
    AudioMixer m_mixer;
    // A slot is opened again at every play: each file is decoded once.
    SoundFileCache m_decoded;
    std::map<QString, Sound> m_sounds;
    std::uint64_t m_position = 0;
};
