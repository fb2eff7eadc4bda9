// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mdlSndAPI.h"

#include "platform/audio/Mci.h"
#include "platform/base/AppInfo.h"
#include "platform/base/FileAccess.h"
#include "platform/base/Scheduler.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace {
// Plays sound files by sending text commands to MCI, with one alias for each slot. PlaySoundFile
// checks the path, closes the alias, picks a device type from the ending, then opens and plays; a
// failed check or open ends it quietly. CloseAllSoundSlots walks this table, so a new slot name
// has to be added here to be closed as well.
const char* const kSlots[] = { "S1", "S2", "S3", "S4" };

// How often a waited sound is looked at, ms.
constexpr int kWatchMs = 5;

// Looks at the slot until its sound no longer plays, then waits pauseMs and
// runs then.
void watchUntilEnded(const QString& alias, int pauseMs, std::function<void()> then)
{
    QString mode;
    mciSendString(QStringLiteral("status ") + alias + QStringLiteral(" mode"), &mode);
    Scheduler& scheduler = Scheduler::current();
    if (mode == QLatin1String("playing")) {
        scheduler.after(
            kWatchMs, QCoreApplication::instance(), [alias, pauseMs, then = std::move(then)]() mutable {
                watchUntilEnded(alias, pauseMs, std::move(then));
            });
        return;
    }
    if (pauseMs > 0)
        scheduler.after(pauseMs, QCoreApplication::instance(), std::move(then));
    else
        then();
}

// The device type by the path's last three characters; empty for any other ending.
QString deviceType(const QString& path)
{
    // The dot is not looked at, and longer endings do not match: "song.midi" gives "IDI" and so no
    // type.
    const QString ending = path.right(3).toUpper().trimmed();
    if (ending == QLatin1String("WAV"))
        return QStringLiteral("waveaudio");
    if (ending == QLatin1String("MP3"))
        return QStringLiteral("mpegvideo");
    if (ending == QLatin1String("MID"))
        return QStringLiteral("sequencer");
    return {};
}
} // namespace

QString SoundSlot(const QString& slot)
{
    return AppInfo::modelNumber() + slot;
}

void PlaySoundFile(
    const QString& path, const QString& slot, int wait, int pauseMs, const std::function<void()>& then)
{
    const auto goOn = [&then] {
        if (then)
            then();
    };
    if (path.isEmpty() || !FileExists(path))
        return goOn();
    const QString alias = SoundSlot(slot);
    mciSendString(QStringLiteral("close ") + alias);
    const QString type = deviceType(path);
    if (type.isEmpty())
        return goOn();
    const QString open = QStringLiteral("open \"") + path + QStringLiteral("\" type ") + type
        + QStringLiteral(" alias ") + alias + QStringLiteral(" wait");
    if (mciSendString(open) != 0)
        return goOn();
    if (wait != 0) {
        mciSendString(QStringLiteral("play ") + alias + QStringLiteral(" from 0"));
        // The pause is 16-bit milliseconds.
        watchUntilEnded(alias, std::clamp(pauseMs, 0, 32767), then ? then : std::function<void()>([] {}));
    } else {
        mciSendString(QStringLiteral("stop ") + alias);
        mciSendString(QStringLiteral("play ") + alias + QStringLiteral(" from 0"));
        std::this_thread::yield();
        goOn();
    }
}

void CloseAllSoundSlots()
{
    for (const char* slot : kSlots)
        mciSendString(QStringLiteral("close ") + SoundSlot(QLatin1String(slot)));
}

bool FileExists(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    // Not a folder, nor a device, pipe or socket; a hidden file is none.
    return FileAccess::isRegularFile(path) && !QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
}
