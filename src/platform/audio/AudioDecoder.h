// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

enum class DecodeError { None, FileNotFound, BadFile };

// A wave or MPEG sound decoded with libsndfile (any encoding it reads: 8 to 32
// bit, float, ADPCM, A-law, mu-law, GSM, MP3; mono or more channels) into
// stereo 16-bit frames at the output rate. The beginning is decoded before
// decodeSoundFile() returns; a long sound goes on decoding in the background
// while it already plays.
class PcmSound {
public:
    static constexpr std::size_t kChunkFrames = 16384;
    // Longer sounds are cut here, which bounds memory to about 110 MB at 48 kHz.
    static constexpr int kMaxSeconds = 10 * 60;
    // Decoded before decodeSoundFile() returns.
    static constexpr int kForegroundSeconds = 2;

    explicit PcmSound(int rate);
    ~PcmSound(); // stops the background decoding
    PcmSound(const PcmSound&) = delete;
    PcmSound& operator=(const PcmSound&) = delete;

    int rate() const { return m_rate; }
    // Frames decoded so far; any thread.
    std::size_t readyFrames() const { return m_ready.load(std::memory_order_acquire); }
    // True once readyFrames() is the whole sound.
    bool complete() const { return m_complete.load(std::memory_order_acquire); }
    // Blocks until the background decoding has ended (tests, benchmarks).
    void waitComplete();

    // Adds frames [from, from + count) times gain into the stereo float
    // buffer; from + count must not pass readyFrames().
    void mixInto(float* out, std::size_t from, std::size_t count, float gain) const;
    // One sample of a decoded frame, -32768..32767.
    std::int16_t sample(std::size_t frame, int channel) const;

    // --- The decoder's side ---
    // Appends stereo float frames; false once the length limit is reached.
    bool append(const float* stereo, std::size_t frames);
    void markComplete() { m_complete.store(true, std::memory_order_release); }
    bool cancelled() const { return m_cancel.load(std::memory_order_relaxed); }
    void startWorker(std::thread worker) { m_worker = std::move(worker); }

private:
    int m_rate;
    std::size_t m_maxChunks;
    std::unique_ptr<std::unique_ptr<std::int16_t[]>[]> m_chunks;
    std::atomic<std::size_t> m_ready { 0 };
    std::atomic<bool> m_complete { false };
    std::atomic<bool> m_cancel { false };
    std::thread m_worker;
};

// Decodes the file at outRate. Null with *error set when the file cannot be
// read, holds no sound libsndfile understands, or holds no frames at all.
std::shared_ptr<PcmSound> decodeSoundFile(const QString& path, int outRate, DecodeError* error = nullptr);
// Opens the decoding libraries ahead of the first sound, which otherwise
// opens them itself. From any thread.
void preloadSoundDecoding();
