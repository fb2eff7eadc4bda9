/*
 * Converts the sample rate of a stream held in chunks. The constructor tabulates the filter;
 * process() appends input to a buffer and produce() emits each frame whose filter span is fully
 * buffered, then drops input no longer needed. flush() must come last, as it pads the buffer with
 * zeros to release the tail. With equal rates, samples are copied straight through.
 */
#include "platform/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kHalfTaps = 16; // at the lower rate
constexpr int kPhases = 256;
constexpr double kKaiserBeta = 8.0; // about 80 dB stop band
constexpr double kPassBand = 0.94; // fraction of the lower Nyquist frequency kept

// Sums the power series of the modified Bessel function, deriving each term from the one before,
// until a term no longer matters.
double besselI0(double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < 1e-12 * sum)
            break;
    }
    return sum;
}
} // namespace

Resampler::Resampler(int channels, int inRate, int outRate)
    : m_channels(std::max(1, channels))
    , m_inRate(std::max(1, inRate))
    , m_outRate(std::max(1, outRate))
{
    // Downsampling widens the filter in input samples so that the cut-off
    // follows the output's Nyquist frequency.
    const double ratio = std::min(1.0, double(m_outRate) / double(m_inRate));
    const double cutoff = kPassBand * ratio;
    // From 48000 to 24000 the ratio is 0.5, giving 64 taps; upsampling keeps 32. Doubling the
    // rounded half keeps the count even.
    m_taps = 2 * int(std::ceil(kHalfTaps / ratio));
    m_phases = kPhases;
    // The extra row lets the last phase interpolate towards a row after it.
    m_table.assign(std::size_t(m_phases + 1) * m_taps, 0.0f);
    const double half = m_taps / 2.0;
    const double i0Beta = besselI0(kKaiserBeta);
    for (int p = 0; p <= m_phases; ++p) {
        const double f = double(p) / m_phases;
        float* row = &m_table[std::size_t(p) * m_taps];
        double sum = 0;
        for (int j = 0; j < m_taps; ++j) {
            // Tap j reads input index floor(pos) - half + 1 + j.
            const double d = (j - half + 1) - f;
            const double x = cutoff * d * std::numbers::pi;
            const double sinc = d == 0 ? 1.0 : std::sin(x) / x;
            const double w = d / half;
            // Outside the window the weight is 0, which also keeps the square root's argument from
            // going negative.
            const double window = std::abs(w) >= 1 ? 0.0 : besselI0(kKaiserBeta * std::sqrt(1 - w * w)) / i0Beta;
            row[j] = float(sinc * window);
            sum += row[j];
        }
        for (int j = 0; j < m_taps; ++j)
            row[j] = float(row[j] / sum); // unity gain at DC for every phase
    }
    m_kernel.resize(std::size_t(m_taps));
    // The first output frame sits at input 0 and reads taps before it, so the buffer starts with
    // that many zero frames.
    m_bufStart = -(m_taps / 2 - 1);
    m_buf.assign(std::size_t(m_taps / 2 - 1) * m_channels, 0.0f);
}

// Rounds up in integers: 100 frames from 44100 to 48000 give 109.
std::size_t Resampler::outputFrames(std::size_t inFrames, int inRate, int outRate)
{
    if (inRate <= 0 || outRate <= 0)
        return 0;
    return std::size_t((std::int64_t(inFrames) * outRate + inRate - 1) / inRate);
}

void Resampler::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    if (passthrough()) {
        out.insert(out.end(), in, in + frames * m_channels);
        m_totalIn += std::int64_t(frames);
        return;
    }
    m_buf.insert(m_buf.end(), in, in + frames * m_channels);
    m_totalIn += std::int64_t(frames);
    produce(out, false);
}

void Resampler::flush(std::vector<float>& out)
{
    if (passthrough())
        return;
    // Enough zeros for the last real input position to have its whole right half.
    m_buf.insert(m_buf.end(), std::size_t(m_taps / 2 + 1) * m_channels, 0.0f);
    produce(out, true);
}

void Resampler::produce(std::vector<float>& out, bool draining)
{
    const int half = m_taps / 2;
    const std::int64_t bufFrames = std::int64_t(m_buf.size()) / m_channels;
    for (;;) {
        // The padding only feeds the filter; output positions past the real input would lengthen
        // the sound.
        if (draining && m_pos >= m_totalIn)
            break;
        // The last tap reads m_pos + half.
        if (m_pos + half >= m_bufStart + bufFrames)
            break;
        // From 44100 to 48000, the second frame has m_frac 44100 and phase 235.2: row 235 blended
        // 0.2 of the way to row 236.
        const double phase = double(m_frac) * m_phases / double(m_outRate);
        const int p = std::min(int(phase), m_phases - 1);
        const float a = float(phase - p);
        const float* r0 = &m_table[std::size_t(p) * m_taps];
        const float* r1 = r0 + m_taps;
        for (int j = 0; j < m_taps; ++j)
            m_kernel[j] = r0[j] + a * (r1[j] - r0[j]);
        const float* src = &m_buf[std::size_t(m_pos - half + 1 - m_bufStart) * m_channels];
        for (int c = 0; c < m_channels; ++c) {
            float acc = 0;
            for (int j = 0; j < m_taps; ++j)
                acc += m_kernel[j] * src[std::size_t(j) * m_channels + c];
            out.push_back(acc);
        }
        // Position is kept as a whole part and an integer remainder, so long streams do not drift.
        m_frac += m_inRate;
        m_pos += m_frac / m_outRate;
        m_frac %= m_outRate;
    }
    // Drop the input that no later output frame reads.
    const std::int64_t keepFrom = m_pos - half + 1;
    if (keepFrom > m_bufStart) {
        // When downsampling, the next position can lie beyond the buffered input, so no more than
        // the buffer is dropped.
        const std::int64_t drop = std::min(keepFrom - m_bufStart, bufFrames);
        m_buf.erase(m_buf.begin(), m_buf.begin() + drop * m_channels);
        m_bufStart += drop;
    }
}
