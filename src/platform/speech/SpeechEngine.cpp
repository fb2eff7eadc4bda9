// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechEngine.h"

#include "platform/audio/AudioEngine.h"
#include "platform/audio/OfflineMixer.h"
#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"
#include "platform/base/StartUpTrace.h"
#include "platform/reading/KanaReading.h"
#include "platform/speech/SpeechAdjustDialog.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <array>
#include <atomic>
#include <condition_variable>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// The voice library keeps one state per process.
std::atomic<bool> g_voiceInUse { false };

// Audio handed to the callback in pieces of this length (ms): short pieces
// make the first sound come early.
constexpr int kCallbackBufferMs = 20;

class AudioVoiceOutput : public SpeechOutput {
public:
    explicit AudioVoiceOutput(std::shared_ptr<AudioVoice> voice)
        : m_voice(std::move(voice))
    {
    }
    void push(const float* samples, std::size_t count) override { m_voice->push(samples, count); }
    void finish() override { m_voice->finish(); }
    void stop() override { m_voice->stop(); }
    bool active() const override { return m_voice->active(); }

private:
    std::shared_ptr<AudioVoice> m_voice;
};

// espeak-ng and what it brings (its audio output library with the
// PulseAudio and ALSA clients) are opened for the first utterance.
struct VoiceLibraryApi {
    decltype(&::espeak_Initialize) espeak_Initialize = nullptr;
    decltype(&::espeak_SetVoiceByName) espeak_SetVoiceByName = nullptr;
    decltype(&::espeak_SetSynthCallback) espeak_SetSynthCallback = nullptr;
    decltype(&::espeak_SetParameter) espeak_SetParameter = nullptr;
    decltype(&::espeak_Synth) espeak_Synth = nullptr;
    decltype(&::espeak_ng_InitializePath) espeak_ng_InitializePath = nullptr;
    decltype(&::espeak_Info) espeak_Info = nullptr;
};

// Null when the library or one of its functions is missing.
const VoiceLibraryApi* loadVoiceLibrary()
{
    return lazyApi<VoiceLibraryApi>(RuntimeLibraries::EspeakNg, [](const LazyLibrary& library, VoiceLibraryApi& api) {
        return library.bind(api.espeak_Initialize, "espeak_Initialize")
            && library.bind(api.espeak_SetVoiceByName, "espeak_SetVoiceByName")
            && library.bind(api.espeak_SetSynthCallback, "espeak_SetSynthCallback")
            && library.bind(api.espeak_SetParameter, "espeak_SetParameter")
            && library.bind(api.espeak_Synth, "espeak_Synth")
            && library.bind(api.espeak_ng_InitializePath, "espeak_ng_InitializePath")
            && library.bind(api.espeak_Info, "espeak_Info");
    });
}

// For code that runs only once the library was loaded.
const VoiceLibraryApi& voiceLibrary()
{
    return *loadVoiceLibrary();
}

// The voice library is set up once and stays for the process: taking it down
// (espeak_Terminate) can hang on its own internal thread. 0 without it.
int voiceLibraryRate()
{
    static const int rate = loadVoiceLibrary()
        ? voiceLibrary().espeak_Initialize(
              AUDIO_OUTPUT_SYNCHRONOUS, kCallbackBufferMs, nullptr, espeakINITIALIZE_DONT_EXIT)
        : 0;
    return rate;
}

bool isVoiceData(const QString& folder)
{
    return QFile::exists(folder + QStringLiteral("/phontab"));
}

// The voice library's data folder, as the library itself finds it: the one
// in ESPEAK_DATA_PATH, else where its package puts it. Asks the library only
// when neither holds the data.
QString voiceDataFolder()
{
    if (const QString env = qEnvironmentVariable("ESPEAK_DATA_PATH"); !env.isEmpty()) {
        const QString folder = env + QStringLiteral("/espeak-ng-data");
        if (isVoiceData(folder))
            return folder;
    }
    for (const char* folder : { FD40_ESPEAK_DATA, "/usr/share/espeak-ng-data" })
        if (isVoiceData(QString::fromUtf8(folder)))
            return QString::fromUtf8(folder);
    if (!loadVoiceLibrary())
        return {};
    voiceLibrary().espeak_ng_InitializePath(nullptr);
    const char* data = nullptr;
    voiceLibrary().espeak_Info(&data);
    return data ? QString::fromLocal8Bit(data) : QString();
}

