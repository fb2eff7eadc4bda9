// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioEngine.h"

#include "platform/audio/AudioDecoder.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MidiRenderer.h"
#include "platform/audio/PulseOutput.h"
#include "platform/audio/SoundFileCache.h"
#include "platform/audio/ThreadPriority.h"
#include "platform/base/AppInfo.h"
#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <SDL.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {
constexpr int kPreferredRate = 48000;
// The device's period: a sound started at any moment leaves the mixer within
// one of it (10.7 ms at 48 kHz). A power of two, as PipeWire's cycles are.
constexpr int kBufferFrames = 512;
// What a sound server holds queued ahead of the period (ms): at 5 or 10 ms a
// busy machine starves it, at 40 it holds. PulseAudio asks for a quarter of
// it at a time, here 516 frames: with less than a period some periods would
// wait for two of its requests, 20 ms.
constexpr const char* kServerBufferMs = "43";
// What a real-time kit lets a thread of ours run without blocking (ms).
constexpr int kRealtimeCpuLimitMs = 200;
// The silent clock's period: no server to starve.
constexpr int kClockFrames = 256;
// A device that has not asked for audio for this long is taken for lost.
constexpr auto kDeviceSilenceLimit = std::chrono::seconds(1);

// SDL and what it brings (the X, Wayland, PulseAudio and ALSA client
// libraries) are opened with the output, after the windows are up.
struct SdlApi {
    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_GetCurrentAudioDriver) SDL_GetCurrentAudioDriver = nullptr;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice = nullptr;
    // Asks a real-time kit over D-Bus; absent before SDL 2.0.18.
    decltype(&::SDL_LinuxSetThreadPriorityAndPolicy) SDL_LinuxSetThreadPriorityAndPolicy = nullptr;
};

// Null when the library or one of its functions is missing: no device then.
const SdlApi* loadSdl()
{
    return lazyApi<SdlApi>(RuntimeLibraries::Sdl2, [](const LazyLibrary& library, SdlApi& api) {
        return library.bind(api.SDL_SetHint, "SDL_SetHint")
            && library.bind(api.SDL_InitSubSystem, "SDL_InitSubSystem")
            && library.bind(api.SDL_QuitSubSystem, "SDL_QuitSubSystem")
            && library.bind(api.SDL_GetCurrentAudioDriver, "SDL_GetCurrentAudioDriver")
            && library.bind(api.SDL_OpenAudioDevice, "SDL_OpenAudioDevice")
            && library.bind(api.SDL_CloseAudioDevice, "SDL_CloseAudioDevice")
            && library.bind(api.SDL_PauseAudioDevice, "SDL_PauseAudioDevice")
            && (library.bind(api.SDL_LinuxSetThreadPriorityAndPolicy, "SDL_LinuxSetThreadPriorityAndPolicy"), true);
    });
}

// For code that runs only once the device was opened, which needs the library.
const SdlApi& sdl()
{
    return *loadSdl();
}

AudioClock::duration framesToDuration(double frames, int rate)
{
    return std::chrono::duration_cast<AudioClock::duration>(std::chrono::duration<double>(frames / rate));
}

