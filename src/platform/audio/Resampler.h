// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Streaming sample-rate converter for interleaved float frames: a windowed-sinc
// filter (Kaiser window, at least 32 taps at the lower of the two rates). For
// rates with a common divisor giving at most 2048 phases (44.1 <-> 48 kHz and
// every usual rate) each phase has its own exact kernel; otherwise 256 phases
// are interpolated. Output frame n is input position n * inRate / outRate,
// with no delay, so N input frames give ceil(N * outRate / inRate) frames.
class Resampler {
public:
    Resampler(int channels, int inRate, int outRate);

    // Appends the output frames that these input frames complete.
    void process(const float* in, std::size_t frames, std::vector<float>& out);
    // Ends the stream: appends the remaining output frames.
    void flush(std::vector<float>& out);

    int channels() const { return m_channels; }
    bool passthrough() const { return m_inRate == m_outRate; }
    static std::size_t outputFrames(std::size_t inFrames, int inRate, int outRate);

    struct Table;

private:
    void produce(std::vector<float>& out, bool draining);
    const float* kernelFor();

    int m_channels;
    std::int64_t m_inRate;
    std::int64_t m_outRate;
    std::shared_ptr<const Table> m_table;
    std::vector<float> m_buf; // input frames from m_bufStart on
    std::int64_t m_bufStart = 0; // input index of m_buf's first frame (negative: leading zeros)
    std::int64_t m_pos = 0; // input index at or before the next output frame
    std::int64_t m_frac = 0; // remainder of the position, in 1 / m_outRate frames
    std::int64_t m_totalIn = 0;
    std::vector<float> m_kernel;
};
