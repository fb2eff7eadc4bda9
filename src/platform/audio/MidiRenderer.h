// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/audio/AudioDecoder.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

// A standard MIDI file played by FluidSynth with the General MIDI sound font,
// rendered block by block as the mixer asks for it. Not thread-safe: the mixer
// calls rewind() and render() under its lock.
class MidiSequence {
public:
    // Pooled: a synthesizer kept from an earlier sound, quick to open (some
    // 10 ms less), whose reverb may still ring with that sound. Fresh: one of
    // its own, silent and at the same phase of its chorus and reverb at every
    // open, so that the sound is the same whatever played before.
    enum class Synth { Pooled, Fresh };
    // Null with *error set when the file cannot be read, is not a standard MIDI
    // file, or no sound font was found (MIDI then plays nothing).
    static std::unique_ptr<MidiSequence> open(
        const QString& path, int outRate, DecodeError* error = nullptr, Synth synth = Synth::Pooled);
    ~MidiSequence();
    MidiSequence(const MidiSequence&) = delete;
    MidiSequence& operator=(const MidiSequence&) = delete;

    // Frames up to the last event at the output rate (at most 10 minutes).
    long long lengthFrames() const { return m_endFrame; }
    // Frames rendered since the last rewind, up to the end: once ended, what
    // the synthesizer played, which is less than lengthFrames() when it gave
    // up on the file early.
    long long renderedFrames() const { return m_rendered; }
    int rate() const { return m_rate; }

    // Back to the start, every note off and every controller reset.
    void rewind();
    // Adds up to frames stereo frames times gain into out. Returns the frames
    // rendered before the sequence's last event, with *ended set; frames while
    // it goes on.
    int render(float* out, int frames, float gain, bool* ended);
    // After the end: the notes still ringing out, for at most a second. False
    // once they are silent.
    bool renderTail(float* out, int frames, float gain);

    // Length in seconds up to the last event of the longest track, following
    // the tempo changes; 0 without events.
    static double lengthSeconds(const QByteArray& smf);

    // Opens the synthesizer library and sets up what its first synthesizer
    // sets up once for the process, without loading a sound font: some 20 ms
    // the first MIDI sound need not wait for. Harmless to call again.
    static void prepare();

    // The sound font in use: TimGM6mb from its Debian path, else the system's
    // default General MIDI font; empty when there is none.
    static QString soundFont();
    // Whether bytes look like a standard MIDI file: an "MThd" header of at
    // least 6 bytes followed by at least one whole "MTrk" chunk.
    static bool looksLikeMidi(const QByteArray& bytes);

private:
    MidiSequence(fluid_synth_t* synth, bool pooled, QByteArray data, int rate, long long endFrame);
    void write(float* out, int frames, float gain);
    // Renders and drops the rest of the synth's current block.
    void finishBlock();

    fluid_synth_t* m_synth;
    bool m_pooled;
    fluid_player_t* m_player = nullptr;
    QByteArray m_data;
    int m_rate;
    bool m_ended = false;
    long long m_endFrame;
    long long m_rendered = 0;
    long long m_tailFrames = 0;
    // Frames of the synth's current block already given out: the synth
    // renders whole blocks and hands out the rest of one first.
    int m_blockUsed = 0;
    std::vector<float> m_block;
};
