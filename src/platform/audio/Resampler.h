// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct soxr;

// Streaming sample-rate converter for interleaved float frames, on libsoxr's
// high-quality linear-phase filter (flat to 91 % of the lower Nyquist
// frequency, nothing above it comes through). Output frame n is input
// position n * inRate / outRate, with no delay, so N input frames give
// ceil(N * outRate / inRate) frames.
class Resampler {
public:
    Resampler(int channels, int inRate, int outRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    // Appends the output frames that these input frames complete.
    void process(const float* in, std::size_t frames, std::vector<float>& out);
    // Ends the stream: appends the remaining output frames.
    void flush(std::vector<float>& out);

    int channels() const { return m_channels; }
    bool passthrough() const { return m_inRate == m_outRate; }
    // Opens the conversion library ahead of the first converter. From any thread.
    static void preloadLibrary();
    static std::size_t outputFrames(std::size_t inFrames, int inRate, int outRate);

private:
    void convert(const float* in, std::size_t frames, std::vector<float>& out);
    void fillWithSilence(std::size_t dueFrames, std::vector<float>& out);

    int m_channels;
    int m_inRate;
    int m_outRate;
    soxr* m_soxr = nullptr; // null: the converter failed, silence keeps the timing
    std::size_t m_totalIn = 0;
    std::size_t m_totalOut = 0;
    bool m_flushed = false;
};
