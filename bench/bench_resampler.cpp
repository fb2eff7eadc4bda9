// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sample-rate converter at the rates the program meets: a decoded file
// (stereo, 44.1 <-> 48 kHz, 4096-frame reads) and a speech voice (mono,
// 22.05 -> 48 kHz, 20 ms pushes).
//   BM_Quality  thdn_lo_db, thdn_hi_db  noise and distortion of a 1 kHz and a
//                                       high tone, relative to the tone
//               passband_db             gain at 90 % of the lower Nyquist frequency
//               alias_db                a sweep between the two Nyquist
//                                       frequencies (downsampling only), relative
//                                       to the sweep
//               skew_frames             where an impulse comes out against where
//                                       it should, in output frames
//               latency_ms              fed one frame at a time, from pushing an
//                                       impulse to its output being available
//               first_push_pct          share of a 20 ms push's frames that come
//                                       out at once, at the start of a stream
//               length_diff             output frames of a 1 s stream minus
//                                       ceil(in * outRate / inRate)
//  BM_Convert   ns_per_frame            per output frame (CPU), streaming
//  BM_Create    a converter for a new sound
#include "platform/audio/Resampler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
struct Pair {
    const char* name;
    int in, out, channels;
    double highHz;
    std::size_t block;
};

const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> p = {
        { "44100_48000", 44100, 48000, 2, 15000, 4096 },
        { "48000_44100", 48000, 44100, 2, 15000, 4096 },
        { "22050_48000", 22050, 48000, 1, 8000, 441 },
    };
    return p;
}

std::vector<float> convert(const Pair& p, const std::vector<float>& mono, std::size_t block)
{
    std::vector<float> in(mono.size() * p.channels);
    for (std::size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < p.channels; ++c)
            in[i * p.channels + c] = mono[i];
    Resampler r(p.channels, p.in, p.out);
    std::vector<float> out;
    for (std::size_t at = 0; at < mono.size(); at += block)
        r.process(in.data() + at * p.channels, std::min(block, mono.size() - at), out);
    r.flush(out);
    std::vector<float> first(out.size() / p.channels);
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = out[i * p.channels];
    return first;
}

std::vector<float> tone(double hz, int rate, std::size_t frames)
{
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i)
        s[i] = float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return s;
}

struct Fit {
    double amplitude;
    double residualRms;
};

// Least-squares fit of a sine, a cosine and a constant at hz over the middle
// of the signal: what is left over is noise, distortion, images and aliases.
Fit fitTone(const std::vector<float>& s, double hz, int rate)
{
    const std::size_t from = s.size() / 5, to = s.size() * 4 / 5;
    double m[3][3] = {}, v[3] = {};
    auto basis = [&](std::size_t i, double b[3]) {
        const double w = 2 * std::numbers::pi * hz * double(i) / rate;
        b[0] = std::sin(w);
        b[1] = std::cos(w);
        b[2] = 1;
    };
    for (std::size_t i = from; i < to; ++i) {
        double b[3];
        basis(i, b);
        for (int r = 0; r < 3; ++r) {
            v[r] += b[r] * s[i];
            for (int c = 0; c < 3; ++c)
                m[r][c] += b[r] * b[c];
        }
    }
    // Gaussian elimination of the 3x3 normal equations.
    for (int r = 0; r < 3; ++r) {
        for (int q = r + 1; q < 3; ++q) {
            const double f = m[q][r] / m[r][r];
            for (int c = 0; c < 3; ++c)
                m[q][c] -= f * m[r][c];
            v[q] -= f * v[r];
        }
    }
    double x[3];
    for (int r = 2; r >= 0; --r) {
        double acc = v[r];
        for (int c = r + 1; c < 3; ++c)
            acc -= m[r][c] * x[c];
        x[r] = acc / m[r][r];
    }
    double err = 0;
    for (std::size_t i = from; i < to; ++i) {
        double b[3];
        basis(i, b);
        const double e = s[i] - (x[0] * b[0] + x[1] * b[1] + x[2] * b[2]);
        err += e * e;
    }
    return { std::hypot(x[0], x[1]), std::sqrt(err / double(to - from)) };
}

