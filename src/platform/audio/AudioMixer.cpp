// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioMixer.h"

#include "platform/audio/SoundFileCache.h"

#include <algorithm>

// Makes sound files and streamed voices playable and sums them into one stereo float output.
// Sources add their frames into a buffer, and the mixer holds each one's playing state in a track
// under m_lock; a voice has locks of its own, so samples can be pushed while the mixer runs. With
// kept frames, a track's share is stored apart from the sum, so that a start, stop, removal or
// late voice samples can change frames already mixed, which the output then fetches with
// takeRewrite(). Without them the same calls act from the next mix() on.
MixSound openMixSound(const QString& path, AudioEngine::Kind kind, int rate, SoundFileCache& decoded,
    MidiSequence::Synth synth, DecodeError* error)
{
    MixSound sound;
    if (kind == AudioEngine::Kind::Midi) {
        if (auto sequence = MidiSequence::open(path, rate, error, synth)) {
            sound.midi = std::make_shared<MidiSource>(std::move(sequence));
            sound.source = sound.midi;
        }
    } else if ((sound.pcm = decoded.decode(path, rate, error))) {
        sound.source = std::make_shared<PcmSource>(sound.pcm);
    }
    return sound;
}

std::optional<AudioClock::time_point> MixSource::firstOutput() const
{
    // Zero stands for "nothing sent out yet", so one atomic holds both the time and whether there
    // is one, and it can be read without the mixer's lock.
    const AudioClock::rep t = m_firstOut.load(std::memory_order_acquire);
    if (t == 0)
        return std::nullopt;
    return AudioClock::time_point(AudioClock::duration(t));
}

// Keeps only the first time since clearOutput(): the exchange succeeds while the value is still 0,
// so sources may call this for every buffer. The time is raised to at least 1 so that it can't be
// taken for the empty value.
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

// Frames not decoded yet are left silent and don't end the sound. With m_pos 900, 1000 frames
// ready and 256 asked for, 100 are mixed; the return value is 100 with *ended set if decoding is
// complete, otherwise 256.
int PcmSource::render(float* out, int frames, float gain, AudioClock::time_point now, bool* ended)
{
    // Read complete() first: once it is true, readyFrames() is final.
    const bool complete = m_sound->complete();
    const std::size_t ready = m_sound->readyFrames();
    // The comparison guards the unsigned subtraction, which would wrap if m_pos were past the
    // ready frames.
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
    // Published as an atomic, so that playedSeconds() needs neither the mixer's lock nor the
    // sequence that is rendering.
    m_playedSeconds.store(double(m_sequence->renderedFrames()) / m_sequence->rate(), std::memory_order_release);
    return n;
}

bool MidiSource::renderTail(float* out, int frames, float gain)
{
    return m_sequence->renderTail(out, frames, gain);
}

// --- VoiceState ---

VoiceState::VoiceState(int inRate, int outRate, float volume, bool bounded)
    : inRate(inRate)
    , volume(volume)
    , m_resampler(1, inRate, outRate)
    , m_aheadFrames(bounded ? std::size_t(kAheadSeconds) * std::size_t(outRate) : SIZE_MAX)
    , m_fadeFrames(std::size_t(fadeOutFrames(outRate)))
{
}

// m_feedLock is held throughout, even while waiting, so that pushes keep their order and finish()
// comes after a push under way. m_queueLock is taken only briefly and let go by the wait, so the
// mixer can go on draining and stop() can break in.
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
    // The limit is checked before the samples are added, so one push may take the queue past it by
    // its own length. At 48 kHz a bounded voice waits while more than 144000 frames are unread.
    m_played.wait(queue, [this] { return m_stopped || m_queue.size() - m_readAt <= m_aheadFrames; });
    // Asked again because stop() may have come during the resampling or the wait; the queue then
    // holds just the fade and must not grow.
    if (m_finished || m_stopped)
        return;
    // Played samples are dropped only once they make up at least half of the queue, so that the
    // unread rest isn't moved on every push.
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
    // Brings out what the resampler still holds back; without it the end of the voice would be
    // missing.
    m_resampler.flush(m_scratch);
    std::lock_guard queue(m_queueLock);
    m_queue.insert(m_queue.end(), m_scratch.begin(), m_scratch.end());
    m_finished = true;
}