// Stands in for a device when there is none: mixes at the device's pace and
// throws the result away, so that sounds still take their length. While the
// mixer is idle it sleeps until wake().
class SilentClock {
public:
    SilentClock(AudioMixer& mixer, int frames)
        : m_mixer(mixer)
        , m_frames(frames)
        , m_thread([this] { run(); })
    {
    }
    ~SilentClock()
    {
        {
            std::lock_guard guard(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    // Something was started: mix from now on. Taking the lock orders this
    // after the idle check of a clock about to sleep.
    void wake()
    {
        {
            std::lock_guard guard(m_lock);
        }
        m_wake.notify_all();
    }

private:
    void run()
    {
        std::vector<float> buffer(std::size_t(m_frames) * 2);
        AudioClock::time_point start = AudioClock::now();
        long long tick = 0;
        std::unique_lock guard(m_lock);
        while (!m_quit) {
            if (m_mixer.idle()) {
                m_wake.wait(guard, [this] { return m_quit || !m_mixer.idle(); });
                // The first buffer after idle leaves at once.
                start = AudioClock::now();
                tick = 0;
                continue;
            }
            guard.unlock();
            const AudioClock::time_point now = AudioClock::now();
            m_mixer.mix(buffer.data(), m_frames, now, now);
            ++tick;
            const auto period = framesToDuration(m_frames, m_mixer.rate());
            AudioClock::time_point next = start + framesToDuration(double(tick) * m_frames, m_mixer.rate());
            if (next < now + period - std::chrono::milliseconds(1)) {
                // Late (a busy or suspended machine): with no device to keep
                // fed, catching up would only play the sounds faster than
                // their length. The buffer just mixed starts the count again.
                start = now;
                tick = 1;
                next = now + period;
            }
            guard.lock();
            m_wake.wait_until(guard, next, [this] { return m_quit; });
        }
    }

    AudioMixer& m_mixer;
    const int m_frames;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_quit = false;
    std::thread m_thread;
};

// SDL must not be paused from inside its own callback: the callback asks, and
// this thread, asleep otherwise, does it.
class DevicePauser {
public:
    explicit DevicePauser(std::function<void()> pause)
        : m_pause(std::move(pause))
        , m_thread([this] { run(); })
    {
    }
    ~DevicePauser()
    {
        {
            std::lock_guard guard(m_lock);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void ask()
    {
        {
            std::lock_guard guard(m_lock);
            m_asked = true;
        }
        m_wake.notify_all();
    }

private:
    void run()
    {
        std::unique_lock guard(m_lock);
        while (true) {
            m_wake.wait(guard, [this] { return m_quit || m_asked; });
            if (m_quit)
                return;
            m_asked = false;
            guard.unlock();
            m_pause();
            guard.lock();
        }
    }

    std::function<void()> m_pause;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_quit = false;
    bool m_asked = false;
    std::thread m_thread;
};

// The device's thread, the first time it asks for audio: round-robin where
// the system allows it, directly (CAP_SYS_NICE, RLIMIT_RTPRIO) or through a
// real-time kit, as the desktop's sound server gets it. Where both refuse, the
// thread keeps the raised nice level SDL gave it, or none.
void raiseDeviceThread()
{
    if (makeThisThreadRealtime(kAudioThreadRealtimePriority) == ThreadPriority::Realtime)
        return;
    if (!sdl().SDL_LinuxSetThreadPriorityAndPolicy || !limitRealtimeCpu(kRealtimeCpuLimitMs))
        return;
    // SDL's lowest real-time priority, 1: below the server's threads too.
    sdl().SDL_LinuxSetThreadPriorityAndPolicy(Sint64(gettid()), SDL_THREAD_PRIORITY_LOW, SCHED_RR);
}

// What the PulseAudio client queues beyond the period, in ms.
double pulseQueueMs(const QString& driver)
{
    if (driver != QLatin1String("pulseaudio"))
        return 1000.0 * kBufferFrames / kPreferredRate; // a second period, as SDL asks
    return qEnvironmentVariableIntValue("PULSE_LATENCY_MSEC");
}

// SDL is not asked for another driver, and a PulseAudio server (PipeWire's
// too) is named or has its socket where the client library looks first.
bool pulseServerExpected()
{
    const QByteArray asked = qgetenv("SDL_AUDIODRIVER");
    if (!asked.isEmpty() && asked != "pulseaudio" && asked != "pulse")
        return false;
    if (qEnvironmentVariableIsSet("PULSE_SERVER"))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return !runtime.isEmpty() && ::stat((runtime + "/pulse/native").constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

QString nameKey(const QString& name)
{
    return name.toCaseFolded();
}
} // namespace

// --- AudioVoice ---

AudioVoice::AudioVoice(std::shared_ptr<VoiceState> state, Hooks hooks)
    : m_state(std::move(state))
    , m_hooks(std::move(hooks))
{
}
AudioVoice::~AudioVoice()
{
    m_state->finish();
}
void AudioVoice::push(const float* samples, std::size_t count)
{
    m_state->push(samples, count);
    if (m_hooks.pushed)
        m_hooks.pushed();
}
void AudioVoice::finish()
{
    m_state->finish();
}
void AudioVoice::stop()
{
    if (m_hooks.stopping)
        m_hooks.stopping();
    m_state->stop();
}
bool AudioVoice::active() const
{
    return m_state->active();
}
int AudioVoice::sampleRate() const
{
    return m_state->inRate;
}
std::optional<AudioClock::time_point> AudioVoice::firstSampleTime() const
{
    return m_state->firstOutput();
}

// --- AudioEngine ---

struct AudioEngine::Impl {
    struct Sound {
        std::shared_ptr<MixSource> source;
        AudioMixer::TrackPtr track;
        std::shared_ptr<PcmSound> pcm; // null for MIDI
        std::shared_ptr<MidiSource> midi; // null for PCM
        AudioClock::time_point played {}; // the latest play's start
    };

    std::recursive_mutex lock; // the names, the decoded files and the output
    std::unique_ptr<AudioMixer> mixer;
    // A slot is closed and opened again at every play of its sound: each file
    // is decoded and resampled once while it is unchanged.
    SoundFileCache decoded;
    SDL_AudioDeviceID device = 0;
    bool sdlAudio = false;
    // Since when the device has been asked for audio (opened or resumed).
    AudioClock::time_point deviceResumed {};
    bool devicePaused = false; // on purpose, while nothing plays
    std::atomic<bool> pauseAsked { false };
    std::unique_ptr<DevicePauser> pauser;
    std::unique_ptr<SilentClock> clock;
    std::unique_ptr<PulseOutput> pulse; // instead of SDL where a server answers
    // The clock stands in for a device that went silent; the device keeps
    // running and takes over again once it asks for audio.
    std::atomic<bool> clockStandsIn { false };
    std::atomic<bool> deviceBack { false };
    bool deviceThreadRaised = false; // the device's thread only
    int frames = kBufferFrames;
    double latencyMs = 0;
    QString driver;
    int deviceFrames = 0;
    double deviceLatencyMs = 0;
    QString deviceDriver;
    std::map<QString, Sound> sounds;
    std::thread opener;

    ~Impl()
    {
        if (opener.joinable())
            opener.join();
        pulse.reset();
        SDL_AudioDeviceID closing = 0;
        {
            std::lock_guard guard(lock);
            std::swap(closing, device); // the pauser leaves it alone from now on
        }
        if (closing)
            sdl().SDL_CloseAudioDevice(closing); // the callback has run for the last time
        pauser.reset();
        sounds.clear();
        clock.reset();
        if (sdlAudio)
            sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static void callback(void* user, Uint8* stream, int bytes)
    {
        auto* self = static_cast<Impl*>(user);
        if (!self->deviceThreadRaised) {
            self->deviceThreadRaised = true;
            raiseDeviceThread();
        }
        if (self->clockStandsIn.load()) {
            std::fill(stream, stream + bytes, Uint8(0));
            self->deviceBack.store(true);
            return;
        }
        const int n = bytes / int(2 * sizeof(float));
        const AudioClock::time_point now = AudioClock::now();
        // The buffer is heard after the one the device is playing now.
        self->mixer->mix(
            reinterpret_cast<float*>(stream), n, now, now + framesToDuration(n, self->mixer->rate()));
        if (self->mixer->idle() && !self->pauseAsked.exchange(true))
            self->pauser->ask();
    }

    void pauseIfIdle()
    {
        std::lock_guard guard(lock);
        pauseAsked = false;
        if (!device || clock || devicePaused || !mixer->idle())
            return;
        sdl().SDL_PauseAudioDevice(device, 1);
        devicePaused = true;
    }

    // Applies a change to the mixer: where the output can write over what it
    // queued, at the first frame the server has not yet taken.
    void change(const std::function<void(std::uint64_t at)>& apply)
    {
        if (pulse && !clockStandsIn)
            pulse->change(apply);
        else
            apply(AudioMixer::kNext);
    }

    // Something was started or a voice opened: the output mixes again.
    void wake()
    {
        std::lock_guard guard(lock);
        if (clock) {
            clock->wake();
        } else if (device && devicePaused) {
            devicePaused = false;
            deviceResumed = AudioClock::now();
            sdl().SDL_PauseAudioDevice(device, 0);
        }
    }

    // A PulseAudio or PipeWire server of the user's.
    bool openPulse()
    {
        if (!pulseServerExpected())
            return false;
        auto kept = std::make_unique<AudioMixer>(kPreferredRate, PulseOutput::keepFrames(kPreferredRate));
        pulse = PulseOutput::open(*kept, AppInfo::appTitle().toUtf8().constData());
        if (!pulse)
            return false;
        mixer = std::move(kept);
        frames = deviceFrames = pulse->periodFrames();
        latencyMs = deviceLatencyMs = pulse->changeLatencyMs();
        driver = deviceDriver = QStringLiteral("pulseaudio (native)");
        deviceResumed = AudioClock::now();
        return true;
    }

    bool openDevice()
    {
        if (openPulse())
            return true;
        if (!loadSdl())
            return false;
        sdl().SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, AppInfo::appTitle().toUtf8().constData());
        if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        sdlAudio = true;
        const QString name = QString::fromUtf8(sdl().SDL_GetCurrentAudioDriver());
        // The dummy and disk drivers keep time only roughly; our clock is exact.
        if (name == QLatin1String("dummy") || name == QLatin1String("disk"))
            return false;
        SDL_AudioSpec want {};
        want.freq = kPreferredRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &Impl::callback;
        want.userdata = this;
        SDL_AudioSpec have {};
        device = sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (device && have.freq != 44100 && have.freq != 48000) {
            sdl().SDL_CloseAudioDevice(device);
            device = sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (!device)
            return false;
        mixer = std::make_unique<AudioMixer>(have.freq);
        pauser = std::make_unique<DevicePauser>([this] { pauseIfIdle(); });
        frames = deviceFrames = have.samples;
        latencyMs = deviceLatencyMs = 1000.0 * frames / have.freq + pulseQueueMs(name);
        driver = deviceDriver = name;
        deviceResumed = AudioClock::now();
        sdl().SDL_PauseAudioDevice(device, 0);
        return true;
    }

    void startClock()
    {
        if (!mixer)
            mixer = std::make_unique<AudioMixer>(kPreferredRate);
        frames = kClockFrames;
        latencyMs = 1000.0 * frames / mixer->rate();
        driver = QStringLiteral("silent clock");
        clock = std::make_unique<SilentClock>(*mixer, frames);
    }

    void ensureOutput()
    {
        std::lock_guard guard(lock);
        if (mixer) {
            checkDevice();
            return;
        }
        if (!openDevice()) {
            if (sdlAudio && !device) {
                sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
                sdlAudio = false;
            }
            startClock();
        }
        // The decoding libraries with the output, so that the first sound
        // (and FluidSynth, which uses libsndfile too) does not wait for them.
        preloadSoundDecoding();
    }

    // A device that stopped asking for audio (unplugged, a stuck driver, a
    // sound server starved on a busy machine or restarted) gives way to the
    // silent clock, so that waits still end, until it asks again. Our own
    // PulseAudio output is made anew for that meanwhile.
    void checkDevice()
    {
        if (!pulse && (!device || devicePaused))
            return;
        if (clock) {
            if (!clockStandsIn)
                return;
            if (pulse ? !pulse->reconnected() : !deviceBack.exchange(false)) {
                if (pulse)
                    pulse->reconnectInBackground();
                return;
            }
            clock.reset();
            if (pulse) {
                pulse->takeOver();
                deviceFrames = pulse->periodFrames();
                deviceLatencyMs = pulse->changeLatencyMs();
            }
            clockStandsIn = false;
            frames = deviceFrames;
            latencyMs = deviceLatencyMs;
            driver = deviceDriver;
            deviceResumed = AudioClock::now();
            return;
        }
        const AudioClock::time_point last = std::max(mixer->lastMix(), deviceResumed);
        if (AudioClock::now() - last < kDeviceSilenceLimit)
            return;
        deviceBack = false;
        clockStandsIn = true;
        startClock();
        if (pulse)
            pulse->reconnectInBackground();
    }

    Sound* find(const QString& name)
    {
        const auto it = sounds.find(nameKey(name));
        return it == sounds.end() ? nullptr : &it->second;
    }
};

AudioEngine::AudioEngine()
    : d(std::make_unique<Impl>())
{
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::prepareEnvironment()
{
    // SDL asks PulseAudio for a queue of one period only; the client library
    // takes a longer one from the environment, unless the user set one. Not
    // where our own PulseAudio output is to be used: the client library would
    // shorten its queue too.
    if (!qEnvironmentVariableIsSet("PULSE_LATENCY_MSEC") && !pulseServerExpected())
        qputenv("PULSE_LATENCY_MSEC", kServerBufferMs);
}

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

AudioEngine::Result AudioEngine::open(const QString& name, const QString& path, Kind kind)
{
    d->ensureOutput();
    std::lock_guard guard(d->lock);
    if (d->find(name))
        return Result::NameInUse;
    DecodeError error = DecodeError::None;
    MixSound opened = openMixSound(path, kind, d->mixer->rate(), d->decoded, MidiSequence::Synth::Pooled, &error);
    if (!opened.source)
        return error == DecodeError::FileNotFound ? Result::FileNotFound : Result::BadFile;
    Impl::Sound sound;
    sound.source = std::move(opened.source);
    sound.pcm = std::move(opened.pcm);
    sound.midi = std::move(opened.midi);
    sound.track = d->mixer->add(sound.source, false);
    d->sounds.emplace(nameKey(name), std::move(sound));
    return Result::Ok;
}

AudioEngine::Result AudioEngine::play(const QString& name)
{
    d->ensureOutput();
    AudioMixer::TrackPtr track;
    {
        std::lock_guard guard(d->lock);
        Impl::Sound* sound = d->find(name);
        if (!sound)
            return Result::NoSuchSound;
        track = sound->track;
        sound->played = AudioClock::now();
    }
    AudioMixer* const mixer = d->mixer.get();
    d->change([&](std::uint64_t at) { mixer->start(track, at); });
    d->wake();
    return Result::Ok;
}

bool AudioEngine::hasEnded(const QString& name) const
{
    d->ensureOutput();
    std::lock_guard guard(d->lock);
    const Impl::Sound* sound = d->find(name);
    if (!sound || !d->mixer->isStarted(sound->track))
        return true; // closed, or stopped
    const AudioClock::time_point now = AudioClock::now();
    if (d->mixer->isPlaying(sound->track, now))
        return false;
    // A played sound never ends before its own length has passed, whatever
    // the device's buffering. A MIDI sound's length is what the synthesizer
    // played, known once it has ended: it may stop before the file's last event.
    AudioClock::time_point floor = sound->played;
    if (sound->midi)
        floor += framesToDuration(sound->midi->playedSeconds(), 1);
    else if (sound->pcm && sound->pcm->complete())
        floor += framesToDuration(double(sound->pcm->readyFrames()), sound->pcm->rate());
    return now >= floor;
}

AudioEngine::Result AudioEngine::stop(const QString& name)
{
    std::lock_guard guard(d->lock);
    Impl::Sound* sound = d->find(name);
    if (!sound)
        return Result::NoSuchSound;
    d->change([&](std::uint64_t at) { d->mixer->stop(sound->track, at); });
    return Result::Ok;
}

AudioEngine::Result AudioEngine::close(const QString& name)
{
    Impl::Sound gone;
    {
        std::lock_guard guard(d->lock);
        const auto it = d->sounds.find(nameKey(name));
        if (it == d->sounds.end())
            return Result::NoSuchSound;
        d->change([&](std::uint64_t at) { d->mixer->remove(it->second.track, at); });
        gone = std::move(it->second);
        d->sounds.erase(it);
    }
    // gone is released here, outside the lock: a long sound's decoder thread
    // is joined on the way.
    return Result::Ok;
}

bool AudioEngine::isOpen(const QString& name) const
{
    std::lock_guard guard(d->lock);
    return d->find(name) != nullptr;
}

bool AudioEngine::isPlaying(const QString& name) const
{
    std::lock_guard guard(d->lock);
    const Impl::Sound* sound = d->find(name);
    return sound && d->mixer->isPlaying(sound->track, AudioClock::now());
}

std::optional<double> AudioEngine::lengthMs(const QString& name) const
{
    std::lock_guard guard(d->lock);
    const Impl::Sound* sound = d->find(name);
    if (!sound)
        return std::nullopt;
    if (sound->midi)
        return 1000.0 * sound->midi->lengthSeconds();
    sound->pcm->waitComplete();
    return 1000.0 * double(sound->pcm->readyFrames()) / sound->pcm->rate();
}

std::optional<AudioClock::time_point> AudioEngine::firstSampleTime(const QString& name) const
{
    std::lock_guard guard(d->lock);
    const Impl::Sound* sound = d->find(name);
    if (!sound)
        return std::nullopt;
    return sound->source->firstOutput();
}

std::optional<AudioClock::time_point> AudioEngine::firstHeardTime(const QString& name) const
{
    std::lock_guard guard(d->lock);
    const Impl::Sound* sound = d->find(name);
    if (!sound)
        return std::nullopt;
    return d->mixer->firstHeard(sound->track);
}

std::shared_ptr<AudioVoice> AudioEngine::openVoice(int sampleRate, float volume)
{
    d->ensureOutput();
    auto state = std::make_shared<VoiceState>(
        std::clamp(sampleRate, 1000, 384000), d->mixer->rate(), std::max(0.0f, volume));
    AudioMixer::TrackPtr track;
    d->change([&](std::uint64_t at) { track = d->mixer->add(state, true, 1.0f, at); });
    d->wake();
    AudioVoice::Hooks hooks;
    if (d->pulse) {
        // Its first samples, and any after it ran dry, go where it ran dry;
        // a stop takes it back from the first frame still to be taken.
        Impl* impl = d.get();
        hooks.pushed = [impl] {
            if (impl->mixer->anyStarved())
                impl->change([impl](std::uint64_t at) { impl->mixer->resumeStarved(at); });
        };
        std::weak_ptr<AudioMixer::Track> weak = track;
        hooks.stopping = [impl, weak] {
            if (const AudioMixer::TrackPtr t = weak.lock())
                impl->change([impl, &t](std::uint64_t at) { impl->mixer->remove(t, at); });
        };
    }
    return std::make_shared<AudioVoice>(state, std::move(hooks));
}

void AudioEngine::openOutputInBackground()
{
    std::lock_guard guard(d->lock);
    if (d->mixer || d->opener.joinable())
        return;
    d->opener = std::thread([this] {
        d->ensureOutput();
        MidiSequence::prepare();
    });
}

int AudioEngine::outputRate()
{
    d->ensureOutput();
    return d->mixer->rate();
}

int AudioEngine::bufferFrames()
{
    d->ensureOutput();
    std::lock_guard guard(d->lock);
    return d->frames;
}

double AudioEngine::outputLatencyMs()
{
    d->ensureOutput();
    std::lock_guard guard(d->lock);
    return d->latencyMs;
}

std::uint64_t AudioEngine::buffersMixed()
{
    d->ensureOutput();
    return d->mixer->mixCount();
}

QString AudioEngine::driverName()
{
    d->ensureOutput();
    std::lock_guard guard(d->lock);
    return d->driver;
}

void AudioEngine::closeAll()
{
    std::map<QString, Impl::Sound> gone;
    {
        std::lock_guard guard(d->lock);
        d->change([&](std::uint64_t at) {
            for (auto& [key, sound] : d->sounds)
                d->mixer->remove(sound.track, at);
        });
        gone.swap(d->sounds);
    }
}
