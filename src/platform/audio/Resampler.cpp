// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/Resampler.h"

#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <soxr.h>

#include <algorithm>

namespace {
// Output room beyond the frames the input is due to give, for what the filter
// still holds.
constexpr std::size_t kSpareFrames = 1024;
constexpr unsigned kLog2MaxTransform = 10;

// libsoxr (and the OpenMP runtime it brings) is opened with the first
// conversion, or ahead of it once the windows are up.
struct SoxrApi {
    decltype(&::soxr_io_spec) soxr_io_spec = nullptr;
    decltype(&::soxr_quality_spec) soxr_quality_spec = nullptr;
    decltype(&::soxr_runtime_spec) soxr_runtime_spec = nullptr;
    decltype(&::soxr_create) soxr_create = nullptr;
    decltype(&::soxr_process) soxr_process = nullptr;
    decltype(&::soxr_delete) soxr_delete = nullptr;
};

// Null when the library or one of its functions is missing: conversions give
// silence then.
const SoxrApi* loadSoxr()
{
    return lazyApi<SoxrApi>(RuntimeLibraries::Soxr, [](const LazyLibrary& library, SoxrApi& api) {
        return library.bind(api.soxr_io_spec, "soxr_io_spec")
            && library.bind(api.soxr_quality_spec, "soxr_quality_spec")
            && library.bind(api.soxr_runtime_spec, "soxr_runtime_spec")
            && library.bind(api.soxr_create, "soxr_create")
            && library.bind(api.soxr_process, "soxr_process")
            && library.bind(api.soxr_delete, "soxr_delete");
    });
}

// For code that runs only on a converter the library made.
const SoxrApi& soxrApi()
{
    return *loadSoxr();
}
} // namespace

void Resampler::preloadLibrary()
{
    loadSoxr();
}

Resampler::Resampler(int channels, int inRate, int outRate)
    : m_channels(std::max(1, channels))
    , m_inRate(std::max(1, inRate))
    , m_outRate(std::max(1, outRate))
{
    if (passthrough())
        return;
    // 20-bit quality at linear phase, so that the output stays in time with
    // the input; one thread. Transforms of at most 1024 points halve the
    // input a stream holds back (to 3-12 ms) at the same quality, for about a
    // tenth more CPU on a whole file.
    const SoxrApi* api = loadSoxr();
    if (!api)
        return;
    const soxr_io_spec_t io = api->soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = api->soxr_quality_spec(SOXR_HQ | SOXR_LINEAR_PHASE, 0);
    soxr_runtime_spec_t runtime = api->soxr_runtime_spec(1);
    runtime.log2_large_dft_size = kLog2MaxTransform;
    soxr_error_t error = nullptr;
    m_soxr = api->soxr_create(m_inRate, m_outRate, unsigned(m_channels), &error, &io, &quality, &runtime);
    if (error) {
        api->soxr_delete(m_soxr);
        m_soxr = nullptr;
    }
}

Resampler::~Resampler()
{
    if (m_soxr)
        soxrApi().soxr_delete(m_soxr);
}

std::size_t Resampler::outputFrames(std::size_t inFrames, int inRate, int outRate)
{
    if (inRate <= 0 || outRate <= 0)
        return 0;
    return std::size_t((std::int64_t(inFrames) * outRate + inRate - 1) / inRate);
}

void Resampler::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    if (passthrough()) {
        m_totalIn += frames;
        out.insert(out.end(), in, in + frames * m_channels);
        return;
    }
    if (m_flushed || frames == 0)
        return;
    m_totalIn += frames;
    if (m_soxr)
        convert(in, frames, out);
    else
        fillWithSilence(outputFrames(m_totalIn, m_inRate, m_outRate), out);
}

void Resampler::flush(std::vector<float>& out)
{
    if (passthrough() || m_flushed)
        return;
    m_flushed = true;
    const std::size_t start = out.size();
    if (m_soxr)
        convert(nullptr, 0, out);
    // The filter's tail may end a frame short of or past the exact length.
    const std::size_t due = outputFrames(m_totalIn, m_inRate, m_outRate);
    if (m_totalOut > due) {
        const std::size_t cut = std::min(m_totalOut - due, (out.size() - start) / m_channels);
        out.resize(out.size() - cut * m_channels);
        m_totalOut -= cut;
    }
    fillWithSilence(due, out);
}

// Null input drains the filter.
void Resampler::convert(const float* in, std::size_t frames, std::vector<float>& out)
{
    const std::size_t ch = std::size_t(m_channels);
    for (;;) {
        const std::size_t room
            = std::size_t(double(frames) * double(m_outRate) / double(m_inRate)) + kSpareFrames;
        const std::size_t at = out.size();
        out.resize(at + room * ch);
        std::size_t used = 0, made = 0;
        const soxr_error_t error = soxrApi().soxr_process(m_soxr, in, frames, &used, out.data() + at, room, &made);
        out.resize(at + made * ch);
        m_totalOut += made;
        if (error) {
            // From here on silence, so that the sound still ends on time.
            soxrApi().soxr_delete(m_soxr);
            m_soxr = nullptr;
            if (in)
                fillWithSilence(outputFrames(m_totalIn, m_inRate, m_outRate), out);
            return;
        }
        if (in) {
            in += used * ch;
            frames -= used;
            if ((frames == 0 && made < room) || (used == 0 && made == 0))
                return;
        } else if (made == 0) {
            return;
        }
    }
}

void Resampler::fillWithSilence(std::size_t dueFrames, std::vector<float>& out)
{
    if (dueFrames <= m_totalOut)
        return;
    out.insert(out.end(), (dueFrames - m_totalOut) * m_channels, 0.0f);
    m_totalOut = dueFrames;
}