// Doesn't take m_feedLock: a push() waiting for room holds it, and this call is what has to wake
// it.
void VoiceState::stop()
{
    std::lock_guard queue(m_queueLock);
    if (m_stopped)
        return;
    m_stopped = true;
    // Once heard, the next few ms fade out; the rest is dropped.
    m_fadeLeft = firstOutput() ? std::min(m_fadeFrames, m_queue.size() - m_readAt) : 0;
    m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_readAt));
    // The queue is cut to exactly the fade, since render() takes the ramp's length from the
    // queue's size.
    m_queue.resize(m_fadeLeft);
    m_readAt = 0;
    m_played.notify_all();
}

// A stopped voice is inactive at once, though its fade may still be playing. A finished one stays
// active after its queue is empty, until the time given to noteEnd() has passed, because mixed
// samples are heard later.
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

// renderLocked() calls this after render() has returned and let go of m_queueLock, which can't be
// taken twice by one thread.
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
        m_dryAfter.reset();
        // The queue holds just the fade: its i-th frame of L at (L - i) / (L + 1).
        const std::size_t length = m_queue.size();
        // m_readAt carries the ramp across buffers. With a fade of 240 frames and buffers of 128,
        // the first starts at 240/241, the second at 112/241, and the last frame has 1/241.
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
        // Wakes a push() that waits for the queue to shrink.
        m_played.notify_all();
    }
    // Running dry is noted only for a voice that may still get samples; 0 means that this buffer
    // got nothing at all.
    m_dryAfter = !m_finished && n < std::size_t(frames) ? std::optional<int>(int(n)) : std::nullopt;
    *ended = m_finished && m_readAt >= m_queue.size();
    return *ended ? int(n) : frames;
}

std::optional<int> VoiceState::ranDryAfter() const
{
    std::lock_guard queue(m_queueLock);
    return m_dryAfter;
}

// --- AudioMixer ---

struct AudioMixer::Track {
    // A track goes from playing to ended when its source has no more frames, but playing stays set
    // until stop() or remove(). After the end, tailing tells whether the source may still ring
    // out, and endTime when the last frame is heard.
    std::shared_ptr<MixSource> source;
    float gain = 1.0f;
    bool transient = false;
    bool playing = false;
    bool ended = false;
    bool tailing = false;
    AudioClock::time_point endTime {};
    std::optional<AudioClock::time_point> firstHeard;
    // Its share of the kept frames keptFrom..keptTo, in a ring of keepFrames.
    std::vector<float> kept;
    std::uint64_t keptFrom = 0;
    std::uint64_t keptTo = 0;
    // A voice with nothing to play from this kept frame on.
    std::uint64_t starvedFrom = AudioMixer::kNext;
};

namespace {
// Calls span(ring, offset, count) over the frames from..from + count of a ring
// of size frames: ring and offset are frame indices into the ring and the
// caller's buffer.
template <typename Span>
void forRing(std::uint64_t from, std::size_t count, int size, Span span)
{
    // Splits the range where the ring wraps: for size 1000, from 2900 and count 300, span gets
    // (900, 0, 100) and then (0, 100, 200). The size may be 0 only if count is 0 too; count must
    // not exceed the size, or frames would land on each other.
    std::size_t offset = 0;
    while (offset < count) {
        const std::size_t ring = std::size_t((from + offset) % std::uint64_t(size));
        const std::size_t n = std::min(count - offset, std::size_t(size) - ring);
        span(ring, offset, n);
        offset += n;
    }
}
} // namespace

