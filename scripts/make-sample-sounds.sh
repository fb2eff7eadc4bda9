#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the sample sounds in examples/sounds with sox (WAV) and a few lines of
# python (MIDI). The results are committed; run this only to change them.
set -eu
cd "$(dirname "$0")/../examples/sounds"
rate=44100
# Route set: a two-tone "pin-pon" as on a bus.
sox -n -r $rate -c 1 -b 16 route-set.wav synth 0.35 sine 1318.5 fade q 0.005 0.35 0.3 vol 0.5 : \
    synth 0.6 sine 1046.5 fade q 0.005 0.6 0.55 vol 0.5
# Keypad key: a short click.
sox -n -r $rate -c 1 -b 16 key.wav synth 0.025 square 2000 fade q 0.001 0.025 0.02 vol 0.3
# Step: a soft single chime.
sox -n -r $rate -c 1 -b 16 step.wav synth 0.5 sine 880 sine 1760 remix 1,2 fade q 0.005 0.5 0.45 vol 0.4
# Before an announcement: a rising three-tone chime.
sox -n -r $rate -c 1 -b 16 announce.wav synth 0.3 sine 784 fade q 0.005 0.3 0.25 vol 0.45 : \
    synth 0.3 sine 988 fade q 0.005 0.3 0.25 vol 0.45 : synth 0.7 sine 1175 fade q 0.005 0.7 0.65 vol 0.45
python3 - <<'PY'
# A short melody for the stop chime, as a type-0 standard MIDI file.
import struct
notes = [(72, 240), (76, 240), (79, 240), (84, 480), (79, 240), (84, 720)]
events = bytearray()
events += bytes([0x00, 0xC0, 11])            # vibraphone
for note, length in notes:
    events += bytes([0x00, 0x90, note, 96])
    delta = length
    vlq = bytearray([delta & 0x7F])
    delta >>= 7
    while delta:
        vlq.insert(0, (delta & 0x7F) | 0x80)
        delta >>= 7
    events += vlq + bytes([0x80, note, 0])
events += bytes([0x00, 0xFF, 0x2F, 0x00])
track = b"MTrk" + struct.pack(">I", len(events)) + events
header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)
open("melody.mid", "wb").write(header + track)
PY
