// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/audio/AudioDecoder.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Decoded sounds kept while their file is unchanged (the same path, file,
// size, and times of modification and of status change), so that a sound played at every step is
// decoded and resampled once, not at each play. The least recently used are
// let go once the kept sounds hold more than maxBytes; a sound still playing
// lives on with its player. Not thread-safe: the engine calls it under its lock.
class SoundFileCache {
public:
    static constexpr std::size_t kDefaultMaxBytes = std::size_t(32) << 20; // about 3 min at 48 kHz

    explicit SoundFileCache(std::size_t maxBytes = kDefaultMaxBytes);

    // The file decoded at outRate, as decodeSoundFile() gives it; the kept
    // sound when the file has not changed since.
    std::shared_ptr<PcmSound> decode(const QString& path, int outRate, DecodeError* error = nullptr);
    // What the kept sounds hold, in bytes.
    std::size_t bytes() const;

private:
    struct FileStamp {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1, modifiedNs = 0, changedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        QString path;
        int rate = 0;
        FileStamp stamp;
        std::shared_ptr<PcmSound> sound;
        std::uint64_t lastUse = 0;
    };
    static bool stampOf(const QString& path, FileStamp* stamp);
    void trim(const PcmSound* keep);

    std::size_t m_maxBytes;
    std::vector<Entry> m_entries;
    std::uint64_t m_uses = 0;
};