AudioMixer::AudioMixer(int rate, int keepFrames)
    : m_rate(rate)
    , m_keep(std::max(0, keepFrames))
    , m_sum(std::size_t(m_keep) * 2, 0.0f)
{
}

AudioMixer::TrackPtr AudioMixer::add(std::shared_ptr<MixSource> source, bool transient, float gain, std::uint64_t at)
{
    auto track = std::make_shared<Track>();
    track->source = std::move(source);
    track->gain = gain;
    track->transient = transient;
    track->playing = transient;
    std::lock_guard guard(m_lock);
    if (transient && m_keep > 0)
        track->starvedFrom = keptFrameLocked(at); // nothing to play yet
    m_tracks.push_back(track);
    return track;
}

// Limits a wanted frame to those that can still be changed. With 10000 frames written and 4096
// kept, 3000 becomes 5904 and kNext becomes 10000. With none kept the result is always m_written.
std::uint64_t AudioMixer::keptFrameLocked(std::uint64_t at) const
{
    if (at >= m_written)
        return m_written;
    return std::max(at, m_written - std::min<std::uint64_t>(m_written, std::uint64_t(m_keep)));
}

AudioClock::time_point AudioMixer::heardAtLocked(std::uint64_t frame) const
{
    // Reckons from the first frame of the last mix(). The difference is taken in double because
    // the frame may lie before that one: 480 frames earlier at 48 kHz gives 10 ms earlier.
    return m_heardAt
        + std::chrono::duration_cast<AudioClock::duration>(
            std::chrono::duration<double>((double(frame) - double(m_heardFrame)) / m_rate));
}

void AudioMixer::markDirtyLocked(std::uint64_t from)
{
    // Only the earliest change is kept, as takeRewrite() hands out everything from there on.
    // kNext, the largest value, means nothing has changed.
    m_dirtyFrom = std::min(m_dirtyFrom, from);
}

void AudioMixer::addToSumLocked(const float* frames, std::uint64_t at, std::size_t count)
{
    forRing(at, count, m_keep, [&](std::size_t ring, std::size_t offset, std::size_t n) {
        float* dst = m_sum.data() + ring * 2;
        const float* src = frames + offset * 2;
        for (std::size_t i = 0; i < n * 2; ++i)
            dst[i] += src[i];
    });
    markDirtyLocked(at);
}

void AudioMixer::start(const TrackPtr& track, std::uint64_t at)
{
    std::lock_guard guard(m_lock);
    if (std::find(m_tracks.begin(), m_tracks.end(), track) == m_tracks.end())
        return;
    at = keptFrameLocked(at);
    // The cut must come before rewind(): the fade goes on from the source's present position, and
    // rewind() also clears the first output time by which cutLocked() tells whether there is
    // anything to fade.
    cutLocked(*track, at);
    track->source->rewind();
    track->playing = true;
    track->ended = false;
    track->tailing = false;
    track->firstHeard.reset();
    track->starvedFrom = kNext;
    // Frames already mixed get the new beginning now; otherwise the next mix() renders it.
    if (at < m_written)
        rewriteTrackLocked(track, at);
}

void AudioMixer::stop(const TrackPtr& track, std::uint64_t at)
{
    std::lock_guard guard(m_lock);
    // Before playing is cleared, since cutLocked() does nothing for a track that isn't playing.
    cutLocked(*track, keptFrameLocked(at));
    track->playing = false;
}

void AudioMixer::remove(const TrackPtr& track, std::uint64_t at)
{
    std::lock_guard guard(m_lock);
    // A voice that ended has already left the list with playing still set. What it added to the
    // kept frames then stays, and only the flag is cleared.
    if (std::find(m_tracks.begin(), m_tracks.end(), track) != m_tracks.end())
        cutLocked(*track, keptFrameLocked(at));
    track->playing = false;
    std::erase(m_tracks, track);
}

