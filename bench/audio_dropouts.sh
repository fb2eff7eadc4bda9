#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drop-outs of the sound output under a sound server on a busy machine: a
# PulseAudio daemon of our own (SERVER=pipewire: PipeWire with its PulseAudio
# server and WirePlumber, on a session bus of their own) with a null sink,
# the machine loaded with
# stress-ng, a 20 s tone played through the audio engine (bench/play_tone) and
# the sink's monitor recorded. As on a desktop, the server's threads take
# real-time and raised priorities (the daemon's defaults, which a user's
# server gets through a real-time kit), and the load runs in a session of its
# own (its own scheduling group, as a build in a terminal). Prints, each as
# "name value":
#   buffer_frames, engine_latency_ms   the output as the engine opened it
#   server_thread, audio_thread        the scheduling class of the sink's
#                                      thread and of the output's (RR: round-
#                                      robin, TS: ordinary, with its nice level)
#   first_sample_median_ms, first_sample_worst_ms  play call to first sample
#                                      out of the mixer, 100 plays, under load,
#   first_heard_median_ms, first_heard_worst_ms  and to its being heard, as
#                                      the output foresees it (SDL: out of the
#                                      mixer and one buffer; the server's queue
#                                      comes on top, engine_latency_ms), and
#   first_sample_machine_stall_ms      the machine's worst stall meanwhile
#                                      (see machine_stall_worst_ms)
#   short_plays_heard, short_plays_whole, short_play_frames_min  those plays
#                                      in the recording: how many, how many
#                                      whole (480 frames), the shortest
#   recorder_median_ms, recorder_worst_ms  play call to the play reaching a
#                                      recorder of the sink (10 ms pieces):
#                                      what is heard, plus the recorder's own
#                                      latency, the same for any output
#   dropouts                           gaps inside the tone: runs of silence or
#                                      breaks of the sine's continuity
#   dropout_ms, dropout_longest_ms     their total and longest length
#   machine_stall_worst_ms, machine_stalls_20ms  during the tone, the latest
#                                      wake of a real-time thread pinned to
#                                      each processor and its wakes 20 ms late
#                                      or more: time no priority gets back (a
#                                      virtual machine's host running other
#                                      work); a drop-out is ours only where
#                                      the machine did not stall
#   steal_pct                          the share of processor time the host
#                                      took meanwhile (/proc/stat)
# Too dependent on the machine's scheduling for a pass or fail in CI: a figure.
# $1: the folder of the benchmark programs. STRESS: stress-ng's CPU workers
# (default: twice the processors; 0: an idle machine). TONE_S: the tone's
# length in s (default 20). STALL_MS: the player is stopped this long once a
# second during the tone (default 0: never).
set -euo pipefail
play="$(readlink -f "$1/play_tone")"
server="${SERVER:-pulseaudio}"
tools="pulseaudio"
[ "$server" = pipewire ] && tools="pipewire pipewire-pulse wireplumber dbus-daemon"
for tool in $tools pactl parec stress-ng sox python3; do
    command -v "$tool" >/dev/null || { echo "audio_dropouts: $tool is missing" >&2; exit 2; }
done
source "$(dirname "${BASH_SOURCE[0]}")/support/work.sh"

export HOME="$work" XDG_RUNTIME_DIR="$work/run" PULSE_SERVER="unix:$work/native" SDL_AUDIODRIVER=pulseaudio
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
if [ "$server" = pipewire ]; then
    # WirePlumber, which links the streams to the sink, wants a session bus.
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/bus" ] && break; sleep 0.1; done
    export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")" PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
    pipewire >"$work/pw.log" 2>&1 &
    server_pid=$!
    pids+=($!)
    sleep 0.5
    wireplumber >"$work/wp.log" 2>&1 &
    pids+=($!)
    pipewire-pulse >"$work/pwp.log" 2>&1 &
    pids+=($!)
    server_thread=pipewire # its data loop, named as the process
else
    cat >"$work/pa.conf" <<CONF
load-module module-native-protocol-unix auth-anonymous=1 socket=$work/native
CONF
    pulseaudio --daemonize=no --exit-idle-time=-1 -n -F "$work/pa.conf" --system=no --disallow-exit \
        --log-target=file:"$work/pa.log" &
    server_pid=$!
    pids+=($!)
    server_thread=null-sink
fi
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null
pactl load-module module-null-sink sink_name=bench rate=48000 channels=2 format=float32le >/dev/null
pactl set-default-sink bench

sox -n -r 48000 -c 2 -e floating-point -b 32 "$work/tone.wav" synth "${TONE_S:-20}" sine 440 vol 0.5
# 10 ms, shorter than the shortest pause between two plays: each one stands
# alone in the recording.
sox -n -r 48000 -c 2 -b 16 "$work/short.wav" synth 0.01 sine 880 vol 0.5

workers="${STRESS:-$(($(nproc) * 2))}"
if [ "$workers" -gt 0 ]; then
    setsid stress-ng --cpu "$workers" --timeout 120 --quiet &
    pids+=($!)
    sleep 1
fi

