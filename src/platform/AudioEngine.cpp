/*
 * Implements the audio interface without producing sound. Requests on named sounds report failure
 * or absence at once, whatever the name. A voice can still be opened: it discards its samples and
 * shares a small state holding its rate and whether it has ended.
 */
#include "platform/AudioEngine.h"

#include <atomic>

// The flag is atomic, so one thread may end a voice while another asks whether it is active.
struct VoiceState {
    int rate = 22050;
    std::atomic<bool> ended { false };
};

AudioVoice::AudioVoice(std::shared_ptr<VoiceState> state)
    : m_state(std::move(state))
{
}
AudioVoice::~AudioVoice() { finish(); }
void AudioVoice::push(const float*, std::size_t) { }
// Nothing is queued, so finishing has nothing to play out and ends the voice as immediately as
// stop().
void AudioVoice::finish() { m_state->ended = true; }
void AudioVoice::stop() { m_state->ended = true; }
bool AudioVoice::active() const { return !m_state->ended; }
int AudioVoice::sampleRate() const { return m_state->rate; }
void AudioVoice::setVolume(float) { }
std::optional<AudioClock::time_point> AudioVoice::firstSampleTime() const { return std::nullopt; }

// Empty, but std::unique_ptr needs the complete type where the engine is constructed and
// destroyed.
struct AudioEngine::Impl { };

AudioEngine::AudioEngine()
    : d(std::make_unique<Impl>())
{
}
AudioEngine::~AudioEngine() = default;
AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}
AudioEngine::Result AudioEngine::open(const QString&, const QString&, Kind) { return Result::BadFile; }
AudioEngine::Result AudioEngine::play(const QString&, bool) { return Result::NoSuchSound; }
AudioEngine::Result AudioEngine::stop(const QString&) { return Result::NoSuchSound; }
AudioEngine::Result AudioEngine::close(const QString&) { return Result::NoSuchSound; }
bool AudioEngine::isOpen(const QString&) const { return false; }
bool AudioEngine::isPlaying(const QString&) const { return false; }
std::optional<double> AudioEngine::lengthMs(const QString&) const { return std::nullopt; }
std::optional<AudioClock::time_point> AudioEngine::firstSampleTime(const QString&) const { return std::nullopt; }
// Each call makes a separate voice that reports the requested rate back unchecked; the second
// argument has no effect.
std::shared_ptr<AudioVoice> AudioEngine::openVoice(int sampleRate, float)
{
    auto state = std::make_shared<VoiceState>();
    state->rate = sampleRate;
    return std::make_shared<AudioVoice>(state);
}
int AudioEngine::outputRate() { return 48000; }
int AudioEngine::bufferFrames() { return 256; }
double AudioEngine::outputLatencyMs() { return 0; }
QString AudioEngine::driverName() { return QStringLiteral("silent clock"); }
void AudioEngine::closeAll() { }
