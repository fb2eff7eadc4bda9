// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/OfflineMixer.h"


#include <algorithm>
#include <chrono>

namespace {
// Frames one mix covers at most (21 ms at 48 kHz), for the mixer's scratch buffers.
constexpr std::size_t kMixFrames = 1024;

// Folded case is the key of every entry in m_sounds, so lookups, inserts and erases must all pass
// through here or a sound could not be found again.
QString nameKey(const QString& name)
{
    return name.toCaseFolded();
}
} // namespace

OfflineMixer::OfflineMixer(int rate)
    : m_rate(rate)
    , m_mixer(rate)
{
}

OfflineMixer::~OfflineMixer()
{
    closeAll();
}

// The mixer's clock runs on the frames pulled: frame n is n / rate seconds
// after the clock's epoch, whatever the time of day.
AudioClock::time_point OfflineMixer::timeOf(std::uint64_t frame) const
{
    // Worked out from the absolute frame rather than by adding up steps, so rounding to the
    // clock's tick does not build up: at 48000, frame 72000 is 1.5 s after the epoch.
    return AudioClock::time_point(std::chrono::duration_cast<AudioClock::duration>(
        std::chrono::duration<double>(double(frame) / m_rate)));
}

OfflineMixer::Sound* OfflineMixer::find(const QString& name)
{
    const auto it = m_sounds.find(nameKey(name));
    return it == m_sounds.end() ? nullptr : &it->second;
}

const OfflineMixer::Sound* OfflineMixer::find(const QString& name) const
{
    const auto it = m_sounds.find(nameKey(name));
    return it == m_sounds.end() ? nullptr : &it->second;
}

OfflineMixer::Result OfflineMixer::open(const QString& name, const QString& path, Kind kind)
{
    // Checked before decoding: a name already open keeps its sound, and the new file is not
    // touched.
    if (find(name))
        return Result::NameInUse;
    DecodeError error = DecodeError::None;
    // MIDI on a synthesizer of its own: the same sound from the same call.
    MixSound opened = openMixSound(path, kind, m_rate, m_decoded, MidiSequence::Synth::Fresh, &error);
    // Only a missing file keeps its own result; every other failure to get a source is reported as
    // BadFile.
    if (!opened.source)
        return error == DecodeError::FileNotFound ? Result::FileNotFound : Result::BadFile;
    // The mix must not run ahead of the decoding: it would play silence.
    if (opened.pcm)
        opened.pcm->waitComplete();
    Sound sound;
    sound.track = m_mixer.add(opened.source, false);
    sound.pcm = std::move(opened.pcm);
    sound.midi = std::move(opened.midi);
    m_sounds.emplace(nameKey(name), std::move(sound));
    return Result::Ok;
}

OfflineMixer::Result OfflineMixer::play(const QString& name)
{
    Sound* sound = find(name);
    if (!sound)
        return Result::NoSuchSound;
    m_mixer.start(sound->track);
    return Result::Ok;
}

OfflineMixer::Result OfflineMixer::stop(const QString& name)
{
    Sound* sound = find(name);
    if (!sound)
        return Result::NoSuchSound;
    m_mixer.stop(sound->track);
    return Result::Ok;
}

OfflineMixer::Result OfflineMixer::close(const QString& name)
{
    const auto it = m_sounds.find(nameKey(name));
    if (it == m_sounds.end())
        return Result::NoSuchSound;
    // The track leaves the mixer first, because erasing the entry destroys the handle that names
    // it.
    m_mixer.remove(it->second.track);
    m_sounds.erase(it);
    return Result::Ok;
}

void OfflineMixer::closeAll()
{
    for (auto& [key, sound] : m_sounds)
        m_mixer.remove(sound.track);
    m_sounds.clear();
}

bool OfflineMixer::isOpen(const QString& name) const
{
    return find(name) != nullptr;
}

bool OfflineMixer::hasEnded(const QString& name) const
{
    return !isPlaying(name);
}

bool OfflineMixer::silent() const
{
    return m_mixer.idle();
}

bool OfflineMixer::isPlaying(const QString& name) const
{
    const Sound* sound = find(name);
    // Asked at the time of the next frame to be pulled, on the same frame-based clock pull() gives
    // the mixer.
    return sound && m_mixer.isPlaying(sound->track, timeOf(m_position));
}

std::optional<double> OfflineMixer::lengthMs(const QString& name) const
{
    const Sound* sound = find(name);
    if (!sound)
        return std::nullopt;
    if (sound->midi)
        return 1000.0 * sound->midi->lengthSeconds();
    // open() waited for the decoding, so the frames ready are the whole sound: 72000 frames at
    // 48000 give 1500 ms.
    return 1000.0 * double(sound->pcm->readyFrames()) / sound->pcm->rate();
}

std::shared_ptr<AudioVoice> OfflineMixer::openVoice(int sampleRate, float volume)
{
    // The mixer and the returned voice share this one state. A rate outside 1000 to 384000 is
    // moved to the nearer limit, and a negative volume becomes 0.
    auto state = std::make_shared<VoiceState>(
        std::clamp(sampleRate, 1000, 384000), m_rate, std::max(0.0f, volume), false);
    m_mixer.add(state, true);
    return std::make_shared<AudioVoice>(state);
}

void OfflineMixer::pull(float* out, std::size_t frames)
{
    while (frames > 0) {
        const std::size_t n = std::min(frames, kMixFrames);
        // Both times are the same, as no device queue lies between mixing and hearing. The
        // position moves on after each block, so 2500 frames go as 1024, 1024 and 452, each with
        // its own time.
        const AudioClock::time_point now = timeOf(m_position);
        m_mixer.mix(out, int(n), now, now);
        m_position += n;
        out += n * 2;
        frames -= n;
    }
}

void OfflineMixer::pullTo(std::uint64_t end, std::vector<float>& out)
{
    // The positions are unsigned: without this check an earlier end would wrap round to a huge
    // frame count.
    if (end <= m_position)
        return;
    const std::size_t frames = std::size_t(end - m_position);
    // Kept as an index, since the resize may move the buffer. With 2000 floats in out, going from
    // frame 1000 to 1500 writes from index 2000 and leaves 3000.
    const std::size_t at = out.size();
    out.resize(at + frames * 2);
    pull(out.data() + at, frames);
}
