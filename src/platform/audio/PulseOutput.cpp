// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/PulseOutput.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/ThreadPriority.h"
#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <atomic>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {
// What the server holds queued for us (ms): it plays on through a stall of
// our threads this long. A busy virtual machine's host stalls every thread
// for up to 100 ms.
constexpr int kQueueMs = 200;
// What the server asks for at a time (ms), and in its early-request mode the
// sink's own buffer: what it takes ahead of what is heard.
constexpr int kPeriodMs = 10;
// PipeWire runs its whole graph at the shortest period a stream asks for:
// at 10 ms a host that takes 5 ms away makes the graph itself miss a cycle.
// Its usual cycle (frames) instead.
constexpr int kPipeWirePeriodFrames = 1024;
// Beyond the sink's buffer, the time a change takes to reach the server (ms).
constexpr int kChangeMarginMs = 4;
// A server that takes longer to answer is taken for none.
constexpr auto kConnectLimit = std::chrono::seconds(3);
// A new stream asks for more within this long, or is made again.
constexpr auto kFlowLimit = std::chrono::milliseconds(400);
// A server lost is looked for again this often.
constexpr auto kReconnectEvery = std::chrono::seconds(2);
constexpr std::size_t kFrameBytes = 2 * sizeof(float);

struct PulseApi {
    decltype(&::pa_threaded_mainloop_new) pa_threaded_mainloop_new = nullptr;
    decltype(&::pa_threaded_mainloop_free) pa_threaded_mainloop_free = nullptr;
    decltype(&::pa_threaded_mainloop_start) pa_threaded_mainloop_start = nullptr;
    decltype(&::pa_threaded_mainloop_stop) pa_threaded_mainloop_stop = nullptr;
    decltype(&::pa_threaded_mainloop_lock) pa_threaded_mainloop_lock = nullptr;
    decltype(&::pa_threaded_mainloop_unlock) pa_threaded_mainloop_unlock = nullptr;
    decltype(&::pa_threaded_mainloop_get_api) pa_threaded_mainloop_get_api = nullptr;
    decltype(&::pa_threaded_mainloop_wait) pa_threaded_mainloop_wait = nullptr;
    decltype(&::pa_threaded_mainloop_signal) pa_threaded_mainloop_signal = nullptr;
    decltype(&::pa_threaded_mainloop_set_name) pa_threaded_mainloop_set_name = nullptr;
    decltype(&::pa_context_new) pa_context_new = nullptr;
    decltype(&::pa_context_connect) pa_context_connect = nullptr;
    decltype(&::pa_context_get_state) pa_context_get_state = nullptr;
    decltype(&::pa_context_disconnect) pa_context_disconnect = nullptr;
    decltype(&::pa_context_unref) pa_context_unref = nullptr;
    decltype(&::pa_context_get_server_info) pa_context_get_server_info = nullptr;
    decltype(&::pa_operation_cancel) pa_operation_cancel = nullptr;
    decltype(&::pa_operation_unref) pa_operation_unref = nullptr;
    decltype(&::pa_stream_new) pa_stream_new = nullptr;
    decltype(&::pa_stream_connect_playback) pa_stream_connect_playback = nullptr;
    decltype(&::pa_stream_get_state) pa_stream_get_state = nullptr;
    decltype(&::pa_stream_set_write_callback) pa_stream_set_write_callback = nullptr;
    decltype(&::pa_stream_write) pa_stream_write = nullptr;
    decltype(&::pa_stream_get_time) pa_stream_get_time = nullptr;
    decltype(&::pa_stream_get_timing_info) pa_stream_get_timing_info = nullptr;
    decltype(&::pa_stream_get_buffer_attr) pa_stream_get_buffer_attr = nullptr;
    decltype(&::pa_stream_disconnect) pa_stream_disconnect = nullptr;
    decltype(&::pa_stream_unref) pa_stream_unref = nullptr;
};

