#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmark table's verdict: it passes only when every figure was
measured and met its goal. Results that meet every goal are made from the
table of figures itself; then one is taken away, skipped or put over its goal.
Usage: test_report.py SOURCE-FOLDER"""
import copy
import importlib.util
import json
import os
import subprocess
import sys
import tempfile

source = sys.argv[1]
script = os.path.join(source, "bench", "report.py")
spec = importlib.util.spec_from_file_location("report", script)
report = importlib.util.module_from_spec(spec)
spec.loader.exec_module(report)


def passing():
    """Benchmark JSON per program and the two figure files, every figure within its goal."""
    programs = {}
    for _, _, program, name, key, unit, goal, peer in report.FIGURES:
        bench = programs.setdefault(program, {}).setdefault(name, {"name": name, "time_unit": "ms"})
        bench.setdefault("real_time", 0.001)
        if key != "time":
            bench[key] = 0.001
        if peer:
            bench[peer[1]] = 1.0
    process = {key: 0.001 for _, key, _, _, _ in report.PROCESS}
    for _, _, _, _, peer in report.PROCESS:
        if peer:
            process[peer[1]] = 1.0
    audio = {key: 0 for _, key, _, _, _ in report.AUDIO}
    return programs, process, audio


def verdict(programs, process, audio):
    with tempfile.TemporaryDirectory() as results:
        for program, benches in programs.items():
            with open(os.path.join(results, program + ".json"), "w", encoding="utf-8") as f:
                json.dump({"benchmarks": list(benches.values())}, f)
        for name, figures in (("process.txt", process), ("audio.txt", audio)):
            with open(os.path.join(results, name), "w", encoding="utf-8") as f:
                f.writelines("%s %s\n" % item for item in figures.items())
        run = subprocess.run([sys.executable, script, results], capture_output=True, text=True)
        return run.returncode, run.stdout


failures = 0


def expect(what, status, out, want_status, *rows):
    """rows: (figure, measured, verdict) that must stand on one line of the table."""
    global failures
    problems = []
    if status != want_status:
        problems.append("exit %d, expected %d" % (status, want_status))
    for figure, measured, word in rows:
        if not any(figure in line and measured in line and line.rstrip().endswith(word) for line in out.splitlines()):
            problems.append("no row '%s ... %s ... %s'" % (figure, measured, word))
    if problems:
        failures += 1
        print("FAIL: %s: %s\n%s" % (what, "; ".join(problems), out))


base = passing()
status, out = verdict(*base)
expect("every figure measured and met", status, out, 0)

cases = []
programs, process, audio = copy.deepcopy(base)
del programs["bench_console"]
cases.append(("a benchmark program that wrote nothing", (programs, process, audio),
              [("one step, 40 cells repainted", "not run", "MISSED"),
               ("options dialog built (hidden)", "not run", "MISSED")]))

programs, process, audio = copy.deepcopy(base)
programs["bench_speech"]["BM_CreateComponent"].update(error_occurred=True, error_message="no voice")
cases.append(("a benchmark that skipped itself", (programs, process, audio),
              [("start-up cost: component", "skipped", "MISSED")]))

programs, process, audio = copy.deepcopy(base)
del programs["bench_console"]["BM_StartUpToBothWindows"]["two_windows_ms"]
cases.append(("a figure whose peer is missing", (programs, process, audio),
              [("start-up to both windows", "not run", "MISSED")]))

programs, process, audio = copy.deepcopy(base)
del process["rss_rest_mb"]
del audio["dropouts"]
cases.append(("whole-process and sound figures missing", (programs, process, audio),
              [("resident memory at rest", "not run", "MISSED"),
               ("drop-outs in a 20 s tone", "not run", "MISSED")]))

programs, process, audio = copy.deepcopy(base)
programs["bench_fare"]["BM_DispData"]["real_time"] = 1.0
cases.append(("a figure over its goal", (programs, process, audio),
              [("DispData, logic only", "1000", "MISSED")]))

for what, results, rows in cases:
    status, out = verdict(*results)
    expect(what, status, out, 1, *rows)

sys.exit(1 if failures else 0)