record() { # file: the sink's monitor from now on, with when each piece came
    python3 "$(dirname "${BASH_SOURCE[0]}")/support/timed_record.py" bench.monitor "$1" &
    rec=$!
    pids+=($rec)
    sleep 0.5
}
record "$work/short.raw"
"$play" latency "$work/short.wav" 100 | grep -v '^driver' | tee "$work/latency.txt" | grep -v '^call_ns'
sleep 0.5
kill "$rec"
wait "$rec" 2>/dev/null || true
# Each play heard whole: a start written over the queue too late would lose
# its first frames. And when each reached the recorder after its call.
python3 - "$work/short.raw" "$work/latency.txt" <<'PY'
import array, bisect, sys
a = array.array('f')
with open(sys.argv[1], 'rb') as f:
    data = f.read()
a.frombytes(data[:len(data) // 8 * 8])
x = a[0::2]
arrived = [tuple(map(int, line.split())) for line in open(sys.argv[1] + ".times")]
ends = [n // 8 for n, _ in arrived]  # frames recorded by each arrival
calls = [int(line.split()[1]) for line in open(sys.argv[2]) if line.startswith("call_ns")]
starts = []
runs, start, quiet = [], None, 0
for i, v in enumerate(x):
    if abs(v) > 1e-4:
        if start is None:
            start = i
            starts.append(i)
        quiet = 0
    elif start is not None:
        quiet += 1
        if quiet > 48:  # 1 ms of silence ends a play
            runs.append(i - quiet + 1 - start)
            start, quiet = None, 0
whole = sum(1 for n in runs if abs(n - 480) <= 24)
print("short_plays_heard %d" % len(runs))
print("short_plays_whole %d" % whole)
print("short_play_frames_min %d" % min(runs, default=0))
if len(starts) == len(calls):
    late = sorted((arrived[bisect.bisect_right(ends, f)][1] - c) / 1e6 for f, c in zip(starts, calls))
    print("recorder_median_ms %.1f" % late[len(late) // 2])
    print("recorder_worst_ms %.1f" % late[-1])
PY
record "$work/capture.raw"
steal() { awk '/^cpu / { print $9, $2 + $3 + $4 + $5 + $6 + $7 + $8 + $9 }' /proc/stat; }
read -r steal0 total0 < <(steal)
"$play" play "$work/tone.wav" >"$work/play.txt" 2>/dev/null &
player=$!
pids+=($player)
if [ "${STALL_MS:-0}" -gt 0 ]; then
    # Once a second the player stands still, as a host taking the time away
    # stalls every thread of ours (the server's too, which this spares).
    stall_s="$(awk -v ms="$STALL_MS" 'BEGIN { print ms / 1000 }')"
    (while sleep 1 && kill -STOP "$player" 2>/dev/null; do sleep "$stall_s"; kill -CONT "$player" 2>/dev/null; done) &
    pids+=($!)
fi
# The classes once the output runs (it opens 2 s after start).
sleep 3
policy() { # pid, thread name pattern: the real-time one among those named so
    ps -L -o cls=,rtprio=,ni=,comm= -p "$1" | awk -v n="$2" '$4 ~ n {
        t = ($1 == "TS" ? $1 " nice " $3 : $1 " " $2); if ($1 != "TS") { print t; found = 1; exit } if (!first) first = t }
        END { if (!found) print first }'
}
echo "server_thread $(policy "$server_pid" "$server_thread")"
echo "audio_thread $(policy "$player" "SDLAudio|FD40Audio")"
wait "$player"
read -r steal1 total1 < <(steal)
echo "steal_pct $(awk -v s=$((steal1 - steal0)) -v t=$((total1 - total0)) 'BEGIN { printf "%.1f", t ? 100 * s / t : 0 }')"
grep -v "^driver \|^rate\|^buffer_frames\|^engine" "$work/play.txt"
sleep 0.5
kill "$rec"
wait "$rec" 2>/dev/null || true

python3 - "$work/capture.raw" <<'PY'
import array, math, sys
a = array.array('f')
with open(sys.argv[1], 'rb') as f:
    data = f.read()
a.frombytes(data[:len(data) // 8 * 8])
x = a[0::2]  # left channel
rate = 48000
loud = [i for i in range(0, len(x), 64) if abs(x[i]) > 0.05]
if not loud:
    print("no tone recorded (%d frames)" % len(x), file=sys.stderr)
    sys.exit(1)
# Inside the tone, away from its first and last 10 ms.
begin, end = loud[0] + 480, loud[-1] - 480
c = 2 * math.cos(2 * math.pi * 440 / rate)
bad = []  # frames where the sine recurrence breaks or the signal is silent
i = begin + 2
while i < end:
    silent = x[i] == 0.0 and x[i - 1] == 0.0
    broken = abs(x[i] - (c * x[i - 1] - x[i - 2])) > 0.01
    if silent or broken:
        bad.append(i)
    i += 1
# Frames within 1 ms of each other belong to one drop-out.
events = []
for i in bad:
    if events and i - events[-1][1] <= rate // 1000:
        events[-1][1] = i
    else:
        events.append([i, i])
lengths = [(b - a + 1) * 1000 / rate for a, b in events]
print("dropouts", len(events))
print("dropout_ms %.1f" % sum(lengths))
print("dropout_longest_ms %.1f" % max(lengths, default=0))
print("tone_ms %.0f" % ((end - begin) * 1000 / rate))
PY