// The voice's file in the voice library's data, as the name the library
// loads it by without listing every voice first ("jpx/ja" for "ja"); "" when
// there is no such voice. Only reads the folder, without setting the library up.
QString findVoice(const QString& name)
{
    const QString data = voiceDataFolder();
    if (name.isEmpty() || data.isEmpty())
        return {};
    const std::array<QDir, 2> roots { QDir(data + QStringLiteral("/voices")),
        QDir(data + QStringLiteral("/lang")) };
    for (const QDir& root : roots)
        if (root.exists(name))
            return name;
    // A voice mostly sits one folder down, under its language family: those
    // are looked at before the whole tree (some 350 files) is listed.
    for (const QDir& root : roots)
        for (const QString& family : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo(root.filePath(family + u'/' + name)).isFile())
                return family + u'/' + name;
    for (const QDir& root : roots) {
        QDirIterator it(root.path(), { name }, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            return root.relativeFilePath(it.next());
    }
    return {};
}

std::shared_ptr<SpeechOutput> openAudioVoice(int sampleRate, float volume)
{
    auto voice = AudioEngine::instance().openVoice(sampleRate, volume);
    if (!voice)
        return nullptr;
    return std::make_shared<AudioVoiceOutput>(std::move(voice));
}
} // namespace

SpeechConfig offlineSpeechConfig(OfflineMixer& mixer, SpeechConfig config)
{
    config.openOutput = [&mixer](int sampleRate, float volume) -> std::shared_ptr<SpeechOutput> {
        return std::make_shared<AudioVoiceOutput>(mixer.openVoice(sampleRate, volume));
    };
    config.synchronous = true;
    return config;
}

struct SpeechEngine::Impl {
    SpeechConfig config;
    QString voiceFile; // as the voice library loads it
    int sampleRate = 22050;

    mutable std::mutex mutex;
    std::condition_variable wake;
    VoiceSettings settings;

    struct Job {
        QString text;
        VoiceSettings settings;
        std::shared_ptr<SpeechOutput> output;
        quint64 generation = 0;
    };
    std::optional<Job> job;
    bool busy = false; // the worker is reading or synthesizing a job
    quint64 busyGeneration = 0;
    std::shared_ptr<SpeechOutput> current;
    qint32 status = kIdle;
    enum class Load { Pending, Ok, Failed } load = Load::Pending;
    bool loadAsked = false; // by the first utterance or a wait for the load
    bool quit = false;
    std::optional<std::chrono::steady_clock::time_point> firstSample;

    // Every SpeakText and StopSpeaking moves it on; a synthesis of an older
    // generation stops at its next piece of audio.
    std::atomic<quint64> generation { 0 };

    std::thread worker;

    // Passed through the voice library to the callback.
    struct Utterance {
        Impl* impl;
        quint64 generation;
        SpeechOutput* output;
        std::vector<float> buffer;
        bool first = true;
    };

    void run();
    std::unique_ptr<KanaReader> loadVoiceAndDictionary();
    void waitForLoad(std::unique_lock<std::mutex>& lock);
    void speak(Job& job, const KanaReader& reader);
    static int callback(short* wav, int count, espeak_EVENT* events);

    // Stops the running utterance. Caller holds the mutex.
    void stopCurrentLocked()
    {
        ++generation;
        job.reset();
        if (current)
            current->stop();
        current.reset();
    }
};

