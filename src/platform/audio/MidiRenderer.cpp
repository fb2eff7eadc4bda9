// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/MidiRenderer.h"

#include "platform/base/FileAccess.h"
#include "platform/base/LazyLibrary.h"
#include "platform/base/RuntimeLibraries.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
constexpr qint64 kMaxMidiBytes = 16 * 1024 * 1024;
constexpr int kBlockFrames = 64; // the synth's own block
constexpr double kMaxTailSeconds = 1.0; // notes ringing out after the last event
constexpr double kMaxSeconds = 10 * 60; // longer sequences are cut here
constexpr double kSynthGain = 0.4;
constexpr std::size_t kPooledSynths = 4;

const char* const kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// FluidSynth and what it brings (GLib, libinstpatch, JACK, PulseAudio and
// more) took a good part of the start-up and some MB: opened with the first
// MIDI sound instead, in a run that has one.
struct FluidSynthApi {
    decltype(&::new_fluid_settings) new_fluid_settings = nullptr;
    decltype(&::delete_fluid_settings) delete_fluid_settings = nullptr;
    decltype(&::fluid_settings_setnum) fluid_settings_setnum = nullptr;
    decltype(&::fluid_settings_setstr) fluid_settings_setstr = nullptr;
    decltype(&::fluid_settings_setint) fluid_settings_setint = nullptr;
    decltype(&::new_fluid_synth) new_fluid_synth = nullptr;
    decltype(&::delete_fluid_synth) delete_fluid_synth = nullptr;
    decltype(&::fluid_synth_sfload) fluid_synth_sfload = nullptr;
    decltype(&::fluid_synth_all_sounds_off) fluid_synth_all_sounds_off = nullptr;
    decltype(&::fluid_synth_system_reset) fluid_synth_system_reset = nullptr;
    decltype(&::fluid_synth_write_float) fluid_synth_write_float = nullptr;
    decltype(&::fluid_synth_get_active_voice_count) fluid_synth_get_active_voice_count = nullptr;
    decltype(&::fluid_set_log_function) fluid_set_log_function = nullptr;
    decltype(&::new_fluid_player) new_fluid_player = nullptr;
    decltype(&::delete_fluid_player) delete_fluid_player = nullptr;
    decltype(&::fluid_player_add_mem) fluid_player_add_mem = nullptr;
    decltype(&::fluid_player_play) fluid_player_play = nullptr;
    decltype(&::fluid_player_stop) fluid_player_stop = nullptr;
    decltype(&::fluid_player_get_status) fluid_player_get_status = nullptr;
};

// Null when the library or one of its functions is missing.
const FluidSynthApi* loadFluidSynth()
{
    return lazyApi<FluidSynthApi>(RuntimeLibraries::FluidSynth, [](const LazyLibrary& library, FluidSynthApi& api) {
        return library.bind(api.new_fluid_settings, "new_fluid_settings")
            && library.bind(api.delete_fluid_settings, "delete_fluid_settings")
            && library.bind(api.fluid_settings_setnum, "fluid_settings_setnum")
            && library.bind(api.fluid_settings_setstr, "fluid_settings_setstr")
            && library.bind(api.fluid_settings_setint, "fluid_settings_setint")
            && library.bind(api.new_fluid_synth, "new_fluid_synth")
            && library.bind(api.delete_fluid_synth, "delete_fluid_synth")
            && library.bind(api.fluid_synth_sfload, "fluid_synth_sfload")
            && library.bind(api.fluid_synth_all_sounds_off, "fluid_synth_all_sounds_off")
            && library.bind(api.fluid_synth_system_reset, "fluid_synth_system_reset")
            && library.bind(api.fluid_synth_write_float, "fluid_synth_write_float")
            && library.bind(api.fluid_synth_get_active_voice_count, "fluid_synth_get_active_voice_count")
            && library.bind(api.fluid_set_log_function, "fluid_set_log_function")
            && library.bind(api.new_fluid_player, "new_fluid_player")
            && library.bind(api.delete_fluid_player, "delete_fluid_player")
            && library.bind(api.fluid_player_add_mem, "fluid_player_add_mem")
            && library.bind(api.fluid_player_play, "fluid_player_play")
            && library.bind(api.fluid_player_stop, "fluid_player_stop")
            && library.bind(api.fluid_player_get_status, "fluid_player_get_status");
    });
}

