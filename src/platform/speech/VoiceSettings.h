// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMetaType>
#include <QString>

// How the speech voice sounds. Kept in a small file of its own in the
// settings file's folder ("<model>.voice"), so that the settings file's layout stays
// as it is.
struct VoiceSettings {
    static constexpr int kMinSpeed = 50, kMaxSpeed = 200; // % of the voice's normal rate
    static constexpr int kMinPitch = 0, kMaxPitch = 100;
    static constexpr int kMinVolume = 0, kMaxVolume = 100; // %

    int speed = 100;
    int pitch = 50;
    int volume = 100;

    bool operator==(const VoiceSettings&) const = default;

    // The values brought into their ranges.
    VoiceSettings clamped() const;
    // The voice's rate in words per minute for speed.
    int wordsPerMinute() const;

    // Model number + ".voice", placed as the settings file is: beside a
    // portable copy that has it there or can write there, else in the
    // configuration folder (made when missing), always there for an installed one.
    static QString defaultPath();
    static QString pathFor(bool installedCopy, const QString& appFolder, const QString& configFolder);
    // Defaults for a missing file, and for every line that is damaged or unknown.
    static VoiceSettings load(const QString& path);
    // Writes the whole file or leaves the old one as it was.
    bool save(const QString& path) const;
};

Q_DECLARE_METATYPE(VoiceSettings)