int SpeechEngine::Impl::callback(short* wav, int count, espeak_EVENT* events)
{
    auto* u = events ? static_cast<Utterance*>(events->user_data) : nullptr;
    if (!u)
        return 0;
    if (u->impl->generation.load() != u->generation)
        return 1; // stopped: abort the synthesis
    if (!wav || count <= 0)
        return 0;
    u->buffer.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        u->buffer[size_t(i)] = float(wav[i]) / 32768.0f;
    if (u->first) {
        u->first = false;
        std::lock_guard lock(u->impl->mutex);
        if (u->impl->generation.load() == u->generation)
            u->impl->firstSample = std::chrono::steady_clock::now();
    }
    u->output->push(u->buffer.data(), u->buffer.size());
    return 0;
}

// The voice and the dictionary take memory and some ms of work: they are
// loaded here on the first use, not at creation, which is at start-up.
std::unique_ptr<KanaReader> SpeechEngine::Impl::loadVoiceAndDictionary()
{
    const int rate = voiceLibraryRate();
    if (rate <= 0 || voiceLibrary().espeak_SetVoiceByName(voiceFile.toUtf8().constData()) != EE_OK)
        return nullptr;
    voiceLibrary().espeak_SetSynthCallback(&Impl::callback);
    std::unique_ptr<KanaReader> reader = KanaReader::open(config.dictionaryDir);
    std::lock_guard lock(mutex);
    sampleRate = rate;
    return reader;
}

void SpeechEngine::Impl::waitForLoad(std::unique_lock<std::mutex>& lock)
{
    loadAsked = true;
    wake.notify_all();
    wake.wait(lock, [&] { return load != Load::Pending; });
}

void SpeechEngine::Impl::run()
{
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return quit || loadAsked || job.has_value(); });
    if (quit)
        return;
    lock.unlock();
    std::unique_ptr<KanaReader> reader = loadVoiceAndDictionary();
    lock.lock();
    load = reader ? Load::Ok : Load::Failed;
    wake.notify_all();
    while (true) {
        wake.wait(lock, [&] { return quit || job.has_value(); });
        if (quit)
            break;
        Job next = std::move(*job);
        job.reset();
        busy = true;
        busyGeneration = next.generation;
        lock.unlock();
        if (reader)
            speak(next, *reader);
        lock.lock();
        busy = false;
        wake.notify_all(); // a synchronous SpeakText waits for this
        if (!reader && generation.load() == next.generation) {
            status = kCannotSpeak;
            if (next.output)
                next.output->stop();
        }
    }
}

void SpeechEngine::Impl::speak(Job& next, const KanaReader& reader)
{
    const QString reading = reader.reading(next.text);
    bool failed = false;
    if (!reading.isEmpty() && next.output) {
        voiceLibrary().espeak_SetParameter(espeakRATE, next.settings.wordsPerMinute(), 0);
        voiceLibrary().espeak_SetParameter(espeakPITCH, next.settings.pitch, 0);
        Utterance u { this, next.generation, next.output.get(), {}, true };
        const QByteArray utf8 = reading.toUtf8();
        const espeak_ERROR e = voiceLibrary().espeak_Synth(
            utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &u);
        failed = e != EE_OK;
    }
    std::lock_guard lock(mutex);
    if (generation.load() != next.generation || !next.output)
        return;
    if (failed) {
        next.output->stop();
        status = kCannotSpeak;
    } else {
        next.output->finish();
    }
}

SpeechEngine::SpeechEngine(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

std::shared_ptr<SpeechEngine> SpeechEngine::create(const SpeechConfig& config)
{
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    if (impl->config.dictionaryDir.isEmpty())
        impl->config.dictionaryDir = KanaReader::defaultDictionaryDir();
    if (impl->config.voiceName.isEmpty())
        impl->config.voiceName = QStringLiteral("ja");
    if (impl->config.settingsPath.isEmpty())
        impl->config.settingsPath = VoiceSettings::defaultPath();
    if (!impl->config.openOutput)
        impl->config.openOutput = openAudioVoice;

    // The dictionary's files and the voice's file are looked for here; both
    // are loaded on the worker when first needed.
    if (!KanaReader::dictionaryPresent(impl->config.dictionaryDir))
        return nullptr;
    if (g_voiceInUse.exchange(true))
        return nullptr;
    impl->voiceFile = findVoice(impl->config.voiceName);
    if (impl->voiceFile.isEmpty()) {
        g_voiceInUse = false;
        return nullptr;
    }
    impl->settings = VoiceSettings::load(impl->config.settingsPath);
    startUpMark("speech");
    Impl* raw = impl.get();
    impl->worker = std::thread([raw] { raw->run(); });
    return std::shared_ptr<SpeechEngine>(new SpeechEngine(std::move(impl)));
}

SpeechEngine::~SpeechEngine()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopCurrentLocked();
        d->quit = true;
        d->wake.notify_all();
    }
    d->worker.join();
    g_voiceInUse = false;
}