// For code that runs only once a sequence exists, which needs the library.
const FluidSynthApi& fluid()
{
    return *loadFluidSynth();
}

// FluidSynth loads a sound font inside an OpenMP region of the runtime's
// default size, one thread a core, whose threads then spin for a while; with
// an uncompressed font the work is all on one thread anyway. The team size is
// a per-thread setting of the runtime FluidSynth was built with, if any: the
// one already loaded for it, never a second one.
void loadOnOneThread()
{
    using SetNumThreads = void (*)(int);
    static const SetNumThreads setNumThreads = []() -> SetNumThreads {
        void* runtime = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return runtime ? reinterpret_cast<SetNumThreads>(dlsym(runtime, "omp_set_num_threads")) : nullptr;
    }();
    if (setNumThreads)
        setNumThreads(1);
}

// Synths keep their sound font loaded between sounds: loading it is the slow
// part of opening a MIDI sound.
struct SynthPool {
    std::mutex lock;
    fluid_settings_t* settings = nullptr;
    int rate = 0;
    std::vector<fluid_synth_t*> idle;

    void configure(int outRate)
    {
        if (settings && rate == outRate)
            return;
        // The old settings stay alive for synths still using them.
        for (fluid_synth_t* s : idle)
            fluid().delete_fluid_synth(s);
        idle.clear();
        settings = fluid().new_fluid_settings();
        fluid().fluid_settings_setnum(settings, "synth.sample-rate", outRate);
        fluid().fluid_settings_setnum(settings, "synth.gain", kSynthGain);
        fluid().fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid().fluid_settings_setint(settings, "synth.cpu-cores", 1);
        rate = outRate;
    }

    fluid_synth_t* create(const QString& font)
    {
        loadOnOneThread();
        fluid_synth_t* s = fluid().new_fluid_synth(settings);
        if (s && fluid().fluid_synth_sfload(s, QFile::encodeName(font).constData(), 1) == FLUID_FAILED) {
            fluid().delete_fluid_synth(s);
            s = nullptr;
        }
        return s;
    }

    // Everything under the lock, so that an open waits for a load under way
    // rather than loading the font a second time. The first open loads it:
    // nothing is loaded for a run without MIDI sounds.
    fluid_synth_t* acquire(int outRate, const QString& font, bool fresh)
    {
        if (!loadFluidSynth())
            return nullptr;
        std::lock_guard guard(lock);
        configure(outRate);
        if (!fresh && !idle.empty()) {
            fluid_synth_t* s = idle.back();
            idle.pop_back();
            return s;
        }
        return create(font);
    }

    // played: whether the synth rendered since it was reset. The synth only
    // carries out a reset as it renders, so resets of a synth opened and
    // closed unplayed piled up: after 30 000 such sounds the next one first
    // played 200 ms late, holding up the whole mix.
    void release(fluid_synth_t* s, int outRate, bool played, bool keep)
    {
        if (!keep) {
            fluid().delete_fluid_synth(s);
            return;
        }
        if (played) {
            fluid().fluid_synth_all_sounds_off(s, -1);
            fluid().fluid_synth_system_reset(s);
        }
        std::lock_guard guard(lock);
        if (outRate == rate && idle.size() < kPooledSynths)
            idle.push_back(s);
        else
            fluid().delete_fluid_synth(s);
    }
};

SynthPool& pool()
{
    static SynthPool* p = new SynthPool; // lives to the end of the process
    return *p;
}

void silenceFluidSynth()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (const FluidSynthApi* api = loadFluidSynth())
            for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
                api->fluid_set_log_function(level, nullptr, nullptr);
    });
}
} // namespace

void MidiSequence::prepare()
{
    const FluidSynthApi* api = loadFluidSynth();
    if (!api)
        return;
    silenceFluidSynth();
    // The first synthesizer sets up tables and loaders for the whole process;
    // a second one takes a fifth of the time. Under the pool's lock, so that
    // a first MIDI sound opened meanwhile waits rather than sets them up too.
    std::lock_guard guard(pool().lock);
    fluid_settings_t* settings = api->new_fluid_settings();
    if (!settings)
        return;
    api->fluid_settings_setint(settings, "synth.cpu-cores", 1);
    if (fluid_synth_t* synth = api->new_fluid_synth(settings))
        api->delete_fluid_synth(synth);
    api->delete_fluid_settings(settings);
}

