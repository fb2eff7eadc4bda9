// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/Resampler.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <tuple>

namespace {
constexpr int kHalfTaps = 16; // at the lower rate
constexpr int kMaxExactPhases = 2048;
constexpr int kInterpolatedPhases = 256;
constexpr double kKaiserBeta = 8.0; // about 80 dB stop band
constexpr double kPassBand = 0.94; // fraction of the lower Nyquist frequency kept
constexpr int kLanes = 8; // partial sums, so that the compiler can use vector registers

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

struct Resampler::Table {
    int taps = 0; // a multiple of kLanes
    int width = 0; // floats a row: taps, or twice that with every tap doubled for stereo
    bool exact = false;
    std::int64_t phaseStep = 1; // exact: m_frac / phaseStep is the row
    int phases = 0;
    std::vector<float> rows;
};

namespace {
std::shared_ptr<const Resampler::Table> makeTable(std::int64_t inRate, std::int64_t outRate, bool stereo)
{
    auto t = std::make_shared<Resampler::Table>();
    // Downsampling widens the filter in input samples so that the cut-off
    // follows the output's Nyquist frequency.
    const double ratio = std::min(1.0, double(outRate) / double(inRate));
    const double cutoff = kPassBand * ratio;
    t->taps = int(std::ceil(2.0 * std::ceil(kHalfTaps / ratio) / kLanes)) * kLanes;
    const std::int64_t g = std::gcd(inRate, outRate);
    t->exact = outRate / g <= kMaxExactPhases;
    t->phaseStep = t->exact ? g : 1;
    t->phases = t->exact ? int(outRate / g) : kInterpolatedPhases + 1;
    const int dup = stereo ? 2 : 1;
    t->width = t->taps * dup;
    t->rows.assign(std::size_t(t->phases) * t->width, 0.0f);
    const double half = t->taps / 2.0;
    const double i0Beta = besselI0(kKaiserBeta);
    std::vector<double> k(std::size_t(t->taps));
    for (int p = 0; p < t->phases; ++p) {
        const double f = t->exact ? double(p) * double(g) / double(outRate) : double(p) / kInterpolatedPhases;
        double sum = 0;
        for (int j = 0; j < t->taps; ++j) {
            // Tap j reads input index floor(pos) - half + 1 + j.
            const double d = (j - half + 1) - f;
            const double x = cutoff * d * std::numbers::pi;
            const double sinc = d == 0 ? 1.0 : std::sin(x) / x;
            const double w = d / half;
            const double window
                = std::abs(w) >= 1 ? 0.0 : besselI0(kKaiserBeta * std::sqrt(1 - w * w)) / i0Beta;
            k[j] = sinc * window;
            sum += k[j];
        }
        float* row = &t->rows[std::size_t(p) * t->width];
        for (int j = 0; j < t->taps; ++j)
            for (int c = 0; c < dup; ++c)
                row[j * dup + c] = float(k[j] / sum); // unity gain at DC for every phase
    }
    return t;
}

// Tables are shared: every voice and every sound at the same rates uses one.
std::shared_ptr<const Resampler::Table> tableFor(std::int64_t inRate, std::int64_t outRate, bool stereo)
{
    static std::mutex lock;
    static std::map<std::tuple<std::int64_t, std::int64_t, bool>, std::shared_ptr<const Resampler::Table>>
        tables;
    std::lock_guard guard(lock);
    auto& t = tables[{ inRate, outRate, stereo }];
    if (!t)
        t = makeTable(inRate, outRate, stereo);
    return t;
}
} // namespace

Resampler::Resampler(int channels, int inRate, int outRate)
    : m_channels(std::max(1, channels))
    , m_inRate(std::max(1, inRate))
    , m_outRate(std::max(1, outRate))
{
    if (passthrough())
        return;
    m_table = tableFor(m_inRate, m_outRate, m_channels == 2);
    m_kernel.resize(std::size_t(m_table->width));
    const int half = m_table->taps / 2;
    m_bufStart = -(half - 1);
    m_buf.assign(std::size_t(half - 1) * m_channels, 0.0f);
}

std::size_t Resampler::outputFrames(std::size_t inFrames, int inRate, int outRate)
{
    if (inRate <= 0 || outRate <= 0)
        return 0;
    return std::size_t((std::int64_t(inFrames) * outRate + inRate - 1) / inRate);
}

void Resampler::process(const float* in, std::size_t frames, std::vector<float>& out)
{
    m_totalIn += std::int64_t(frames);
    if (passthrough()) {
        out.insert(out.end(), in, in + frames * m_channels);
        return;
    }
    m_buf.insert(m_buf.end(), in, in + frames * m_channels);
    produce(out, false);
}

void Resampler::flush(std::vector<float>& out)
{
    if (passthrough())
        return;
    m_buf.insert(m_buf.end(), std::size_t(m_table->taps / 2 + 1) * m_channels, 0.0f);
    produce(out, true);
}

const float* Resampler::kernelFor()
{
    const Table& t = *m_table;
    if (t.exact)
        return &t.rows[std::size_t(m_frac / t.phaseStep) * t.width];
    const double phase = double(m_frac) * kInterpolatedPhases / double(m_outRate);
    const int p = std::min(int(phase), kInterpolatedPhases - 1);
    const float a = float(phase - p);
    const float* r0 = &t.rows[std::size_t(p) * t.width];
    const float* r1 = r0 + t.width;
    for (int j = 0; j < t.width; ++j)
        m_kernel[j] = r0[j] + a * (r1[j] - r0[j]);
    return m_kernel.data();
}

void Resampler::produce(std::vector<float>& out, bool draining)
{
    const Table& t = *m_table;
    const int half = t.taps / 2;
    const std::int64_t bufFrames = std::int64_t(m_buf.size()) / m_channels;
    for (;;) {
        if (draining && m_pos >= m_totalIn)
            break;
        // The last tap reads m_pos + half.
        if (m_pos + half >= m_bufStart + bufFrames)
            break;
        const float* k = kernelFor();
        const float* src = &m_buf[std::size_t(m_pos - half + 1 - m_bufStart) * m_channels];
        if (m_channels <= 2) {
            // Mono, or stereo against the doubled kernel: one contiguous run.
            float acc[kLanes] = {};
            for (int j = 0; j < t.width; j += kLanes)
                for (int u = 0; u < kLanes; ++u)
                    acc[u] += k[j + u] * src[j + u];
            if (m_channels == 2) {
                out.push_back((acc[0] + acc[2]) + (acc[4] + acc[6]));
                out.push_back((acc[1] + acc[3]) + (acc[5] + acc[7]));
            } else {
                out.push_back(
                    ((acc[0] + acc[1]) + (acc[2] + acc[3])) + ((acc[4] + acc[5]) + (acc[6] + acc[7])));
            }
        } else {
            for (int c = 0; c < m_channels; ++c) {
                float acc = 0;
                for (int j = 0; j < t.taps; ++j)
                    acc += k[j] * src[std::size_t(j) * m_channels + c];
                out.push_back(acc);
            }
        }
        m_frac += m_inRate;
        m_pos += m_frac / m_outRate;
        m_frac %= m_outRate;
    }
    // Drop the input that no later output frame reads.
    const std::int64_t keepFrom = m_pos - half + 1;
    if (keepFrom > m_bufStart) {
        const std::int64_t drop = std::min(keepFrom - m_bufStart, bufFrames);
        m_buf.erase(m_buf.begin(), m_buf.begin() + drop * m_channels);
        m_bufStart += drop;
    }
}
