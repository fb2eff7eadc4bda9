// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QtGlobal>

#include <memory>

class QWidget;

// The speech-synthesis component: Japanese text in, speech out. Every
// operation returns a status; 0 is success, a negative value a failure.
class SpeechComponent {
public:
    static constexpr qint32 kOk = 0;
    static constexpr qint32 kFailed = -1;

    // ReadStatus values.
    static constexpr qint32 kIdle = 0;
    static constexpr qint32 kSpeaking = 1;
    // The text last passed to SpeakText cannot be spoken (nothing to say in it,
    // or the audio output is unavailable); StopSpeaking clears it.
    static constexpr qint32 kCannotSpeak = -1;

    virtual ~SpeechComponent() = default;

    // Starts speaking the text and returns at once; a running speech stops first.
    virtual qint32 SpeakText(const QString& text) = 0;
    // Stops what is being spoken; harmless when nothing is.
    virtual qint32 StopSpeaking() = 0;
    virtual qint32 ReadStatus(qint32* value) = 0;
    // The component's own modal adjustment dialog, owned by owner.
    virtual qint32 ShowAdjustDialog(QWidget* owner, const QString& title) = 0;
};

// The real component (MeCab reading + espeak-ng voice); nullptr when the
// dictionary or the voice cannot be loaded.
std::shared_ptr<SpeechComponent> createSpeechComponent();
