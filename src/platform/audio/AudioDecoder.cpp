// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioDecoder.h"

#include "platform/audio/Resampler.h"
#include "platform/base/FileAccess.h"
#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// libsndfile and its codec libraries (FLAC, Vorbis, Opus, MPEG) are opened
// with the first sound, or ahead of it once the windows are up.
struct SndfileApi {
    decltype(&::sf_open_fd) sf_open_fd = nullptr;
    decltype(&::sf_readf_float) sf_readf_float = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
};

// Null when the library or one of its functions is missing: no sound decodes then.
const SndfileApi* loadSndfile()
{
    return lazyApi<SndfileApi>(RuntimeLibraries::Sndfile, [](const LazyLibrary& library, SndfileApi& api) {
        return library.bind(api.sf_open_fd, "sf_open_fd")
            && library.bind(api.sf_readf_float, "sf_readf_float")
            && library.bind(api.sf_close, "sf_close");
    });
}

// For code that runs only on a file the library opened.
const SndfileApi& sndfile()
{
    return *loadSndfile();
}

constexpr sf_count_t kReadFrames = 4096;
// Output frames one read may give, so that a file of a very low rate is not
// resampled into gigabytes before the length limit stops it.
constexpr sf_count_t kMaxReadOutFrames = 16384;
constexpr int kMaxChannels = 64;
constexpr int kMaxRate = 768000;

// Reads, downmixes to stereo and resamples; owns the open file.
class Decoder {
public:
    Decoder(SNDFILE* file, const SF_INFO& info, int outRate)
        : m_file(file)
        , m_channels(info.channels)
        , m_resampler(2, info.samplerate, outRate)
        , m_readFrames(std::clamp(
              kMaxReadOutFrames * info.samplerate / std::max(outRate, 1), sf_count_t(1), kReadFrames))
    {
        m_in.resize(std::size_t(m_readFrames) * m_channels);
        m_stereo.resize(std::size_t(m_readFrames) * 2);
    }
    ~Decoder() { sndfile().sf_close(m_file); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Decodes until the sound holds at least untilFrames frames or the file
    // ends; true while more may follow.
    bool decode(PcmSound& sound, std::size_t untilFrames)
    {
        while (sound.readyFrames() < untilFrames) {
            if (sound.cancelled())
                return false;
            const sf_count_t n = sndfile().sf_readf_float(m_file, m_in.data(), m_readFrames);
            if (n <= 0) {
                finish(sound);
                return false;
            }
            toStereo(std::size_t(n));
            m_out.clear();
            m_resampler.process(m_stereo.data(), std::size_t(n), m_out);
            if (!sound.append(m_out.data(), m_out.size() / 2)) {
                sound.markComplete();
                return false;
            }
        }
        return true;
    }

private:
    void finish(PcmSound& sound)
    {
        m_out.clear();
        m_resampler.flush(m_out);
        sound.append(m_out.data(), m_out.size() / 2);
        sound.markComplete();
    }

    void toStereo(std::size_t frames)
    {
        const float* in = m_in.data();
        float* out = m_stereo.data();
        for (std::size_t i = 0; i < frames; ++i, in += m_channels, out += 2) {
            if (m_channels == 1) {
                out[0] = out[1] = in[0];
                continue;
            }
            // Channels past the first two go half to each side.
            float rest = 0;
            for (int c = 2; c < m_channels; ++c)
                rest += in[c];
            out[0] = in[0] + 0.5f * rest;
            out[1] = in[1] + 0.5f * rest;
        }
    }

    SNDFILE* m_file;
    int m_channels;
    Resampler m_resampler;
    sf_count_t m_readFrames;
    std::vector<float> m_in, m_stereo, m_out;
};

} // namespace

PcmSound::PcmSound(int rate)
    : m_rate(rate)
    , m_maxChunks(
          (std::size_t(kMaxSeconds) * std::size_t(std::max(rate, 1)) + kChunkFrames - 1) / kChunkFrames)
    , m_chunks(std::make_unique<std::unique_ptr<std::int16_t[]>[]>(m_maxChunks))
{
}

