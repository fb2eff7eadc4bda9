// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SoundFileCache.h"
#include "platform/base/FileAccess.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace {
// What a decoded sound holds: whole chunks of 16-bit stereo frames.
std::size_t bytesOf(const PcmSound& sound)
{
    const std::size_t chunks = (sound.readyFrames() + PcmSound::kChunkFrames - 1) / PcmSound::kChunkFrames;
    return std::max<std::size_t>(chunks, 1) * PcmSound::kChunkFrames * 2 * sizeof(std::int16_t);
}
} // namespace

SoundFileCache::SoundFileCache(std::size_t maxBytes)
    : m_maxBytes(maxBytes)
{
}

bool SoundFileCache::stampOf(const QString& path, FileStamp* stamp)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp->device = std::uint64_t(st.st_dev);
    stamp->inode = std::uint64_t(st.st_ino);
    stamp->size = std::int64_t(st.st_size);
    stamp->modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // A copy that keeps the old modification time (cp -p) still changes this one.
    stamp->changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

std::shared_ptr<PcmSound> SoundFileCache::decode(const QString& path, int outRate, DecodeError* error)
{
    // The file as the decoder opens it, whatever the case it is named in.
    const QString key = QFileInfo(FileAccess::findIgnoringCase(path)).absoluteFilePath();
    FileStamp before;
    const bool stamped = stampOf(key, &before);
    const auto same = [&](const Entry& e) { return e.path == key && e.rate == outRate; };
    auto it = std::find_if(m_entries.begin(), m_entries.end(), same);
    if (it != m_entries.end() && stamped && it->stamp == before) {
        if (error)
            *error = DecodeError::None;
        it->lastUse = ++m_uses;
        return it->sound;
    }
    if (it != m_entries.end())
        m_entries.erase(it);

    std::shared_ptr<PcmSound> sound = decodeSoundFile(path, outRate, error);
    // Kept only when the file did not change while it was read.
    FileStamp after;
    if (sound && stamped && stampOf(key, &after) && after == before) {
        m_entries.push_back({ key, outRate, before, sound, ++m_uses });
        trim(sound.get());
    }
    return sound;
}

std::size_t SoundFileCache::bytes() const
{
    std::size_t total = 0;
    for (const Entry& e : m_entries)
        total += bytesOf(*e.sound);
    return total;
}

void SoundFileCache::trim(const PcmSound* keep)
{
    // A long sound goes on decoding after it is kept: its size is counted as it is now.
    while (bytes() > m_maxBytes) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->sound.get() != keep && (oldest == m_entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        if (oldest == m_entries.end()) {
            // The new sound alone is over the limit: not kept.
            m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                [keep](const Entry& e) { return e.sound.get() == keep; }),
                m_entries.end());
            return;
        }
        m_entries.erase(oldest);
    }
}
