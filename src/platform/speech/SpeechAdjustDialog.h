// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/speech/VoiceSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The speech component's adjustment dialog: speed, pitch and volume of the
// voice, with a sample to hear them before they are kept.
class SpeechAdjustDialog : public QDialog {
    Q_OBJECT
public:
    SpeechAdjustDialog(QWidget* owner, const QString& title, const VoiceSettings& settings);

    VoiceSettings values() const;
    void setValues(const VoiceSettings& settings);

    QSlider* sldSpeed;
    QSlider* sldPitch;
    QSlider* sldVolume;
    QLabel* lblSpeed;
    QLabel* lblPitch;
    QLabel* lblVolume;
    QLineEdit* txtSample;
    QPushButton* cmdSample;
    QPushButton* cmdDefault;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    static QString defaultSampleText();

Q_SIGNALS:
    // "試聴": speak the text with these (not yet kept) values.
    void sampleRequested(const QString& text, const VoiceSettings& settings);

private:
    void showValues();
};
