#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark and the whole-process measurements, then
# prints one table of every figure beside its goal (bench/report.py). The
# build writes its start-up marks, for the breakdown of the start-up.
# Results stay in build-bench/results/. Usage: scripts/bench.sh [min seconds per benchmark]
# The exit status is 0 only when every step ran and every figure was measured
# and met its goal.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --bench
sh scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DFD40_TESTS=OFF -DFD40_STARTUP_TRACE=ON
results=build-bench/results
rm -rf "$results"
mkdir -p "$results"
# Each step that fails is noted in a file, since steps piped to tee run in a
# subshell of their own.
failed="$results/failed.txt"
: > "$failed"
fail() {
    echo "bench: $1 failed" >&2
    echo "$1" >> "$failed"
}
for b in build-bench/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    name="$(basename "$b")"
    echo "== $name"
    "$b" --benchmark_min_time="${1:-0.2}" --benchmark_out="$results/$name.json" \
        --benchmark_out_format=json || fail "$name"
done
# A rendered trip's parts on two processors, where its goal is set.
echo "== bench_render on two processors"
taskset -c 0,1 build-bench/bench/bench_render --benchmark_min_time="${1:-0.2}" \
    --benchmark_out="$results/bench_render_2cores.json" --benchmark_out_format=json > /dev/null \
    || fail "bench_render on two processors"
# A figure that is cold only once per process is timed in four more processes;
# the table gives the median of the five.
again() { # program, benchmark
    for n in 2 3 4 5; do
        "build-bench/bench/$1" --benchmark_filter="^$2(/|\$)" --benchmark_out="$results/$1.$n.json" \
            --benchmark_out_format=json > /dev/null || fail "$1 $2 (run $n)"
    done
}
again bench_sound BM_OpenMidiFirst
again bench_speech BM_CreateComponentFirst
# One step of the console drawn at twice the density on an X server, as on a
# high-density screen.
echo "== bench_console on X11 at scale 2"
display="$(mktemp)"
exec 3> "$display"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 1 100); do [ -s "$display" ] && break; sleep 0.05; done
DISPLAY=":$(head -n1 "$display")" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 build-bench/bench/bench_console \
    --benchmark_filter='^BM_StepForwardWithRepaint$' --benchmark_min_time="${1:-0.2}" \
    --benchmark_out="$results/bench_console_x11_scale2.json" --benchmark_out_format=json > /dev/null \
    || fail "bench_console on X11 at scale 2"
kill "$xvfb" 2>/dev/null || true
rm -f "$display"
echo "== whole process"
{ bash bench/process.sh build-bench/FD40 build-bench/bench . || fail "the whole-process figures"; } \
    | tee "$results/process.txt"
echo "== GTFS import, whole process"
{ bash bench/gtfs_process.sh build-bench/faretool . || fail "the GTFS import figures"; } \
    | tee "$results/gtfs_process.txt"
echo "== sound under load"
{ bash bench/audio_dropouts.sh build-bench/bench || fail "the sound under load"; } \
    | tee "$results/audio.txt"
echo
status=0
python3 bench/report.py "$results" || status=1
if [ -s "$failed" ]; then
    echo "bench: $(wc -l < "$failed") steps failed:"
    sed 's/^/  /' "$failed"
    status=1
fi
exit $status