QString MidiSequence::soundFont()
{
    for (const char* path : kSoundFonts) {
        const QFileInfo info(QString::fromLatin1(path));
        if (info.isFile() && info.isReadable())
            return info.absoluteFilePath();
    }
    return {};
}

bool MidiSequence::looksLikeMidi(const QByteArray& bytes)
{
    if (bytes.size() < 14 || !bytes.startsWith("MThd"))
        return false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    const quint32 headerLength = qFromBigEndian<quint32>(p + 4);
    if (headerLength < 6 || headerLength > size - 8)
        return false;
    qint64 at = 8 + qint64(headerLength);
    while (at + 8 <= size) {
        const quint32 length = qFromBigEndian<quint32>(p + at + 4);
        if (length > size - at - 8)
            return false;
        if (bytes.mid(at, 4) == "MTrk")
            return true;
        at += 8 + qint64(length);
    }
    return false;
}

std::unique_ptr<MidiSequence> MidiSequence::open(const QString& path, int outRate, DecodeError* error, Synth use)
{
    auto fail = [error](DecodeError e) {
        if (error)
            *error = e;
        return std::unique_ptr<MidiSequence>();
    };
    if (error)
        *error = DecodeError::None;
    silenceFluidSynth();
    FileAccess::ReadResult read = FileAccess::readRegularFile(path, kMaxMidiBytes);
    if (read.error == FileAccess::ReadError::TooLarge)
        return fail(DecodeError::BadFile);
    if (!read.ok())
        return fail(DecodeError::FileNotFound);
    QByteArray data = std::move(read.bytes);
    if (!looksLikeMidi(data))
        return fail(DecodeError::BadFile);
    const QString font = soundFont();
    if (font.isEmpty())
        return fail(DecodeError::BadFile);
    fluid_synth_t* synth = pool().acquire(outRate, font, use == Synth::Fresh);
    if (!synth)
        return fail(DecodeError::BadFile);
    const double seconds = std::min(lengthSeconds(data), kMaxSeconds);
    const auto endFrame = static_cast<long long>(std::ceil(seconds * outRate));
    return std::unique_ptr<MidiSequence>(
        new MidiSequence(synth, use == Synth::Pooled, std::move(data), outRate, endFrame));
}

MidiSequence::MidiSequence(fluid_synth_t* synth, bool pooled, QByteArray data, int rate, long long endFrame)
    : m_synth(synth)
    , m_pooled(pooled)
    , m_data(std::move(data))
    , m_rate(rate)
    , m_endFrame(endFrame)
    , m_block(std::size_t(kBlockFrames) * 2)
{
}

MidiSequence::~MidiSequence()
{
    finishBlock();
    if (m_player) {
        fluid().fluid_player_stop(m_player);
        fluid().delete_fluid_player(m_player);
    }
    pool().release(m_synth, m_rate, m_player != nullptr, m_pooled);
}

void MidiSequence::rewind()
{
    // What is left of the block rendered last would come first: the sound
    // before the rewind, and the new start up to 63 frames late.
    finishBlock();
    if (m_player) {
        fluid().fluid_player_stop(m_player);
        fluid().delete_fluid_player(m_player);
        m_player = nullptr;
    }
    fluid().fluid_synth_all_sounds_off(m_synth, -1);
    fluid().fluid_synth_system_reset(m_synth);
    m_player = fluid().new_fluid_player(m_synth);
    m_ended = !m_player
        || fluid().fluid_player_add_mem(m_player, m_data.constData(), std::size_t(m_data.size())) != FLUID_OK
        || fluid().fluid_player_play(m_player) != FLUID_OK;
    m_rendered = 0;
    m_tailFrames = 0;
}

void MidiSequence::write(float* out, int frames, float gain)
{
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlockFrames, frames - done);
        float* b = m_block.data();
        fluid().fluid_synth_write_float(m_synth, n, b, 0, 2, b, 1, 2);
        m_blockUsed = (m_blockUsed + n) % kBlockFrames;
        float* o = out + std::size_t(done) * 2;
        for (int i = 0; i < n * 2; ++i)
            o[i] += b[i] * gain;
        done += n;
    }
}

void MidiSequence::finishBlock()
{
    if (m_blockUsed == 0)
        return;
    float* b = m_block.data();
    fluid().fluid_synth_write_float(m_synth, kBlockFrames - m_blockUsed, b, 0, 2, b, 1, 2);
    m_blockUsed = 0;
}

