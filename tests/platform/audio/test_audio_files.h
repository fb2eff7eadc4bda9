// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tiny sounds written on the spot for the sound tests and benchmarks.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace TestAudio {

// Plays the sound and returns once it has ended (at most after deadline),
// as a waited play of the sound player does.
template <typename Engine, typename Name>
auto playToEnd(Engine& engine, const Name& name, std::chrono::seconds deadline = std::chrono::seconds(20))
{
    const auto result = engine.play(name);
    const auto until = std::chrono::steady_clock::now() + deadline;
    while (!engine.hasEnded(name) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return result;
}

enum class Format { Wav16, Wav8, WavFloat, Mp3 };

// A sine tone of ms milliseconds; false when it cannot be written.
inline bool writeTone(const QString& path, Format format, int rate, int channels, int ms, double hz = 880.0,
    double amplitude = 0.5)
{
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    switch (format) {
    case Format::Wav16:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        break;
    case Format::Wav8:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        break;
    case Format::WavFloat:
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        break;
    case Format::Mp3:
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        break;
    }
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    const sf_count_t frames = sf_count_t(rate) * ms / 1000;
    std::vector<float> data(std::size_t(frames) * channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            data[std::size_t(i) * channels + c]
                = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    const bool ok = sf_writef_float(f, data.data(), frames) == frames;
    sf_close(f);
    return ok;
}

// A type-0 standard MIDI file: one piano note of about noteMs (480 ticks a
// quarter note at 120 beats a minute: 1.04 ms a tick).
inline QByteArray midiNote(int noteMs, int note = 72)
{
    const int ticks = int(std::lround(noteMs / (500.0 / 480.0)));
    QByteArray track;
    auto varLen = [&track](int v) {
        QByteArray bytes;
        bytes.prepend(char(v & 0x7F));
        while ((v >>= 7) > 0)
            bytes.prepend(char((v & 0x7F) | 0x80));
        track += bytes;
    };
    track += QByteArray::fromHex("00C000"); // program 0
    track += QByteArray::fromHex("0090") + char(note) + char(100);
    varLen(ticks);
    track += QByteArray::fromHex("80") + char(note) + char(0);
    track += QByteArray::fromHex("00FF2F00");
    QByteArray file = QByteArray::fromHex("4D546864000000060000000101E0") + "MTrk";
    const quint32 n = quint32(track.size());
    file += char(n >> 24);
    file += char(n >> 16);
    file += char(n >> 8);
    file += char(n);
    return file + track;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace TestAudio
