// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/VoiceSettings.h"

#include "platform/base/AppInfo.h"
#include "platform/base/FileAccess.h"

#include <QByteArrayList>
#include <QDir>

#include <algorithm>

namespace {
// espeak-ng's normal rate and its limits, in words per minute.
constexpr int kNormalWpm = 175, kMinWpm = 80, kMaxWpm = 450;
constexpr qint64 kMaxFileBytes = 4096;
} // namespace

VoiceSettings VoiceSettings::clamped() const
{
    VoiceSettings v;
    v.speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
    v.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    v.volume = std::clamp(volume, kMinVolume, kMaxVolume);
    return v;
}

int VoiceSettings::wordsPerMinute() const
{
    return std::clamp(kNormalWpm * clamped().speed / 100, kMinWpm, kMaxWpm);
}

QString VoiceSettings::defaultPath()
{
    return pathFor(AppInfo::isInstalledCopy(), AppInfo::appFolder(), AppInfo::configFolder());
}

QString VoiceSettings::pathFor(bool installedCopy, const QString& appFolder, const QString& configFolder)
{
    // Read and written at one place: the place the file is written to.
    const QString leaf = AppInfo::modelNumber() + u".voice"_qs;
    const QString path = AppInfo::settingsFilePath(leaf, true, installedCopy, appFolder, configFolder);
    // The folder may not be there before the settings file's first save.
    if (path != completeFolder(appFolder) + leaf)
        QDir().mkpath(configFolder);
    return path;
}

VoiceSettings VoiceSettings::load(const QString& path)
{
    VoiceSettings v;
    // Anything but a small ordinary file leaves the defaults.
    const FileAccess::ReadResult read = FileAccess::readRegularFile(path, kMaxFileBytes);
    if (!read.ok())
        return v;
    for (const QByteArray& raw : read.bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            continue;
        if (key == "speed")
            v.speed = value;
        else if (key == "pitch")
            v.pitch = value;
        else if (key == "volume")
            v.volume = value;
    }
    return v.clamped();
}

bool VoiceSettings::save(const QString& path) const
{
    const VoiceSettings v = clamped();
    return FileAccess::writeFileAtomically(path,
        QStringLiteral("speed=%1\npitch=%2\nvolume=%3\n").arg(v.speed).arg(v.pitch).arg(v.volume).toUtf8())
        .ok();
}