const PulseApi* loadPulse()
{
    return lazyApi<PulseApi>(RuntimeLibraries::Pulse, [](const LazyLibrary& library, PulseApi& api) {
        return library.bind(api.pa_threaded_mainloop_new, "pa_threaded_mainloop_new")
            && library.bind(api.pa_threaded_mainloop_free, "pa_threaded_mainloop_free")
            && library.bind(api.pa_threaded_mainloop_start, "pa_threaded_mainloop_start")
            && library.bind(api.pa_threaded_mainloop_stop, "pa_threaded_mainloop_stop")
            && library.bind(api.pa_threaded_mainloop_lock, "pa_threaded_mainloop_lock")
            && library.bind(api.pa_threaded_mainloop_unlock, "pa_threaded_mainloop_unlock")
            && library.bind(api.pa_threaded_mainloop_get_api, "pa_threaded_mainloop_get_api")
            && library.bind(api.pa_threaded_mainloop_wait, "pa_threaded_mainloop_wait")
            && library.bind(api.pa_threaded_mainloop_signal, "pa_threaded_mainloop_signal")
            && library.bind(api.pa_threaded_mainloop_set_name, "pa_threaded_mainloop_set_name")
            && library.bind(api.pa_context_new, "pa_context_new")
            && library.bind(api.pa_context_connect, "pa_context_connect")
            && library.bind(api.pa_context_get_state, "pa_context_get_state")
            && library.bind(api.pa_context_disconnect, "pa_context_disconnect")
            && library.bind(api.pa_context_unref, "pa_context_unref")
            && library.bind(api.pa_context_get_server_info, "pa_context_get_server_info")
            && library.bind(api.pa_operation_cancel, "pa_operation_cancel")
            && library.bind(api.pa_operation_unref, "pa_operation_unref")
            && library.bind(api.pa_stream_new, "pa_stream_new")
            && library.bind(api.pa_stream_connect_playback, "pa_stream_connect_playback")
            && library.bind(api.pa_stream_get_state, "pa_stream_get_state")
            && library.bind(api.pa_stream_set_write_callback, "pa_stream_set_write_callback")
            && library.bind(api.pa_stream_write, "pa_stream_write")
            && library.bind(api.pa_stream_get_time, "pa_stream_get_time")
            && library.bind(api.pa_stream_get_timing_info, "pa_stream_get_timing_info")
            && library.bind(api.pa_stream_get_buffer_attr, "pa_stream_get_buffer_attr")
            && library.bind(api.pa_stream_disconnect, "pa_stream_disconnect")
            && library.bind(api.pa_stream_unref, "pa_stream_unref");
    });
}

// For code that runs only once the output was opened, which needs the library.
const PulseApi& pulse()
{
    return *loadPulse();
}

std::uint32_t bytesFor(int frames)
{
    return std::uint32_t(frames) * std::uint32_t(kFrameBytes);
}
} // namespace

struct PulseOutput::Impl {
    Impl(AudioMixer& mixer, const char* appName)
        : mixer(mixer)
        , rate(mixer.rate())
        , appName(appName)
    {
    }

    ~Impl()
    {
        quitting = true; // a connection being made gives up
        if (reconnecter.joinable())
            reconnecter.join();
        if (!loop)
            return;
        if (stream)
            drain();
        pulse().pa_threaded_mainloop_stop(loop); // no callback runs from here on
        if (changeEvent)
            loopApi->defer_free(changeEvent);
        disconnect();
        pulse().pa_threaded_mainloop_free(loop);
    }

    void lock() { pulse().pa_threaded_mainloop_lock(loop); }
    void unlock() { pulse().pa_threaded_mainloop_unlock(loop); }

