#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Records a PulseAudio source (parec: float, stereo, 48 kHz) into RAW and
# writes beside it, in RAW.times, when each piece arrived ("bytes ns" per
# line: bytes recorded so far, CLOCK_MONOTONIC), so that a sound in the
# recording can be set against the moment it was asked for. Ends on SIGTERM.
# usage: timed_record.py SOURCE RAW
import os
import signal
import subprocess
import sys
import time

source, raw = sys.argv[1], sys.argv[2]
parec = subprocess.Popen(["parec", "-d", source, "--latency-msec=10", "--format=float32le", "--rate=48000",
                          "--channels=2", "--raw"], stdout=subprocess.PIPE)
signal.signal(signal.SIGTERM, lambda *_: parec.terminate())
total = 0
with open(raw, "wb") as out, open(raw + ".times", "w") as times:
    while True:
        piece = os.read(parec.stdout.fileno(), 3840)
        if not piece:
            break
        now = time.monotonic_ns()
        out.write(piece)
        total += len(piece)
        times.write("%d %d\n" % (total, now))
parec.wait()
