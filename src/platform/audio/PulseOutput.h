// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

class AudioMixer;

// Output to a PulseAudio server, or PipeWire's: a queue deep enough that the
// server plays on while a busy machine keeps our threads waiting, and yet a
// start or stop heard within a few ms. The server plays what is queued only
// as it goes, so a change is mixed from the first frame it has not yet taken
// and written over the queue (the mixer keeps what it mixed for this).
class PulseOutput {
public:
    // What the mixer must keep: the queue and a margin.
    static int keepFrames(int rate);
    // Null when the client library is missing or no server answers within a
    // few s. mixer: at the rate, keeping keepFrames(rate); it must outlive
    // the output.
    static std::unique_ptr<PulseOutput> open(AudioMixer& mixer, const char* appName);
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    // apply(at) changes the mixer at the first frame the server can still
    // take over; what changed is then written over the queue.
    void change(const std::function<void(std::uint64_t at)>& apply);
    // The server gone or stuck: a new connection is made on a thread of its
    // own, at most every 2 s, writing silence while another clock mixes.
    void reconnectInBackground();
    // That connection flows.
    bool reconnected() const;
    // It takes over from the mixer's next frame; the other clock must have
    // stopped.
    void takeOver();
    // Frames the server asks for at a time.
    int periodFrames() const;
    // How long after a change it is heard, in ms.
    double changeLatencyMs();

    struct Impl;

private:
    explicit PulseOutput(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};
