#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints one table of every figure with a goal: the benchmark programs' JSON
output (bench_<name>.json in the results folder) and the whole-process
figures of bench/process.sh (process.txt there) and the sound under load of
bench/audio_dropouts.sh (audio.txt there), each beside its goal and,
where there is one, its peer measured in the same run.
A figure that was not measured (its program failed, skipped it or never
ran) is a miss as much as one over its goal.
Usage: report.py RESULTS-FOLDER. The exit status is 1 when a figure is missed."""
import json
import os
import re
import statistics
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "µs": 1e-6, "ms": 1e-3, "s": 1.0}

# (area, figure, program, benchmark, value, unit, goal, peer)
#   value: "time" (real time per iteration) or a counter's name
#   goal:  (limit, unit text) for "at most", or ("peer", factor): at most factor x the peer
#   peer:  (label, counter) of the same benchmark, or None
FIGURES = [
    ("fare", "read a 301-row fare file", "bench_fare", "BM_ReadFareFile301Rows", "time", "µs", (50, None),
     ("plain read()", "plain_read_us")),
    ("fare", "DispData, logic only", "bench_fare", "BM_DispData", "time", "µs", (5, None), None),
    ("digits", "one cell given a value and repainted", "bench_degit", "BM_SideBySide_OneCell", "ours_us", "µs",
     ("peer", 1.0), ("QLCDNumber", "qlcd_us")),
    ("digits", "40 cells given values and repainted", "bench_degit", "BM_SideBySide_40Cells", "ours_us", "µs",
     (2000, None), ("QLCDNumber", "qlcd_us")),
    ("digits", "40 cells, beside QLCDNumber", "bench_degit", "BM_SideBySide_40Cells", "ours_us", "µs",
     ("peer", 1.0), ("QLCDNumber", "qlcd_us")),
    ("stop name", "SetChimei of a six-cell name", "bench_chimei", "BM_SetChimeiSixCells", "time", "µs",
     (1000, None), None),
    ("stop name", "10-cell name scrolling, shown", "bench_chimei", "BM_ScrollTenCellsFor5s/1", "cpu_percent",
     "% core", (5, None), None),
    ("stop name", "10-cell name scrolling, hidden", "bench_chimei", "BM_ScrollTenCellsFor5s/0", "cpu_percent",
     "% core", (5, None), None),
    ("sound", "PlaySoundFile to first sample, mean", "bench_sound", "BM_PlayLatency/resampled:0", "time", "ms",
     (15, None), None),
    ("sound", "PlaySoundFile to first sample, worst", "bench_sound", "BM_PlayLatency/resampled:0", "worst_ms", "ms",
     (15, None), None),
    ("sound", "the same, a 44.1 kHz file, mean", "bench_sound", "BM_PlayLatency/resampled:1", "time", "ms",
     (15, None), None),
    ("sound", "the same, a 44.1 kHz file, worst", "bench_sound", "BM_PlayLatency/resampled:1", "worst_ms", "ms",
     (15, None), None),
    ("sound", "open a 1 s WAV", "bench_sound", "BM_Open/wav_1s", "time", "ms", (5, None), None),
    ("sound", "open a 1 s MP3", "bench_sound", "BM_Open/mp3_1s", "time", "ms", (20, None), None),
    ("sound", "open a short MIDI", "bench_sound", "BM_Open/midi_short", "time", "ms", (50, None), None),
    ("sound", "open the first MIDI (sound font)", "bench_sound", "BM_OpenMidiFirst", "time", "ms", (50, None),
     None),
    ("sound", "first MIDI block after 5000 unplayed", "bench_sound", "BM_FirstMidiBlockAfterUnplayed", "time",
     "ms", (5, None), None),
    ("sound", "mixing four slots", "bench_sound", "BM_MixFourSlots/midi:0", "core_pct", "% core", (2, None), None),
    ("sound", "mixing four slots, one MIDI", "bench_sound", "BM_MixFourSlots/midi:1", "core_pct", "% core",
     (2, None), None),
    ("console", "one step, 40 cells repainted", "bench_console", "BM_StepForwardWithRepaint", "time", "ms",
     (2, None), None),
    ("console", "the same at scale 2 on X11", "bench_console_x11_scale2", "BM_StepForwardWithRepaint", "time",
     "ms", (2, None), None),
    ("console", "the same with the sample step sound", "bench_console", "BM_StepForwardWithStepSound", "time",
     "ms", (2, None), None),
    ("console", "options dialog built (hidden)", "bench_console", "BM_CreateOptionsDialog", "time", "ms", None,
     None),
    ("console", "start-up to both windows (in-process clock)", "bench_console", "BM_StartUpToBothWindows",
     "fd40_ms", "ms", ("peer", 2.0), ("two plain windows", "two_windows_ms")),
    ("speech", "SpeakText to first sample (20 chars)", "bench_speech", "BM_SpeakToFirstSample/0", "time", "ms",
     (100, None), None),
    ("speech", "the same right after creation", "bench_speech", "BM_SpeakToFirstSample/1", "time", "ms",
     (100, None), None),
    ("speech", "SpeakText to the mixer's first sample", "bench_speech", "BM_SpeakToFirstMixedSample", "time", "ms",
     (100, None), None),
    ("speech", "start-up cost: first component", "bench_speech", "BM_CreateComponentFirst", "time", "ms",
     (20, None), None),
    ("speech", "start-up cost: component", "bench_speech", "BM_CreateComponent", "time", "ms", (20, None), None),
]
# A rendered trip at 30 fps is to take at most a quarter of the video's time
# on two processors: 8.33 ms a frame for everything, the panel's drawing too.
RENDER_FRAME_MS = 1000 / 30 / 4
for label, program in (("", "bench_render"), (", 2 cores", "bench_render_2cores")):
    for codec, arg in (("H.264", 0), ("VP9", 1)):
        for width in (640, 1280):
            FIGURES.append(("render", "encode %s at %d px%s, a frame" % (codec, width, label), program,
                            "BM_Encode/vp9:%d/width:%d" % (arg, width), "ms_per_frame", "ms",
                            (RENDER_FRAME_MS, None), None))
    FIGURES.append(("render", "mix a trip's sound%s, a frame" % label, program, "BM_Mix", "ms_per_frame", "ms",
                    (RENDER_FRAME_MS, None), None))
    for width in (640, 1280):
        FIGURES.append(("render", "encode and mix at %d px%s, a frame" % (width, label), program,
                        "BM_RenderWithoutPanel/width:%d" % width, "ms_per_frame", "ms", (RENDER_FRAME_MS, None),
                        None))
        FIGURES.append(("render", "  left for the panel at 4× real time", program,
                        "BM_RenderWithoutPanel/width:%d" % width, "panel_ms_left", "ms", None, None))
    # On many processors the encoder's threads' memory varies by some 10 % from run to run.
    FIGURES.append(("render", "largest memory, 120 s of video%s" % label, program, "BM_EncodeMemory",
                    "long_peak_mib", "MiB", ("peer", 1.05) if program.endswith("2cores") else None,
                    ("30 s of video", "short_peak_mib")))

# Whole-process figures: (figure, key, unit, goal, peer key)
BARE = "bare Qt program"
PROCESS = []
# Start-up in each settings case, on all processors and on two: FD40 against
# the floor (the bare program with one caption) and the bare program, in the
# same turns. The goal is on the median of the run-by-run ratios to the floor.
for case, infix in (("no settings file", ""), ("sample settings", "_sample")):
    for cores, more in (("", ""), (", 2 cores", "_2cores")):
        k = "startup%s%s" % (infix, more)
        PROCESS += [
            ("start-up, %s%s" % (case, cores), k + "_ms", "ms", None, ("floor", k + "_caption_ms")),
            ("  its floor: one caption%s" % cores, k + "_caption_ms", "ms", None, (BARE, k + "_bare_ms")),
            ("  ratio to the floor, run by run", k + "_floor_ratio", "×", (1.25, None), None),
            ("  ratio to the bare program", k + "_ratio", "×", None, None),
        ]
PROCESS += [
    ("resident memory at rest", "rss_rest_mb", "MB", (55, None), (BARE, "rss_rest_bare_mb")),
    ("proportional (PSS) at rest", "pss_rest_mb", "MB", None, None),
    ("private at rest", "private_rest_mb", "MB", None, None),
    ("resident memory after a route set", "rss_route_mb", "MB", (80, None), None),
    ("largest resident memory", "rss_peak_mb", "MB", None, None),
    # /proc counts CPU time in clock ticks (10 ms): one tick in 5 s is 0.2 %.
    ("CPU at rest (5 s)", "cpu_rest_pct", "% core", (0.2, "0 %"), None),
    ("threads at rest", "threads_rest", "", None, None),
    # FD40 --render of a real trip at 10×: at least 4 times as fast as the video plays.
    ("a trip rendered at 10×, 2 cores: time / video", "render_share_2cores", "×", (0.25, "≤ 0.25 (4× real time)"),
     None),
    ("  the video's length", "render_video_s", "s", None, None),
    ("  the render's time", "render_2cores_s", "s", None, None),
    # Memory that does not grow with the video's length: Matroska keeps no
    # index; MP4's index (some 100 bytes a packet, 0.5 MB a minute) stays
    # with the muxer until the end, where it is written at the file's front.
    ("largest memory of a render 4× as long, Matroska", "render_mkv_long_peak_mb", "MB", ("peer", 1.05),
     ("the render at 10×", "render_mkv_peak_mb")),
    ("the same in MP4", "render_long_peak_mb", "MB", None, ("the render at 10×", "render_peak_mb")),
]
# The sound under load (bench/audio_dropouts.sh): (figure, key, unit, goal).
# The machine's stalls are what no priority gets back: a drop-out while the
# machine stalled tells of the machine.
AUDIO = [
    ("drop-outs in a 20 s tone, machine loaded", "dropouts", "", (0, "0"), None),
    ("  their longest", "dropout_longest_ms", "ms", None, None),
    ("  the machine's worst stall meanwhile", "machine_stall_worst_ms", "ms", None, None),
    ("play call to first mixed sample, median", "first_sample_median_ms", "ms", None, None),
    ("play call to first mixed sample, worst of 100", "first_sample_worst_ms", "ms", (15, None), None),
    ("  the machine's worst stall meanwhile", "first_sample_machine_stall_ms", "ms", None, None),
    ("play call to first sample heard, median", "first_heard_median_ms", "ms", None, None),
    ("play call to first sample heard, worst of 100", "first_heard_worst_ms", "ms", (15, None), None),
    ("  a start heard after (the output's margin)", "engine_latency_ms", "ms", None, None),
    ("plays of 10 ms heard whole, of 100", "short_plays_whole", "", None, None),
]
# The start-up breakdown: mark_<name>_ms, exec to each in-process mark of a
# trace build, in the order the program passes them.
MARK = re.compile(r"^mark_(.+)_ms$")

SUFFIX = re.compile(r"(/(iterations:\d+|repeats:\d+|manual_time|real_time|min_time:[0-9.]+))+$")


def load(results):
    runs = {}
    for name in sorted(os.listdir(results)):
        if not name.endswith(".json"):
            continue
        program = name[:-5]
        try:
            with open(os.path.join(results, name), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            runs[program] = {"__error__": str(e)}
            continue
        runs[program] = {SUFFIX.sub("", b["name"]): b for b in data.get("benchmarks", [])}
    return runs


def runs_of(runs, program):
    """The program's run and those of its extra processes (program.N.json)."""
    extra = re.compile(re.escape(program) + r"\.\d+")
    return [run for name, run in sorted(runs.items()) if name == program or extra.fullmatch(name)]