PcmSound::~PcmSound()
{
    m_cancel.store(true);
    if (m_worker.joinable())
        m_worker.join();
}

void PcmSound::waitComplete()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool PcmSound::append(const float* stereo, std::size_t frames)
{
    std::size_t ready = m_ready.load(std::memory_order_relaxed);
    const std::size_t limit = m_maxChunks * kChunkFrames;
    bool room = true;
    if (frames > limit - ready) {
        frames = limit - ready;
        room = false;
    }
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t chunk = ready / kChunkFrames;
        const std::size_t at = ready % kChunkFrames;
        if (!m_chunks[chunk])
            m_chunks[chunk] = std::make_unique<std::int16_t[]>(kChunkFrames * 2);
        const std::size_t n = std::min(frames - done, kChunkFrames - at);
        std::int16_t* dst = &m_chunks[chunk][at * 2];
        const float* src = stereo + done * 2;
        for (std::size_t i = 0; i < n * 2; ++i) {
            const float v = std::clamp(src[i], -1.0f, 1.0f) * 32767.0f;
            dst[i] = std::int16_t(std::lrint(v));
        }
        done += n;
        ready += n;
        // Publish whole runs so that the mixer never reads a half-written frame.
        m_ready.store(ready, std::memory_order_release);
    }
    return room;
}

void PcmSound::mixInto(float* out, std::size_t from, std::size_t count, float gain) const
{
    const float scale = gain / 32768.0f;
    while (count > 0) {
        const std::size_t chunk = from / kChunkFrames;
        const std::size_t at = from % kChunkFrames;
        const std::size_t n = std::min(count, kChunkFrames - at);
        const std::int16_t* src = &m_chunks[chunk][at * 2];
        for (std::size_t i = 0; i < n * 2; ++i)
            out[i] += float(src[i]) * scale;
        out += n * 2;
        from += n;
        count -= n;
    }
}

std::int16_t PcmSound::sample(std::size_t frame, int channel) const
{
    if (frame >= readyFrames() || channel < 0 || channel > 1)
        return 0;
    return m_chunks[frame / kChunkFrames][(frame % kChunkFrames) * 2 + std::size_t(channel)];
}

std::shared_ptr<PcmSound> decodeSoundFile(const QString& path, int outRate, DecodeError* error)
{
    auto fail = [error](DecodeError e) {
        if (error)
            *error = e;
        return std::shared_ptr<PcmSound>();
    };
    if (error)
        *error = DecodeError::None;
    // Only ordinary files: opening a pipe or a device could block for ever.
    const FileAccess::OpenResult opened = FileAccess::openRegularFile(path);
    if (!opened.ok())
        return fail(DecodeError::FileNotFound);

    const SndfileApi* api = loadSndfile();
    if (!api) {
        ::close(opened.fd);
        return fail(DecodeError::BadFile);
    }
    SF_INFO sfInfo {};
    SNDFILE* file = api->sf_open_fd(opened.fd, SFM_READ, &sfInfo, SF_TRUE);
    if (!file) {
        ::close(opened.fd);
        return fail(DecodeError::BadFile);
    }
    if (sfInfo.channels < 1 || sfInfo.channels > kMaxChannels || sfInfo.samplerate < 1
        || sfInfo.samplerate > kMaxRate) {
        api->sf_close(file);
        return fail(DecodeError::BadFile);
    }

    auto sound = std::make_shared<PcmSound>(outRate);
    auto decoder = std::make_unique<Decoder>(file, sfInfo, outRate);
    const std::size_t foreground = std::size_t(PcmSound::kForegroundSeconds) * std::size_t(outRate);
    if (decoder->decode(*sound, foreground)) {
        PcmSound* target = sound.get();
        sound->startWorker(
            std::thread([target, d = std::move(decoder)] { d->decode(*target, std::size_t(-1)); }));
    } else if (sound->readyFrames() == 0) {
        return fail(DecodeError::BadFile);
    }
    return sound;
}

void preloadSoundDecoding()
{
    loadSndfile();
    Resampler::preloadLibrary();
}