int MidiSequence::render(float* out, int frames, float gain, bool* ended)
{
    if (!m_player && !m_ended)
        rewind();
    int done = 0;
    while (done < frames && !m_ended) {
        const int n = int(std::min<long long>(frames - done, m_endFrame - m_rendered));
        if (n > 0) {
            write(out + std::size_t(done) * 2, n, gain);
            done += n;
            m_rendered += n;
        }
        // The player itself runs on for seconds after the last event.
        m_ended = m_rendered >= m_endFrame || fluid().fluid_player_get_status(m_player) == FLUID_PLAYER_DONE;
    }
    *ended = m_ended;
    return m_ended ? done : frames;
}

bool MidiSequence::renderTail(float* out, int frames, float gain)
{
    if (!m_player || fluid().fluid_synth_get_active_voice_count(m_synth) == 0
        || m_tailFrames >= static_cast<long long>(kMaxTailSeconds * m_rate))
        return false;
    write(out, frames, gain);
    m_tailFrames += frames;
    return true;
}

namespace {
// Reads a variable-length quantity; false past the end.
bool readVarLen(const uchar* p, qint64 end, qint64& at, quint32& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end)
            return false;
        const uchar b = p[at++];
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}
} // namespace

double MidiSequence::lengthSeconds(const QByteArray& smf)
{
    if (!looksLikeMidi(smf))
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(smf.constData());
    const qint64 size = smf.size();
    const quint32 headerLength = qFromBigEndian<quint32>(p + 4);
    const quint16 division = qFromBigEndian<quint16>(p + 12);
    std::vector<std::pair<quint64, quint32>> tempos; // tick, microseconds a quarter note
    quint64 lastTick = 0;
    for (qint64 at = 8 + qint64(headerLength); at + 8 <= size;) {
        const quint32 length = qFromBigEndian<quint32>(p + at + 4);
        const qint64 start = at + 8;
        const qint64 end = std::min(size, start + qint64(length));
        const bool isTrack = smf.mid(at, 4) == "MTrk";
        at = start + qint64(length);
        if (!isTrack)
            continue;
        // A damaged event ends the track where the last whole one stands.
        quint64 tick = 0;
        uchar status = 0;
        for (qint64 i = start; i < end;) {
            quint32 delta;
            if (!readVarLen(p, end, i, delta) || i >= end)
                break;
            uchar b = p[i];
            if (b & 0x80) {
                ++i;
                if (b < 0xF0)
                    status = b;
            } else if (status) {
                b = status; // running status
            } else {
                break;
            }
            bool endOfTrack = false;
            if (b == 0xFF) {
                if (i >= end)
                    break;
                const uchar type = p[i++];
                quint32 len;
                if (!readVarLen(p, end, i, len) || qint64(len) > end - i)
                    break;
                if (type == 0x51 && len == 3)
                    tempos.emplace_back(
                        tick + delta, (quint32(p[i]) << 16) | (quint32(p[i + 1]) << 8) | p[i + 2]);
                endOfTrack = type == 0x2F;
                i += qint64(len);
            } else if (b == 0xF0 || b == 0xF7) {
                quint32 len;
                if (!readVarLen(p, end, i, len) || qint64(len) > end - i)
                    break;
                i += qint64(len);
            } else if (b >= 0x80 && b < 0xF0) {
                const int data = (b & 0xF0) == 0xC0 || (b & 0xF0) == 0xD0 ? 1 : 2;
                if (data > end - i)
                    break;
                i += data;
            } else {
                break; // system common messages do not belong in a file
            }
            tick += delta;
            lastTick = std::max(lastTick, tick);
            if (endOfTrack)
                break;
        }
    }
    if (division & 0x8000) {
        // Frames a second (29 stands for 29.97) times ticks a frame.
        const int fps = -int(qint8(division >> 8));
        const double rate = (fps == 29 ? 29.97 : fps) * (division & 0xFF);
        return rate > 0 ? double(lastTick) / rate : 0;
    }
    if (division == 0)
        return 0;
    std::stable_sort(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.first < b.first; });
    double seconds = 0;
    quint64 tick = 0;
    double usPerQuarter = 500000; // 120 beats a minute until told otherwise
    for (const auto& [at, us] : tempos) {
        if (at >= lastTick)
            break;
        seconds += double(at - tick) * usPerQuarter / division / 1e6;
        tick = at;
        usPerQuarter = us;
    }
    return seconds + double(lastTick - tick) * usPerQuarter / division / 1e6;
}