void AudioMixer::resumeStarved(std::uint64_t at)
{
    std::lock_guard guard(m_lock);
    at = keptFrameLocked(at);
    // A copy, because rewriteTrackLocked() erases a voice that ends within the rewritten frames,
    // which would upset a loop over m_tracks itself.
    const std::vector<TrackPtr> tracks = m_tracks; // a voice may end and leave
    for (const TrackPtr& t : tracks) {
        if (!t->transient || !t->playing || t->ended || t->starvedFrom == kNext)
            continue;
        const std::uint64_t from = std::max(t->starvedFrom, at);
        if (from >= m_written)
            continue; // the next mix() plays it
        // Its share from there on is silence, taken up by what it has now.
        if (t->keptFrom > from || t->keptTo < from)
            t->keptFrom = from;
        // With the share ending at from, renderLocked() sees the new frames as its continuation.
        // Clearing starvedFrom lets it note a new dry point, even if the voice gives no frames
        // this time.
        t->keptTo = from;
        t->starvedFrom = kNext;
        rewriteTrackLocked(t, from);
    }
}

bool AudioMixer::anyStarved() const
{
    std::lock_guard guard(m_lock);
    return std::any_of(m_tracks.begin(), m_tracks.end(), [this](const TrackPtr& t) {
        return t->transient && t->starvedFrom < m_written;
    });
}

void AudioMixer::rewriteTrackLocked(const TrackPtr& track, std::uint64_t from)
{
    const std::size_t count = std::size_t(m_written - from);
    // A buffer apart from m_scratch, which renderLocked() fills itself before adding it to the one
    // it is given.
    m_rewrite.assign(count * 2, 0.0f);
    const bool gone = renderLocked(*track, m_rewrite.data(), int(count), from, AudioClock::now(), heardAtLocked(from));
    addToSumLocked(m_rewrite.data(), from, count);
    if (gone)
        std::erase(m_tracks, track);
}

// Takes back what the track added to the kept frames from at on, and fades
// out over a few ms from there instead of stopping dead with a click: the
// fade's frames come from its kept share, then from what the source would
// play next.
void AudioMixer::cutLocked(Track& track, std::uint64_t at)
{
    if (!track.playing)
        return;
    if (!track.source->firstOutput()) { // nothing of it mixed: nothing to fade
        track.keptTo = std::min(track.keptTo, at);
        track.keptFrom = std::min(track.keptFrom, track.keptTo);
        return;
    }
    // Example at 48 kHz: the fade is 240 frames. If 10000 are written and the cut is at 9900, its
    // first 100 frames come from the kept share and go back into the sum; the other 140 are
    // rendered from the source and wait in m_fades for the next mix().
    const std::size_t n = std::size_t(fadeOutFrames(m_rate));
    std::vector<float> fade(n * 2, 0.0f);
    if (m_keep > 0 && track.keptTo > at) {
        const std::uint64_t from = std::max(at, track.keptFrom);
        forRing(from, std::size_t(track.keptTo - from), m_keep, [&](std::size_t ring, std::size_t offset, std::size_t count) {
            const float* share = track.kept.data() + ring * 2;
            float* sum = m_sum.data() + ring * 2;
            // The share may begin after the cut; the fade's frames before it stay silent.
            const std::size_t fadeAt = std::size_t(from - at) + offset;
            for (std::size_t i = 0; i < count * 2; ++i) {
                sum[i] -= share[i];
                if (fadeAt * 2 + i < fade.size())
                    fade[fadeAt * 2 + i] = share[i];
            }
        });
        markDirtyLocked(from);
        track.keptTo = from;
        track.keptFrom = std::min(track.keptFrom, from);
    }
    const std::size_t mixed = std::size_t(m_written - at);
    if (n > mixed) {
        // Beyond what was mixed the fade goes on with what the source plays next.
        float* rest = fade.data() + mixed * 2;
        const int frames = int(n - mixed);
        // A source that has ended isn't rendered again, but one still ringing goes on through
        // renderTail(). If it ends within the fade, the tail fills the remaining frames. The time
        // passed to render() has no effect on the first output time, which is already set here.
        const bool wasEnded = track.ended;
        int rendered = 0;
        if (!wasEnded) {
            bool ended = false;
            rendered = track.source->render(rest, frames, track.gain, lastMix(), &ended);
            if (!ended)
                rendered = frames;
        }
        if (rendered < frames && (!wasEnded || track.tailing))
            track.source->renderTail(rest + std::size_t(rendered) * 2, frames - rendered, track.gain);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float f = float(n - i) / float(n + 1);
        fade[i * 2] *= f;
        fade[i * 2 + 1] *= f;
    }
    const std::size_t inKept = std::min(n, mixed);
    if (inKept > 0)
        addToSumLocked(fade.data(), at, inKept);
    if (n > inKept) {
        // The rest is held apart from the track, so it still plays after the source is rewound or
        // the track removed.
        FadeOut later;
        later.frames.assign(fade.begin() + std::ptrdiff_t(inKept * 2), fade.end());
        m_fades.push_back(std::move(later));
    }
}

