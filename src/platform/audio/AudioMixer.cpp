// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioMixer.h"

#include <algorithm>

std::optional<AudioClock::time_point> MixSource::firstOutput() const
{
    const AudioClock::rep t = m_firstOut.load(std::memory_order_acquire);
    if (t == 0)
        return std::nullopt;
    return AudioClock::time_point(AudioClock::duration(t));
}

void MixSource::noteOutput(AudioClock::time_point now)
{
    AudioClock::rep none = 0;
    m_firstOut.compare_exchange_strong(
        none, std::max<AudioClock::rep>(1, now.time_since_epoch().count()), std::memory_order_release);
}

// --- PcmSource ---

void PcmSource::rewind()
{
    MixSource::rewind();
    m_pos = 0;
}

int PcmSource::render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended)
{
    // Read complete() first: once it is true, readyFrames() is final.
    const bool complete = m_sound->complete();
    const std::size_t ready = m_sound->readyFrames();
    const std::size_t n = std::min<std::size_t>(std::size_t(frames), ready > m_pos ? ready - m_pos : 0);
    if (n > 0) {
        m_sound->mixInto(out, m_pos, n, gain);
        m_pos += n;
        noteOutput(now);
    }
    *ended = complete && m_pos >= ready;
    return *ended ? int(n) : frames;
}

// --- MidiSource ---

void MidiSource::rewind()
{
    MixSource::rewind();
    m_sequence->rewind();
    m_playedSeconds.store(0, std::memory_order_release);
}

int MidiSource::render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended)
{
    const int n = m_sequence->render(out, frames, gain, ended);
    if (n > 0)
        noteOutput(now);
    m_playedSeconds.store(double(m_sequence->renderedFrames()) / m_sequence->rate(), std::memory_order_release);
    return n;
}

bool MidiSource::renderTail(float* out, int frames, float gain)
{
    return m_sequence->renderTail(out, frames, gain);
}

// --- VoiceState ---

VoiceState::VoiceState(int inRate, int outRate, float volume)
    : inRate(inRate)
    , volume(volume)
    , m_resampler(1, inRate, outRate)
    , m_aheadFrames(std::size_t(kAheadSeconds) * std::size_t(outRate))
    , m_fadeFrames(std::size_t(fadeOutFrames(outRate)))
{
}

void VoiceState::push(const float* samples, std::size_t count)
{
    if (!samples || count == 0)
        return;
    std::lock_guard feed(m_feedLock);
    {
        std::lock_guard queue(m_queueLock);
        if (m_finished || m_stopped)
            return;
    }
    m_scratch.clear();
    m_resampler.process(samples, count, m_scratch);
    std::unique_lock queue(m_queueLock);
    m_played.wait(queue, [this] { return m_stopped || m_queue.size() - m_readAt <= m_aheadFrames; });
    if (m_finished || m_stopped)
        return;
    if (m_readAt > 0 && m_readAt * 2 >= m_queue.size()) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_readAt));
        m_readAt = 0;
    }
    m_queue.insert(m_queue.end(), m_scratch.begin(), m_scratch.end());
}

void VoiceState::finish()
{
    std::lock_guard feed(m_feedLock);
    {
        std::lock_guard queue(m_queueLock);
        if (m_finished || m_stopped)
            return;
    }
    m_scratch.clear();
    m_resampler.flush(m_scratch);
    std::lock_guard queue(m_queueLock);
    m_queue.insert(m_queue.end(), m_scratch.begin(), m_scratch.end());
    m_finished = true;
}

void VoiceState::stop()
{
    std::lock_guard queue(m_queueLock);
    if (m_stopped)
        return;
    m_stopped = true;
    // Once heard, the next few ms fade out; the rest is dropped.
    m_fadeLeft = firstOutput() ? std::min(m_fadeFrames, m_queue.size() - m_readAt) : 0;
    m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_readAt));
    m_queue.resize(m_fadeLeft);
    m_readAt = 0;
    m_played.notify_all();
}

bool VoiceState::active() const
{
    std::lock_guard queue(m_queueLock);
    if (m_stopped)
        return false;
    if (!m_finished || m_readAt < m_queue.size())
        return true;
    // Drained: wait for the mixer's word on when the last sample is heard.
    return !m_heardUntil || AudioClock::now() < *m_heardUntil;
}

void VoiceState::noteEnd(AudioClock::time_point endTime)
{
    std::lock_guard queue(m_queueLock);
    m_heardUntil = endTime;
}

int VoiceState::render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended)
{
    std::lock_guard queue(m_queueLock);
    const float g = gain * volume.load(std::memory_order_relaxed);
    if (m_stopped) {
        // The queue holds just the fade: its i-th frame of L at (L - i) / (L + 1).
        const std::size_t length = m_queue.size();
        const std::size_t n = std::min<std::size_t>(std::size_t(frames), length - m_readAt);
        for (std::size_t i = 0; i < n; ++i) {
            const float v = m_queue[m_readAt + i] * g * float(length - m_readAt - i) / float(length + 1);
            out[2 * i] += v;
            out[2 * i + 1] += v;
        }
        m_readAt += n;
        *ended = m_readAt >= length;
        return *ended ? int(n) : frames;
    }
    const std::size_t n = std::min<std::size_t>(std::size_t(frames), m_queue.size() - m_readAt);
    const float* src = m_queue.data() + m_readAt;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = src[i] * g;
        out[2 * i] += v;
        out[2 * i + 1] += v;
    }
    m_readAt += n;
    if (n > 0) {
        noteOutput(now);
        m_played.notify_all();
    }
    *ended = m_finished && m_readAt >= m_queue.size();
    return *ended ? int(n) : frames;
}