qint32 SpeechEngine::SpeakText(const QString& text)
{
    return speakWith(text, settings());
}

qint32 SpeechEngine::speakWith(const QString& text, const VoiceSettings& s)
{
    const VoiceSettings v = s.clamped();
    int rate = 0;
    {
        std::unique_lock lock(d->mutex);
        d->stopCurrentLocked();
        d->firstSample.reset();
        d->waitForLoad(lock); // the first utterance waits for the voice
        if (d->load == Impl::Load::Failed) {
            d->status = kCannotSpeak;
            return kFailed;
        }
        rate = d->sampleRate;
    }
    // Outside the lock: the audio engine is used from this thread only.
    std::shared_ptr<SpeechOutput> output = d->config.openOutput(rate, float(v.volume) / 100.0f);
    std::unique_lock lock(d->mutex);
    if (!output) {
        d->status = kCannotSpeak;
        return kOk;
    }
    d->status = kIdle;
    d->current = output;
    const quint64 generation = d->generation.load();
    d->job = Impl::Job { text, v, output, generation };
    d->wake.notify_all();
    if (d->config.synchronous)
        d->wake.wait(lock, [&] { return !d->job && !(d->busy && d->busyGeneration == generation); });
    return kOk;
}

qint32 SpeechEngine::StopSpeaking()
{
    std::lock_guard lock(d->mutex);
    d->stopCurrentLocked();
    d->status = kIdle;
    return kOk;
}

qint32 SpeechEngine::ReadStatus(qint32* value)
{
    if (!value)
        return kFailed;
    std::lock_guard lock(d->mutex);
    if (d->job || (d->busy && d->busyGeneration == d->generation.load())
        || (d->current && d->current->active()))
        *value = kSpeaking;
    else
        *value = d->status;
    return kOk;
}

qint32 SpeechEngine::ShowAdjustDialog(QWidget* owner, const QString& title)
{
    SpeechAdjustDialog dialog(owner, title, settings());
    QObject::connect(&dialog, &SpeechAdjustDialog::sampleRequested, &dialog,
        [this](const QString& text, const VoiceSettings& s) { speakWith(text, s); });
    const int result = dialog.exec();
    StopSpeaking();
    if (result != QDialog::Accepted)
        return kOk;
    if (!setSettings(dialog.values())) {
        QMessageBox::warning(owner, title,
            QStringLiteral("音声の設定をファイルに保存できませんでした。\n%1").arg(d->config.settingsPath));
        return kFailed;
    }
    return kOk;
}

VoiceSettings SpeechEngine::settings() const
{
    std::lock_guard lock(d->mutex);
    return d->settings;
}

bool SpeechEngine::setSettings(const VoiceSettings& s)
{
    const VoiceSettings v = s.clamped();
    {
        std::lock_guard lock(d->mutex);
        d->settings = v;
    }
    return v.save(d->config.settingsPath);
}

bool SpeechEngine::waitUntilLoaded()
{
    std::unique_lock lock(d->mutex);
    d->waitForLoad(lock);
    return d->load == Impl::Load::Ok;
}

int SpeechEngine::sampleRate() const
{
    std::lock_guard lock(d->mutex);
    return d->sampleRate;
}

std::optional<std::chrono::steady_clock::time_point> SpeechEngine::firstSampleTime() const
{
    std::lock_guard lock(d->mutex);
    return d->firstSample;
}