double db(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

double thdn(const Pair& p, double hz)
{
    const auto out = convert(p, tone(hz, p.in, std::size_t(p.in)), p.block);
    const Fit f = fitTone(out, hz, p.out);
    return db(f.residualRms / (f.amplitude / std::numbers::sqrt2));
}

double rms(const std::vector<float>& s, std::size_t from, std::size_t to)
{
    double acc = 0;
    for (std::size_t i = from; i < to; ++i)
        acc += double(s[i]) * s[i];
    return std::sqrt(acc / double(std::max<std::size_t>(1, to - from)));
}

void BM_Quality(benchmark::State& state, const Pair& p)
{
    for (auto _ : state) {
        state.counters["thdn_lo_db"] = thdn(p, 1000);
        state.counters["thdn_hi_db"] = thdn(p, p.highHz);
        const double edge = 0.9 * std::min(p.in, p.out) / 2.0;
        state.counters["passband_db"]
            = db(fitTone(convert(p, tone(edge, p.in, std::size_t(p.in)), p.block), edge, p.out).amplitude
                / 0.5);
        if (p.out < p.in) {
            // A linear sweep over the band that must not come through.
            const double f0 = p.out / 2.0 * 1.01, f1 = p.in / 2.0 * 0.99;
            std::vector<float> sweep(std::size_t(p.in));
            for (std::size_t i = 0; i < sweep.size(); ++i) {
                const double t = double(i) / p.in;
                sweep[i] = float(0.5 * std::sin(2 * std::numbers::pi * (f0 * t + (f1 - f0) * t * t / 2)));
            }
            const auto out = convert(p, sweep, p.block);
            state.counters["alias_db"]
                = db(rms(out, out.size() / 10, out.size() * 9 / 10) / rms(sweep, 0, sweep.size()));
        }

        // An impulse well into the stream, fed a frame at a time.
        const std::size_t at = 2000, frames = 8000;
        std::vector<float> pulse(frames * p.channels);
        for (int c = 0; c < p.channels; ++c)
            pulse[at * p.channels + c] = 1;
        const double ideal = double(at) * p.out / p.in;
        std::vector<float> mono(frames);
        mono[at] = 1;
        const auto whole = convert(p, mono, frames);
        const auto peakAt = std::size_t(
            std::max_element(whole.begin(), whole.end(), [](float x, float y) { return std::abs(x) < std::abs(y); })
            - whole.begin());
        state.counters["skew_frames"] = double(peakAt) - ideal;
        // Fed a frame at a time: how much more input the peak needs to come out.
        Resampler again(p.channels, p.in, p.out);
        std::vector<float> o2;
        std::size_t pushed = 0;
        while (pushed < frames && o2.size() / p.channels <= peakAt)
            again.process(pulse.data() + pushed++ * p.channels, 1, o2);
        state.counters["latency_ms"] = 1000.0 * (double(pushed) - double(at) - 1) / p.in;

        // The start of a stream in 20 ms pushes.
        const std::size_t push = std::size_t(p.in / 50);
        Resampler fresh(p.channels, p.in, p.out);
        std::vector<float> o3;
        const auto t = tone(1000, p.in, push);
        std::vector<float> block(push * p.channels);
        for (std::size_t i = 0; i < push; ++i)
            for (int c = 0; c < p.channels; ++c)
                block[i * p.channels + c] = t[i];
        fresh.process(block.data(), push, o3);
        state.counters["first_push_pct"] = 100.0 * double(o3.size() / p.channels) / (double(push) * p.out / p.in);

        const auto second = convert(p, tone(1000, p.in, std::size_t(p.in)), p.block);
        state.counters["length_diff"]
            = double(second.size()) - double(Resampler::outputFrames(std::size_t(p.in), p.in, p.out));
    }
}

void BM_Convert(benchmark::State& state, const Pair& p)
{
    Resampler conv(p.channels, p.in, p.out);
    const auto t = tone(1000, p.in, p.block);
    std::vector<float> block(p.block * p.channels);
    for (std::size_t i = 0; i < p.block; ++i)
        for (int c = 0; c < p.channels; ++c)
            block[i * p.channels + c] = t[i];
    std::vector<float> out;
    std::size_t made = 0;
    for (auto _ : state) {
        out.clear();
        conv.process(block.data(), p.block, out);
        made += out.size() / p.channels;
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ns_per_frame"]
        = benchmark::Counter(double(made) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Create(benchmark::State& state, const Pair& p)
{
    for (auto _ : state) {
        Resampler conv(p.channels, p.in, p.out);
        std::vector<float> out;
        const float zero[2] = {};
        conv.process(zero, 1, out);
        benchmark::DoNotOptimize(out.data());
    }
}

const bool registered = [] {
    for (const Pair& p : pairs()) {
        benchmark::RegisterBenchmark(
            (std::string("BM_Quality/") + p.name).c_str(), [&p](benchmark::State& s) { BM_Quality(s, p); })
            ->Iterations(1);
        benchmark::RegisterBenchmark(
            (std::string("BM_Convert/") + p.name).c_str(), [&p](benchmark::State& s) { BM_Convert(s, p); });
        benchmark::RegisterBenchmark(
            (std::string("BM_Create/") + p.name).c_str(), [&p](benchmark::State& s) { BM_Create(s, p); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();
} // namespace