def value_of(bench, key, unit):
    if key == "time":
        t = bench["real_time"] * UNITS[bench.get("time_unit", "ns")]
        return t / UNITS[unit]
    return float(bench[key])


def number(v):
    if v is None:
        return "-"
    if abs(v) >= 100:
        return "%.0f" % v
    if abs(v) >= 10:
        return "%.1f" % v
    return "%.2f" % v


MISSED = "MISSED"


def judge(value, goal, peer_value, unit):
    if goal is None:
        return "", "-"
    limit, text = goal
    if limit == "peer":
        if peer_value is None:
            return MISSED, "≤ %g× peer" % text
        return ("ok" if value <= text * peer_value else MISSED), "≤ %g× peer" % text
    return ("ok" if value <= limit else MISSED), (text or "≤ %g %s" % (limit, unit))


def goal_text(goal, unit):
    return judge(0, goal, None, unit)[1]


def figures_of(path):
    """The "name value" lines of a whole-process script's output."""
    figures = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if len(parts) == 2:
                    try:
                        figures[parts[0]] = float(parts[1])
                    except ValueError:
                        pass
    return figures


def main():
    results = sys.argv[1]
    runs = load(results)
    rows = []
    for area, figure, program, name, key, unit, goal, peer in FIGURES:
        benches = [run[name] for run in runs_of(runs, program) if name in run]
        if not benches:
            rows.append((area, figure, "not run", "", goal_text(goal, unit), "", MISSED))
            continue
        fine = [b for b in benches if not b.get("error_occurred")]
        if not fine:
            rows.append((area, figure, "skipped", "", goal_text(goal, unit),
                         benches[0].get("error_message", ""), MISSED))
            continue
        # Several processes timed it (a figure cold once per process): their median.
        try:
            value = statistics.median([value_of(b, key, unit) for b in fine])
            peer_value = statistics.median([value_of(b, peer[1], unit) for b in fine]) if peer else None
        except KeyError as e:
            rows.append((area, figure, "not run", "", goal_text(goal, unit), "no %s counter" % e, MISSED))
            continue
        verdict, wanted = judge(value, goal, peer_value, unit)
        peer_text = "%s %s" % (number(peer_value), peer[0]) if peer else ""
        rows.append((area, figure, number(value), unit, wanted, peer_text, verdict))

    process = figures_of(os.path.join(results, "process.txt"))
    for key in process:
        m = MARK.match(key)
        if m:
            rows.append(("start-up", "exec to mark " + m.group(1), number(process[key]), "ms", "-", "", ""))
    for figure, key, unit, goal, peer in PROCESS:
        if key not in process:
            rows.append(("process", figure, "not run", "", goal_text(goal, unit), "", MISSED))
            continue
        peer_value = process.get(peer[1]) if peer else None
        verdict, wanted = judge(process[key], goal, peer_value, unit)
        peer_text = "%s %s" % (number(peer_value), peer[0]) if peer else ""
        rows.append(("process", figure, number(process[key]), unit, wanted, peer_text, verdict))
    audio = figures_of(os.path.join(results, "audio.txt"))
    for figure, key, unit, goal, peer in AUDIO:
        if key not in audio:
            rows.append(("sound", figure, "not run", "", goal_text(goal, unit), "", MISSED))
            continue
        verdict, wanted = judge(audio[key], goal, None, unit)
        rows.append(("sound", figure, number(audio[key]), unit, wanted, "", verdict))

    header = ("area", "figure", "measured", "unit", "goal", "peer (same run)", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    line = lambda r: "  ".join(c.ljust(w) if i != 2 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths)))
    print(line(header).rstrip())
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r).rstrip())
    missed = sum(1 for r in rows if r[6] == MISSED)
    unmeasured = sum(1 for r in rows if r[6] == MISSED and r[2] in ("not run", "skipped"))
    print("\n%d figures: %d missed, %d of them not measured" % (len(rows), missed, unmeasured))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