// --- AudioMixer ---

struct AudioMixer::Track {
    std::shared_ptr<MixSource> source;
    float gain = 1.0f;
    bool transient = false;
    bool playing = false;
    bool ended = false;
    bool tailing = false;
    bool heard = false; // mixed since the last start
    AudioClock::time_point endTime {};
};

AudioMixer::AudioMixer(int rate)
    : m_rate(rate)
{
}

AudioMixer::TrackPtr AudioMixer::add(std::shared_ptr<MixSource> source, bool transient, float gain)
{
    auto track = std::make_shared<Track>();
    track->source = std::move(source);
    track->gain = gain;
    track->transient = transient;
    track->playing = transient;
    std::lock_guard guard(m_lock);
    m_tracks.push_back(track);
    return track;
}

void AudioMixer::start(const TrackPtr& track)
{
    std::lock_guard guard(m_lock);
    if (std::find(m_tracks.begin(), m_tracks.end(), track) == m_tracks.end())
        return;
    fadeOutLocked(*track);
    track->source->rewind();
    track->playing = true;
    track->ended = false;
    track->heard = false;
}

void AudioMixer::stop(const TrackPtr& track)
{
    std::lock_guard guard(m_lock);
    fadeOutLocked(*track);
    track->playing = false;
}

void AudioMixer::remove(const TrackPtr& track)
{
    std::lock_guard guard(m_lock);
    if (std::find(m_tracks.begin(), m_tracks.end(), track) != m_tracks.end())
        fadeOutLocked(*track);
    track->playing = false;
    std::erase(m_tracks, track);
}

// Renders what the track would have played next, under a falling ramp, for
// the next buffers to mix: the cut itself is then a few ms long. Voices fade
// by themselves (VoiceState::stop).
void AudioMixer::fadeOutLocked(Track& track)
{
    if (!track.playing || !track.heard || track.transient || (track.ended && !track.tailing))
        return;
    const int n = fadeOutFrames(m_rate);
    FadeOut fade;
    fade.frames.assign(std::size_t(n) * 2, 0.0f);
    int rendered = 0;
    if (!track.ended) {
        bool ended = false;
        rendered = track.source->render(fade.frames.data(), n, track.gain, lastMix(), &ended);
        if (!ended)
            rendered = n;
    }
    if (rendered < n)
        track.source->renderTail(fade.frames.data() + std::size_t(rendered) * 2, n - rendered, track.gain);
    for (int i = 0; i < n; ++i) {
        const float f = float(n - i) / float(n + 1);
        fade.frames[std::size_t(i) * 2] *= f;
        fade.frames[std::size_t(i) * 2 + 1] *= f;
    }
    m_fades.push_back(std::move(fade));
}

bool AudioMixer::isStarted(const TrackPtr& track) const
{
    std::lock_guard guard(m_lock);
    return track->playing;
}

bool AudioMixer::isPlaying(const TrackPtr& track, AudioClock::time_point now) const
{
    std::lock_guard guard(m_lock);
    return track->playing && !(track->ended && now >= track->endTime);
}

std::size_t AudioMixer::trackCount() const
{
    std::lock_guard guard(m_lock);
    return m_tracks.size();
}

void AudioMixer::mix(float* out, int frames, AudioClock::time_point now, AudioClock::time_point heardAt)
{
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    std::lock_guard guard(m_lock);
    m_lastMix.store(now.time_since_epoch().count(), std::memory_order_relaxed);
    m_mixCount.fetch_add(1, std::memory_order_relaxed);
    bool anyGone = false;
    for (const TrackPtr& t : m_tracks) {
        if (!t->playing)
            continue;
        if (t->ended) {
            if (t->tailing)
                t->tailing = t->source->renderTail(out, frames, t->gain);
            continue;
        }
        bool ended = false;
        t->heard = true;
        const int n = t->source->render(out, frames, t->gain, now, &ended);
        if (ended) {
            t->ended = true;
            t->tailing = !t->transient;
            t->endTime = heardAt
                + std::chrono::duration_cast<AudioClock::duration>(
                    std::chrono::duration<double>(double(n) / m_rate));
            t->source->noteEnd(t->endTime);
            anyGone = anyGone || t->transient;
        }
    }
    if (anyGone)
        std::erase_if(m_tracks, [](const TrackPtr& t) { return t->transient && t->ended; });
    for (FadeOut& fade : m_fades) {
        const std::size_t n = std::min(std::size_t(frames), fade.frames.size() / 2 - fade.at);
        const float* src = fade.frames.data() + fade.at * 2;
        for (std::size_t i = 0; i < n * 2; ++i)
            out[i] += src[i];
        fade.at += n;
    }
    std::erase_if(m_fades, [](const FadeOut& fade) { return fade.at * 2 >= fade.frames.size(); });
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::idle() const
{
    std::lock_guard guard(m_lock);
    // A voice counts until it has ended, even while starved, so that what is
    // pushed next plays at once.
    return m_fades.empty() && std::none_of(m_tracks.begin(), m_tracks.end(),
        [](const TrackPtr& t) { return t->transient || (t->playing && (!t->ended || t->tailing)); });
}

AudioClock::time_point AudioMixer::lastMix() const
{
    return AudioClock::time_point(AudioClock::duration(m_lastMix.load(std::memory_order_relaxed)));
}
