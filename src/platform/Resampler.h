#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Streaming sample-rate converter for interleaved float frames: a windowed-sinc
// filter (Kaiser window, 32 taps at the lower of the two rates) read from a
// table of phases with linear interpolation between neighbouring phases.
// Output frame n is input position n * inRate / outRate, with no delay, so a
// stream of N input frames gives ceil(N * outRate / inRate) output frames.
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

private:
    void produce(std::vector<float>& out, bool draining);

    int m_channels;
    std::int64_t m_inRate;
    std::int64_t m_outRate;
    int m_taps; // even
    int m_phases;
    std::vector<float> m_table; // (m_phases + 1) rows of m_taps
    std::vector<float> m_buf; // input frames from m_bufStart on
    std::int64_t m_bufStart; // input index of m_buf's first frame (negative: leading zeros)
    std::int64_t m_pos = 0; // input index at or before the next output frame
    std::int64_t m_frac = 0; // remainder of the position, in 1 / m_outRate frames
    std::int64_t m_totalIn = 0;
    std::vector<float> m_kernel;
};
