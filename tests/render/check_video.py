#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a rendered trip against the feed's timetable, screenshots of the
panel taken from FD40 itself, and the step sound.

  check_video.py frames PROBE FPS
      prints the frame numbers to extract: each chapter's first frame and
      the frame before it, and the last frame
  check_video.py check PROBE FEED ROUTE SPEED FPS FRAMES SHOTS SOUND STEP
      FRAMES/<n>.rgb are those frames and SHOTS/<k>.rgb the panel at stop k
      (raw RGB of the panel's size), SOUND the video's sound and STEP the
      step sound, both mono 16-bit at 8 kHz

Only the Python standard library: it runs on a fresh Debian machine.
"""
import csv
import json
import math
import os
import struct
import sys

LAMP_TEST_S = 3.0
RATE = 8000  # of SOUND and STEP
# A pixel differs when its luma differs by more than this: far beyond what
# H.264 at the encoder's quality does to the panel's flat areas and edges,
# well below a lit segment against an unlit one. Luma, since the colours
# are sampled at half the resolution.
LUMA_DIFF = 40
# The step sound of the sample settings (scripts/make-sample-sounds.sh).
STEP_TONES = (880, 1760)
# How far the tones' onset found may be from the real one (s).
ONSET_SLACK = 0.008


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    sys.exit(1)


def seconds(text):
    h, m, s = (int(x) for x in text.split(":"))
    return h * 3600 + m * 60 + s


def timetable(feed, route):
    """The stop names and due times of the trip the import used (its first
    trip in trips.txt), as fd40ctl play steps it: each stop at the departure
    from the one before; and the arrival at the last."""
    def rows(name):
        with open(os.path.join(feed, name), encoding="utf-8-sig", newline="") as f:
            return list(csv.DictReader(f))
    trip = next(r["trip_id"] for r in rows("trips.txt") if r["route_id"] == route)
    calls = sorted((r for r in rows("stop_times.txt") if r["trip_id"] == trip),
                   key=lambda r: int(r["stop_sequence"]))
    names = {r["stop_id"]: r["stop_name"] for r in rows("stops.txt")}
    due = [seconds(calls[0]["departure_time"])] + [seconds(c["departure_time"]) for c in calls[:-1]]
    return [names[c["stop_id"]] for c in calls], due, seconds(calls[-1]["arrival_time"])


def probe(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def chapter_frames(info, fps):
    return [round(float(c["start_time"]) * fps) for c in info["chapters"]]


def frames_to_extract(info, fps):
    starts = chapter_frames(info, fps)
    last = round(float(info["format"]["duration"]) * fps) - 1
    wanted = {last}
    for n in starts[1:]:
        wanted.update((n - 1, n))
    return sorted(wanted)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def luma(rgb):
    return [0.299 * rgb[i] + 0.587 * rgb[i + 1] + 0.114 * rgb[i + 2] for i in range(0, len(rgb), 3)]


def compare(frame, shot, other=None):
    """The share of pixels that differ from shot, and, where shot and other
    differ, how far the frame is from shot against how far from other."""
    differ = near = far = 0
    for i, (f, s) in enumerate(zip(frame, shot)):
        if abs(f - s) > LUMA_DIFF:
            differ += 1
        if other is not None and abs(s - other[i]) > LUMA_DIFF:
            near += abs(f - s)
            far += abs(f - other[i])
    return differ / len(shot), (near / far if far else None)


def samples(path):
    data = read(path)
    return struct.unpack("<%dh" % (len(data) // 2), data)


def tone(x, hz):
    """The amplitude of the frequency in the samples (Goertzel)."""
    c = 2 * math.cos(2 * math.pi * hz / RATE)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + c * s1 - s2, s1
    return math.sqrt(max(s1 * s1 + s2 * s2 - c * s1 * s2, 0.0))


def onset(sound, step, around_s, reach_s):
    """Where the step sound (its two tones together, as strong as in the
    file, for 30 ms) first sounds within reach of around, in seconds; the
    speech and the chimes around it are other tones or do not last."""
    window = RATE // 100
    strength = [tone(step[RATE // 20:RATE // 20 + window], hz) for hz in STEP_TONES]
    first = int((around_s - reach_s) * RATE)
    for at in range(max(first, 0), int((around_s + reach_s) * RATE), RATE // 1000):
        if all(tone(sound[i:i + window], hz) > 0.5 * full
               for i in range(at, at + 3 * window, window // 2) for hz, full in zip(STEP_TONES, strength)):
            return (at + window / 2) / RATE
    return None


def check(args):
    info_path, feed, route, speed, fps, frames_dir, shots_dir, sound_path, step_path = args
    speed, fps = float(speed), int(fps)
    info = probe(info_path)
    names, due, end = timetable(feed, route)

    kinds = {s["codec_type"]: s for s in info["streams"]}
    video, audio = kinds.get("video"), kinds.get("audio")
    if not video or video["codec_name"] != "h264" or video["pix_fmt"] != "yuv420p" \
            or video["avg_frame_rate"] != "%d/1" % fps:
        fail("the video stream is not H.264 4:2:0 at %d fps: %s" % (fps, video))
    if not audio or audio["codec_name"] != "aac" or audio["channels"] != 2 or audio["sample_rate"] != "48000":
        fail("the sound is not stereo AAC at 48 kHz: %s" % audio)

    # One chapter per stop, in order, titled by its name, the first from the
    # start, none before its stop is due.
    chapters = info["chapters"]
    titles = [c["tags"]["title"] for c in chapters]
    if titles != names:
        fail("the chapters are %s, not the trip's stops %s" % (titles, names))
    starts = [float(c["start_time"]) for c in chapters]
    if starts[0] != 0 or starts != sorted(starts):
        fail("the chapters do not start at 0 and run in order: %s" % starts)
    for name, start, d in zip(names[1:], starts[1:], due[1:]):
        shown_due = LAMP_TEST_S + (d - due[0]) / speed
        if start < shown_due - 1.0 / fps:
            fail("%s shown at %.3f s, before it was due at %.3f s" % (name, start, shown_due))

    # As long as the timetable, and as long as its last sound: nothing cut.
    duration = float(info["format"]["duration"])
    timetable_s = LAMP_TEST_S + (end - due[0]) / speed
    sound = samples(sound_path)
    loud = [i for i in range(0, len(sound), RATE // 100) if max(map(abs, sound[i:i + RATE // 100])) > 300]
    heard_until = (loud[-1] + RATE // 100) / RATE if loud else 0
    if duration < timetable_s - 1.0 / fps:
        fail("the video lasts %.3f s, less than the timetable's %.3f s" % (duration, timetable_s))
    if duration > max(timetable_s, heard_until) + 0.25:
        fail("the video lasts %.3f s, beyond the timetable's %.3f s and its last sound at %.3f s"
             % (duration, timetable_s, heard_until))
    if heard_until > duration:
        fail("the sound goes on to %.3f s, beyond the video's %.3f s" % (heard_until, duration))

    # Each chapter's first frame shows its stop and the frame before it the
    # stop before; the last frame the last stop: as FD40 shows them.
    shots = [luma(read(os.path.join(shots_dir, "%d.rgb" % (k + 1)))) for k in range(len(names))]
    frame = lambda n: luma(read(os.path.join(frames_dir, "%d.rgb" % n)))
    worst = 0.0
    for k in range(1, len(names)):
        n = round(starts[k] * fps)
        for shown, m in ((k, n), (k - 1, n - 1)):
            other = k - 1 if shown == k else k
            share, ratio = compare(frame(m), shots[shown], shots[other])
            worst = max(worst, share)
            if share > 0.002:
                fail("frame %d differs from the panel at stop %d (%s) in %.2f %% of its pixels"
                     % (m, shown + 1, names[shown], 100 * share))
            if ratio is not None and ratio > 0.35:
                fail("frame %d is as near to the panel at stop %d as to stop %d (%.2f)" % (m, other + 1, shown + 1, ratio))
    last = round(duration * fps) - 1
    share, _ = compare(frame(last), shots[-1])
    if share > 0.002:
        fail("the last frame differs from the panel at the last stop in %.2f %% of its pixels" % (100 * share))

    # The step sound starts with its step, within a frame of the first frame
    # that shows it; and the announcements are heard.
    step = samples(step_path)
    early = []
    for k in range(1, len(names)):
        at = onset(sound, step, starts[k], 0.1)
        if at is None:
            fail("no step sound near %s at %.3f s" % (names[k], starts[k]))
        early.append(starts[k] - at)
        if not -ONSET_SLACK <= starts[k] - at <= 1.0 / fps + ONSET_SLACK:
            fail("the step sound of %s starts at %.3f s, its frame at %.3f s" % (names[k], at, starts[k]))
    speaking = sum(1 for s in starts[1:] if max(map(abs, sound[int((s + 0.6) * RATE):int((s + 1.2) * RATE)])) > 1000)
    if speaking < len(names) // 2:
        fail("only %d of the %d stops have an announcement heard after their step sound" % (speaking, len(names) - 1))
    print("%d chapters by stop name; %.2f s of video for a timetable of %.2f s, sound to %.2f s; frames as "
          "the panel (at most %.3f %% of pixels off); step sounds from %.1f ms after to %.1f ms before their frames; "
          "%d announcements heard"
          % (len(chapters), duration, timetable_s, heard_until, 100 * worst, -1000 * min(early), 1000 * max(early),
             speaking))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "frames":
        info = probe(sys.argv[2])
        print(" ".join(str(n) for n in frames_to_extract(info, int(sys.argv[3]))))
    elif len(sys.argv) == 11 and sys.argv[1] == "check":
        check(sys.argv[2:])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main()