bool AudioMixer::renderLocked(Track& t, float* out, int frames, std::uint64_t at, AudioClock::time_point now,
    AudioClock::time_point heardAt)
{
    float* target = out;
    if (m_keep > 0) {
        // With kept frames the track is rendered alone first, so that its share can be stored and
        // later taken out of the sum; otherwise it goes straight into out.
        m_scratch.assign(std::size_t(frames) * 2, 0.0f);
        target = m_scratch.data();
    }
    bool gone = false;
    if (t.ended) {
        if (t.tailing)
            t.tailing = t.source->renderTail(target, frames, t.gain);
    } else {
        bool ended = false;
        const int n = t.source->render(target, frames, t.gain, now, &ended);
        if (!t.firstHeard && t.source->firstOutput())
            t.firstHeard = heardAt;
        if (ended) {
            t.ended = true;
            // A sound may ring out in the buffers that follow; a voice has no tail and leaves the
            // mixer at once.
            t.tailing = !t.transient;
            // The end lies n frames into this buffer: with n at 120 and 48 kHz, 2.5 ms after its
            // first frame is heard.
            t.endTime = heardAt
                + std::chrono::duration_cast<AudioClock::duration>(std::chrono::duration<double>(double(n) / m_rate));
            t.source->noteEnd(t.endTime);
            t.starvedFrom = kNext;
            gone = t.transient;
        } else if (m_keep > 0 && t.transient) {
            // A buffer without any samples keeps the earlier dry point. If a buffer at frame 1000
            // gives 100 frames, starvedFrom is 1100, and it stays there through empty buffers, so
            // resumeStarved() can fill the gap from its start.
            const std::optional<int> dry = t.source->ranDryAfter();
            if (!dry)
                t.starvedFrom = kNext;
            else if (*dry > 0 || t.starvedFrom == kNext)
                t.starvedFrom = at + std::uint64_t(*dry);
        }
    }
    if (m_keep > 0) {
        for (int i = 0; i < frames * 2; ++i)
            out[i] += target[i];
        if (t.kept.empty())
            t.kept.assign(std::size_t(m_keep) * 2, 0.0f);
        // A share that doesn't continue the stored one starts anew, so keptFrom..keptTo never
        // spans frames the track didn't write.
        if (t.keptTo != at || t.keptTo <= t.keptFrom)
            t.keptFrom = at;
        forRing(at, std::size_t(frames), m_keep, [&](std::size_t ring, std::size_t offset, std::size_t count) {
            std::copy_n(target + offset * 2, count * 2, t.kept.data() + ring * 2);
        });
        t.keptTo = at + std::uint64_t(frames);
        // Older frames have been overwritten in the ring. The inner minimum keeps the unsigned
        // subtraction from wrapping while fewer than m_keep frames exist.
        t.keptFrom = std::max(t.keptFrom, t.keptTo - std::min<std::uint64_t>(t.keptTo, std::uint64_t(m_keep)));
    }
    return gone;
}

