// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/speech/SpeechComponent.h"
#include "platform/speech/VoiceSettings.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

// Where one utterance's samples go: mono float at the voice's rate.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Called from the synthesis thread.
    virtual void push(const float* samples, std::size_t count) = 0;
    virtual void finish() = 0; // what was pushed still plays
    virtual void stop() = 0; // silence at once
    virtual bool active() const = 0;
};

// Opens an output on the GUI thread; nullptr when there is none.
using SpeechOutputFactory = std::function<std::shared_ptr<SpeechOutput>(int sampleRate, float volume)>;

struct SpeechConfig {
    QString dictionaryDir; // "" : the installed UTF-8 IPA dictionary
    QString voiceName; // "" : espeak-ng's Japanese voice "ja"
    QString settingsPath; // "" : VoiceSettings::defaultPath()
    SpeechOutputFactory openOutput; // empty: a streaming voice of the audio engine
    // SpeakText returns once the text has been synthesized whole into its
    // output, which must take it all at once (an offline mix). The voice
    // carries a little of its state from each text into the next, so the
    // same texts in the same order then give the same samples in every run,
    // whatever a stop cut short.
    bool synchronous = false;
};

class OfflineMixer;
// The config's engine speaking into the offline mixer, synchronously: each
// text from the mixer's position when it is given, as a rendered trip's
// announcements are heard. The mixer must outlive the engine.
SpeechConfig offlineSpeechConfig(OfflineMixer& mixer, SpeechConfig config = {});

// The speech component: MeCab turns the text into its katakana reading, and
// espeak-ng's Japanese voice speaks it on a thread of the component, so that
// SpeakText returns at once. Creation only looks for the files: the voice and
// the dictionary are loaded on that thread for the first utterance, which
// waits for them.
class SpeechEngine : public SpeechComponent {
public:
    // nullptr when the dictionary's files or the voice's file are missing, or
    // while another engine lives (the voice library has one state per process).
    static std::shared_ptr<SpeechEngine> create(const SpeechConfig& config = {});
    ~SpeechEngine() override;

    qint32 SpeakText(const QString& text) override;
    qint32 StopSpeaking() override;
    qint32 ReadStatus(qint32* value) override;
    qint32 ShowAdjustDialog(QWidget* owner, const QString& title) override;

    VoiceSettings settings() const;
    // Adopts the settings and writes them to the settings path.
    bool setSettings(const VoiceSettings& settings);
    // Speaks with the given settings without adopting them (the dialog's sample).
    qint32 speakWith(const QString& text, const VoiceSettings& settings);

    // Loads the voice and the dictionary now if they are not yet; false when
    // that failed.
    bool waitUntilLoaded();
    int sampleRate() const;
    // When the latest utterance's first sample was handed to its output.
    std::optional<std::chrono::steady_clock::time_point> firstSampleTime() const;

    struct Impl;

private:
    explicit SpeechEngine(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};