    // Waits, unlocked, until ready() or failed() holds (under the lock).
    template <typename Ready, typename Failed>
    bool waitFor(Ready ready, Failed failed, std::chrono::steady_clock::duration within = kConnectLimit)
    {
        const auto limit = std::chrono::steady_clock::now() + within;
        while (true) {
            lock();
            const bool isReady = ready();
            const bool isFailed = failed();
            unlock();
            if (isReady || isFailed)
                return isReady;
            if (quitting || std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A context and a stream that flows; false when the server does not
    // answer or never asks for more. Mixes from the start, or, silent, writes
    // silence until takeOver().
    bool connect(bool silent = false)
    {
        const PulseApi& pa = pulse();
        lock();
        context = pa.pa_context_new(pa.pa_threaded_mainloop_get_api(loop), appName.c_str());
        // No server started on our behalf: without one the output is SDL's.
        const bool asked = context && pa.pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
        unlock();
        const auto contextFailed = [&] { return !PA_CONTEXT_IS_GOOD(pa.pa_context_get_state(context)); };
        if (!asked || !waitFor([&] { return pa.pa_context_get_state(context) == PA_CONTEXT_READY; }, contextFailed))
            return false;

        bool isPipeWire = false;
        bool answered = false;
        struct Asked {
            bool* pipeWire;
            bool* answered;
        } reply { &isPipeWire, &answered };
        lock();
        pa_operation* info = pa.pa_context_get_server_info(
            context,
            [](pa_context*, const pa_server_info* i, void* user) {
                auto* a = static_cast<Asked*>(user);
                *a->pipeWire = i && i->server_name && std::strstr(i->server_name, "PipeWire");
                *a->answered = true;
            },
            &reply);
        unlock();
        const bool known = info && waitFor([&] { return answered; }, contextFailed);
        lock();
        if (info) {
            pa.pa_operation_cancel(info); // no callback from here on, whether it came or not
            pa.pa_operation_unref(info);
        }
        pipeWire = isPipeWire;
        periodFrames = pipeWire ? kPipeWirePeriodFrames : rate * kPeriodMs / 1000;
        buffer.resize(std::size_t(periodFrames) * 2);
        unlock();
        if (!known)
            return false;

        // A server that has just started (within about half a second) may
        // leave a new stream at its first request for seconds: such a stream
        // is made again until one flows.
        const auto limit = std::chrono::steady_clock::now() + kConnectLimit;
        while (true) {
            if (!connectStream(silent))
                return false;
            if (waitFor([&] { return requests >= 3; }, [&] { return !PA_STREAM_IS_GOOD(pa.pa_stream_get_state(stream)); },
                    kFlowLimit))
                return true;
            if (std::chrono::steady_clock::now() > limit)
                return false;
            disconnectStream();
        }
    }

    // Drops the stream and the context (a server gone or stuck).
    void disconnect()
    {
        if (stream)
            disconnectStream();
        lock();
        if (context) {
            pulse().pa_context_disconnect(context);
            pulse().pa_context_unref(context);
            context = nullptr;
        }
        unlock();
    }

    // A stream of the mixer's frames from the next one on; true once ready.
    bool connectStream(bool silent)
    {
        const PulseApi& pa = pulse();
        const pa_sample_spec format { PA_SAMPLE_FLOAT32NE, std::uint32_t(rate), 2 };
        pa_buffer_attr attr {};
        attr.maxlength = std::uint32_t(-1);
        attr.tlength = bytesFor(rate * kQueueMs / 1000);
        attr.prebuf = attr.minreq = bytesFor(periodFrames);
        attr.fragsize = std::uint32_t(-1);
        // Early requests: the sink's own buffer is one request long, the rest
        // of the queue waits in the server, where it can still be written over.
        const auto flags = pa_stream_flags_t(
            PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_EARLY_REQUESTS);
        lock();
        streamStart = firstMixed = mixer.writeFrame();
        mixing = !silent;
        silentFrames = 0;
        requests = 0;
        stream = pa.pa_stream_new(context, appName.c_str(), &format, nullptr);
        if (stream) {
            pa.pa_stream_set_write_callback(stream, &Impl::onWrite, this);
            if (pa.pa_stream_connect_playback(stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
                pa.pa_stream_unref(stream);
                stream = nullptr;
            }
        }
        unlock();
        return stream
            && waitFor([&] { return pa.pa_stream_get_state(stream) == PA_STREAM_READY; },
                [&] { return !PA_STREAM_IS_GOOD(pa.pa_stream_get_state(stream)); });
    }

    void disconnectStream()
    {
        lock();
        pulse().pa_stream_set_write_callback(stream, nullptr, nullptr);
        pulse().pa_stream_disconnect(stream);
        pulse().pa_stream_unref(stream);
        stream = nullptr;
        unlock();
    }

    // Closing drops what the server still has queued: waits, within reason,
    // until the last sound and its fade are heard.
    void drain()
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kQueueMs + 100);
        while (std::chrono::steady_clock::now() < limit) {
            lock();
            const std::optional<std::uint64_t> heard = heardFrame();
            const bool done = pulse().pa_stream_get_state(stream) != PA_STREAM_READY || !heard || *heard >= soundUntil;
            unlock();
            if (done)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The frame being heard now; empty before the server has said. PipeWire's
    // own account of it lags behind, by up to 150 ms on a busy machine: there
    // the frame its graph has taken, reckoned from its last request, stands
    // for it (heard at once on a sink without a device).
    std::optional<std::uint64_t> heardFrame() const
    {
        if (pipeWire) {
            if (!lastRequest)
                return std::nullopt;
            const double since = std::chrono::duration<double>(AudioClock::now() - lastRequest->at).count();
            return std::min(lastRequest->taken + std::uint64_t(std::max(0.0, since) * rate), mixer.writeFrame());
        }
        pa_usec_t usec = 0;
        if (pulse().pa_stream_get_time(stream, &usec) != 0)
            return std::nullopt;
        return streamStart + std::uint64_t(double(usec) * rate / 1e6);
    }

    // What the server takes ahead of what is heard, with the margin, in
    // frames. PulseAudio: the most it took at its recent requests, or the
    // sink's buffer as configured if that is more (before the stream plays,
    // its present fill can read seconds). PipeWire: a cycle of its graph,
    // which it may take at any moment.
    std::uint64_t aheadFrames() const
    {
        const auto margin = std::int64_t(rate) * kChangeMarginMs / 1000;
        if (pipeWire)
            return std::uint64_t(std::int64_t(graphCycle()) + margin);
        auto usec = pa_usec_t(1e6 * periodFrames / rate);
        if (const pa_timing_info* timing = pulse().pa_stream_get_timing_info(stream))
            usec = (timing->configured_sink_usec ? timing->configured_sink_usec : usec) + timing->transport_usec;
        const std::int64_t taken = *std::max_element(takenAhead.begin(), takenAhead.end());
        return std::uint64_t(std::max<std::int64_t>(taken, std::int64_t(double(usec) * rate / 1e6)) + margin);
    }

    // PipeWire's cycle: what it usually asks for (those after a stall of ours
    // do not count).
    std::size_t graphCycle() const
    {
        std::array<std::size_t, 64> sorted = pulls;
        std::sort(sorted.begin(), sorted.end());
        const auto asked = std::find_if(sorted.begin(), sorted.end(), [](std::size_t n) { return n > 0; });
        if (asked == sorted.end())
            return std::size_t(periodFrames);
        return *(asked + (sorted.end() - asked) / 2);
    }

    // A request for frames means the server has taken all but the queue's
    // length less them. PulseAudio: how far that runs ahead of what is heard;
    // early requests keep it to the sink's buffer. PipeWire: where its graph
    // is, and how much it takes at a time.
    void noteRequest(std::size_t frames)
    {
        const pa_buffer_attr* attr = pulse().pa_stream_get_buffer_attr(stream);
        const std::uint64_t written = mixer.writeFrame();
        const std::uint64_t queue = attr ? attr->tlength / kFrameBytes : 0;
        if (!attr || written + frames < streamStart + queue)
            return;
        const std::uint64_t taken = written + frames - queue;
        if (pipeWire) {
            lastRequest = Request { taken, AudioClock::now() };
            if (written > 0) // not the first, for the whole queue
                pulls[pullAt++ % pulls.size()] = frames;
            return;
        }
        if (const std::optional<std::uint64_t> heard = heardFrame())
            takenAhead[takenAt++ % takenAhead.size()] = std::max<std::int64_t>(0, std::int64_t(taken) - std::int64_t(*heard));
    }

    // A change, on the loop's thread with the lock held.
    static void onChange(pa_mainloop_api* api, pa_defer_event* event, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        api->defer_enable(event, 0);
        if (self->pendingChange)
            self->applyChange(*self->pendingChange);
        self->pendingChange = nullptr;
        pulse().pa_threaded_mainloop_signal(self->loop, 0);
    }

    void applyChange(const std::function<void(std::uint64_t at)>& apply)
    {
        const std::uint64_t written = mixer.writeFrame();
        std::uint64_t at = written;
        if (const std::optional<std::uint64_t> heard = heardFrame())
            at = *heard + aheadFrames();
        apply(at);
        std::uint64_t from = mixer.takeRewrite(rewrite);
        if (from < firstMixed) { // frames the stream never had
            const std::size_t skip = std::min<std::size_t>(std::size_t(firstMixed - from) * 2, rewrite.size());
            rewrite.erase(rewrite.begin(), rewrite.begin() + std::ptrdiff_t(skip));
            from = firstMixed;
        }
        if (!rewrite.empty() && stream && pulse().pa_stream_get_state(stream) == PA_STREAM_READY) {
            // Back from the end of the queue to the first changed frame.
            const auto back = -std::int64_t((written - from) * kFrameBytes);
            pulse().pa_stream_write(stream, rewrite.data(), rewrite.size() * sizeof(float), nullptr, back, PA_SEEK_RELATIVE);
            soundUntil = std::max(soundUntil, written);
        }
    }

    static void onWrite(pa_stream* s, std::size_t bytes, void* user)
    {
        auto* self = static_cast<Impl*>(user);
        if (!self->raised) {
            self->raised = true;
            makeThisThreadRealtime(kAudioThreadRealtimePriority);
        }
        std::size_t frames = bytes / kFrameBytes;
        ++self->requests;
        if (self->mixing)
            self->noteRequest(frames);
        while (frames > 0) {
            const int n = int(std::min(frames, std::size_t(self->periodFrames)));
            if (self->mixing) {
                const AudioClock::time_point now = AudioClock::now();
                const std::uint64_t at = self->mixer.writeFrame();
                const std::uint64_t heard = self->heardFrame().value_or(self->streamStart);
                const double ahead = at > heard ? double(at - heard) : 0.0;
                self->mixer.mix(self->buffer.data(), n, now,
                    now + std::chrono::duration_cast<AudioClock::duration>(std::chrono::duration<double>(ahead / self->rate)));
                if (!self->mixer.idle())
                    self->soundUntil = self->mixer.writeFrame();
            } else {
                // Another clock mixes meanwhile: only silence here, until takeOver().
                std::fill_n(self->buffer.begin(), std::size_t(n) * 2, 0.0f);
                self->silentFrames += std::size_t(n);
            }
            pulse().pa_stream_write(s, self->buffer.data(), std::size_t(n) * kFrameBytes, nullptr, 0, PA_SEEK_RELATIVE);
            frames -= std::size_t(n);
        }
    }

    AudioMixer& mixer;
    const int rate;
    const std::string appName;
    int periodFrames = 0;
    std::vector<float> buffer;
    std::vector<float> rewrite;
    bool raised = false; // the loop's thread only
    bool pipeWire = false;
    // PulseAudio: what the server took ahead of what was heard, at its last
    // requests (frames).
    std::array<std::int64_t, 64> takenAhead {};
    std::size_t takenAt = 0;
    // PipeWire: what its graph had taken at its last request, and when; the
    // frames of its last requests.
    struct Request {
        std::uint64_t taken;
        AudioClock::time_point at;
    };
    std::optional<Request> lastRequest;
    std::array<std::size_t, 64> pulls {};
    std::size_t pullAt = 0;
    std::uint64_t soundUntil = 0; // the end of the last frames that were not silence
    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* loopApi = nullptr;
    pa_defer_event* changeEvent = nullptr; // enabled: a change is pending
    const std::function<void(std::uint64_t at)>* pendingChange = nullptr;
    std::mutex changing; // one caller of change() at a time
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::uint64_t streamStart = 0; // the mixer's frame the stream's first frame stands for
    std::uint64_t firstMixed = 0; // the first mixer's frame the stream has
    bool mixing = true; // false: silence only, while another clock mixes
    std::uint64_t silentFrames = 0; // written so, since the stream began
    int requests = 0; // the stream's, so far
    std::thread reconnecter;
    std::atomic<bool> reconnecting { false };
    std::atomic<bool> quitting { false };
    std::atomic<bool> reconnected { false };
    std::chrono::steady_clock::time_point lastReconnect {};
};

PulseOutput::PulseOutput(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

PulseOutput::~PulseOutput() = default;

int PulseOutput::keepFrames(int rate)
{
    return rate * (kQueueMs + 100) / 1000;
}

std::unique_ptr<PulseOutput> PulseOutput::open(AudioMixer& mixer, const char* appName)
{
    if (!loadPulse())
        return nullptr;
    auto d = std::make_unique<Impl>(mixer, appName);
    d->loop = pulse().pa_threaded_mainloop_new();
    if (!d->loop)
        return nullptr;
    pulse().pa_threaded_mainloop_set_name(d->loop, "FD40Audio");
    d->loopApi = pulse().pa_threaded_mainloop_get_api(d->loop);
    d->changeEvent = d->loopApi->defer_new(d->loopApi, &Impl::onChange, d.get());
    if (!d->changeEvent)
        return nullptr;
    d->loopApi->defer_enable(d->changeEvent, 0);
    if (pulse().pa_threaded_mainloop_start(d->loop) < 0 || !d->connect())
        return nullptr;
    return std::unique_ptr<PulseOutput>(new PulseOutput(std::move(d)));
}

void PulseOutput::change(const std::function<void(std::uint64_t at)>& apply)
{
    // The loop's thread does it, at its real-time priority: from reading the
    // server's position to the write over the queue a busy machine may not
    // keep it waiting, or the server has played past the change meanwhile.
    std::lock_guard one(d->changing);
    d->lock();
    d->pendingChange = &apply;
    d->loopApi->defer_enable(d->changeEvent, 1);
    while (d->pendingChange)
        pulse().pa_threaded_mainloop_wait(d->loop);
    d->unlock();
}

void PulseOutput::reconnectInBackground()
{
    d->lock();
    d->mixing = false; // the stream, should it come back meanwhile, leaves the mixer to the other clock
    d->unlock();
    const auto now = std::chrono::steady_clock::now();
    if (d->reconnecting || d->reconnected || now - d->lastReconnect < kReconnectEvery)
        return;
    d->lastReconnect = now;
    if (d->reconnecter.joinable())
        d->reconnecter.join(); // an attempt that failed
    d->reconnecting = true;
    d->reconnecter = std::thread([impl = d.get()] {
        impl->disconnect();
        const bool flowing = impl->connect(true);
        if (!flowing)
            impl->disconnect();
        impl->reconnected = flowing;
        impl->reconnecting = false;
    });
}

bool PulseOutput::reconnected() const
{
    return d->reconnected;
}

void PulseOutput::takeOver()
{
    if (!d->reconnected)
        return;
    d->lock();
    // The mixer's next frame follows the silence the new stream has had.
    const std::uint64_t next = d->mixer.writeFrame();
    d->streamStart = next - std::min(next, d->silentFrames);
    d->firstMixed = next;
    d->lastRequest.reset();
    d->takenAhead.fill(0);
    d->mixing = true;
    d->reconnected = false;
    d->unlock();
}

int PulseOutput::periodFrames() const
{
    return d->periodFrames;
}

double PulseOutput::changeLatencyMs()
{
    d->lock();
    const double ms = 1000.0 * double(d->aheadFrames()) / d->rate;
    d->unlock();
    return ms;
}