bool AudioMixer::isStarted(const TrackPtr& track) const
{
    std::lock_guard guard(m_lock);
    return track->playing;
}

bool AudioMixer::isPlaying(const TrackPtr& track, AudioClock::time_point now) const
{
    std::lock_guard guard(m_lock);
    // Mixed isn't heard yet: an ended track counts as playing until endTime.
    return track->playing && !(track->ended && now >= track->endTime);
}

std::optional<AudioClock::time_point> AudioMixer::firstHeard(const TrackPtr& track) const
{
    std::lock_guard guard(m_lock);
    return track->firstHeard;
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
    // Must be set before the tracks are rendered and m_written moves on, as heardAtLocked() pairs
    // this frame with heardAt.
    m_heardFrame = m_written;
    m_heardAt = heardAt;
    bool anyGone = false;
    // renderLocked() stands to the left of || so that it runs for each playing track; the other
    // way round, one ended voice would silence those after it. Ended voices are erased after the
    // loop, not during it.
    for (const TrackPtr& t : m_tracks) {
        if (t->playing)
            anyGone = renderLocked(*t, out, frames, m_written, now, heardAt) || anyGone;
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
    if (m_keep > 0) {
        // Stored before the clamping below, so that a share can be taken out exactly. With shares
        // of 0.8 and 0.7 the sum is 1.5; without the second it is 0.8 again, where a clamped 1.0
        // would leave 0.3.
        forRing(m_written, std::size_t(frames), m_keep, [&](std::size_t ring, std::size_t offset, std::size_t count) {
            std::copy_n(out + offset * 2, count * 2, m_sum.data() + ring * 2);
        });
    }
    m_written += std::uint64_t(frames);
    // A share that has left the kept frames is not needed again.
    for (const TrackPtr& t : m_tracks) {
        // A playing track keeps its share, since a cut may need it. An emptied one is set up again
        // by renderLocked().
        if (!t->playing && !t->kept.empty() && t->keptTo + std::uint64_t(m_keep) <= m_written) {
            t->kept = {};
            t->keptFrom = t->keptTo = 0;
        }
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::uint64_t AudioMixer::writeFrame() const
{
    std::lock_guard guard(m_lock);
    return m_written;
}

std::uint64_t AudioMixer::takeRewrite(std::vector<float>& out)
{
    std::lock_guard guard(m_lock);
    out.clear();
    // With no change since the last call this gives m_written, so out stays empty and the returned
    // frame equals writeFrame().
    const std::uint64_t from = keptFrameLocked(m_dirtyFrom);
    m_dirtyFrom = kNext;
    const std::size_t count = std::size_t(m_written - from);
    out.resize(count * 2);
    forRing(from, count, m_keep, [&](std::size_t ring, std::size_t offset, std::size_t n) {
        const float* src = m_sum.data() + ring * 2;
        for (std::size_t i = 0; i < n * 2; ++i)
            out[offset * 2 + i] = std::clamp(src[i], -1.0f, 1.0f);
    });
    return from;
}

bool AudioMixer::idle() const
{
    // Waiting fades count as well, or an output that rests after a stop would leave them unplayed
    // until the next start.
    std::lock_guard guard(m_lock);
    // A voice counts until it has ended, even while starved, so that what is
    // pushed next plays at once.
    return m_fades.empty() && std::none_of(m_tracks.begin(), m_tracks.end(),
        [](const TrackPtr& t) { return t->transient || (t->playing && (!t->ended || t->tailing)); });
}

AudioClock::time_point AudioMixer::lastMix() const
{
    // Reads an atomic instead of locking, because cutLocked() calls this with m_lock already held.
    return AudioClock::time_point(AudioClock::duration(m_lastMix.load(std::memory_order_relaxed)));
}
