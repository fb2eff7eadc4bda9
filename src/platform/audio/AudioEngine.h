// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The program's one audio output: stereo float at 44.1 or 48 kHz, straight to
// the user's PulseAudio or PipeWire server with a deep queue that is written
// over on every change, otherwise through SDL with a small buffer. Any number
// of named sounds (the sound slots) and streaming voices (speech) are mixed
// together. Without a usable device a silent clock of our own takes the
// device's place, so that sounds still take their length and waits still end.
// While nothing plays, the output rests (the clock sleeps, the device is
// paused; our PulseAudio stream writes silence) until the next play or voice.

using AudioClock = std::chrono::steady_clock;

struct VoiceState;

// A mono stream fed while it plays (speech). Not one of the sound slots.
class AudioVoice {
public:
    // What the output does besides, after a push and before a stop.
    struct Hooks {
        std::function<void()> pushed;
        std::function<void()> stopping;
    };
    explicit AudioVoice(std::shared_ptr<VoiceState> state, Hooks hooks = {});
    ~AudioVoice(); // finishes the voice: what was pushed still plays
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // Mono samples at the voice's rate, nominally -1..1. Thread-safe; ignored
    // after finish() or stop().
    void push(const float* samples, std::size_t count);
    // No more samples: the voice ends once what was pushed has played.
    void finish();
    // Silence at once; the voice ends.
    void stop();
    // True until the voice has ended (finished and drained, or stopped).
    bool active() const;

    int sampleRate() const;

    // When the mixer sent the voice's first sample out; empty before that.
    std::optional<AudioClock::time_point> firstSampleTime() const;

private:
    std::shared_ptr<VoiceState> m_state;
    Hooks m_hooks;
};

class AudioEngine {
public:
    enum class Kind { Wave, Mpeg, Midi };
    enum class Result {
        Ok,
        NoSuchSound, // the name is not open
        NameInUse, // open on a name that is already open
        FileNotFound, // the file cannot be read
        BadFile, // the file is not a sound the decoder understands
    };

    static AudioEngine& instance();
    // Sets what the output takes from the environment; first thing in main,
    // before any other thread runs.
    static void prepareEnvironment();

    // Opens the file under the name (case-insensitive). The whole sound, or
    // for long ones its beginning, is decoded before this returns.
    Result open(const QString& name, const QString& path, Kind kind);
    // Plays from the beginning; returns at once.
    Result play(const QString& name);
    // Whether the latest play has ended: played to its end (never sooner than
    // its own length after the play), stopped or closed; true for a name that
    // is not open.
    bool hasEnded(const QString& name) const;
    Result stop(const QString& name);
    Result close(const QString& name);

    bool isOpen(const QString& name) const;
    // Playing and not yet ended.
    bool isPlaying(const QString& name) const;
    // Length of an opened sound in ms (MIDI: up to its last event); empty when
    // not open. Waits for a long sound's decoding to end.
    std::optional<double> lengthMs(const QString& name) const;
    // When the mixer sent the first sample of the latest play out.
    std::optional<AudioClock::time_point> firstSampleTime(const QString& name) const;
    // When that first sample reaches the listener, as the output foresees it.
    std::optional<AudioClock::time_point> firstHeardTime(const QString& name) const;

    // A streaming voice; volume 0..1.
    std::shared_ptr<AudioVoice> openVoice(int sampleRate, float volume = 1.0f);

    // Opens the output on a thread of its own, so that the device's set-up
    // keeps off the caller; whatever needs the output meanwhile waits for it.
    // The MIDI synthesizer is then made ready too, all but its sound font.
    void openOutputInBackground();

    // Facts about the output, opening it if needed.
    int outputRate();
    int bufferFrames();
    // How long after a start it is heard, in ms: the buffer and what the
    // device queues after it, or where a queue is written over, its margin.
    double outputLatencyMs();
    // Buffers the output has mixed; it stands still while nothing plays.
    std::uint64_t buffersMixed();
    // "silent clock" without a device, "pulseaudio (native)" on a server of
    // the user's, else the SDL driver's name.
    QString driverName();

    // Stops and forgets everything (tests; the quit sequence closes the slots).
    void closeAll();

    struct Impl;

private:
    AudioEngine();
    ~AudioEngine();
    std::unique_ptr<Impl> d;
};
