#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of FD40, each as "name value" on one line:
#   startup_ms, startup_two_windows_ms   start to both windows mapped (median of
#                                        5), FD40 and a minimal Qt program of
#                                        two plain windows
#   rss_rest_mb                          resident memory at rest, both windows shown
#   rss_route_mb                         the same after a route set of sample data
#   rss_peak_mb                          the largest resident size of the run (VmHWM)
#   cpu_rest_pct                         CPU at rest over 5 s, % of one core
# $1: the FD40 executable, $2: a program that shows two plain windows when
# FD40_BENCH_TWO_WINDOWS is set (bench_console), $3: the source folder.
set -euo pipefail
fd40="$(readlink -f "$1")"
two="$(readlink -f "$2")"
src="$(readlink -f "$3")"
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
export DISPLAY=":$(head -n1 "$work/display")"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# ms from the start of a program until two windows are mapped on the screen.
time_to_two_windows() { # program [env assignment]
    local events="$work/events" start maps pid
    stdbuf -oL xev -root -event substructure > "$events" 2>/dev/null &
    local xev=$!
    sleep 0.3
    : > "$events"
    start="$(now_ms)"
    (cd "$work" && exec env ${2:+"$2"} "$1") > /dev/null 2>&1 &
    pid=$!
    maps=0
    while [ "$maps" -lt 2 ] && [ $(($(now_ms) - start)) -lt 30000 ]; do
        maps="$(grep -c '^MapNotify' "$events" || true)"
        sleep 0.002
    done
    echo $(($(now_ms) - start))
    kill "$pid" "$xev" 2>/dev/null || true
    wait "$pid" "$xev" 2>/dev/null || true
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cp "$fd40" "$work/FD40"
# One run of each to fill the disk cache.
time_to_two_windows "$work/FD40" > /dev/null
time_to_two_windows "$two" FD40_BENCH_TWO_WINDOWS=1 > /dev/null
echo "startup_ms $(for _ in 1 2 3 4 5; do time_to_two_windows "$work/FD40"; done | median)"
echo "startup_two_windows_ms $(for _ in 1 2 3 4 5; do
    time_to_two_windows "$two" FD40_BENCH_TWO_WINDOWS=1
done | median)"

# --- At rest --------------------------------------------------------------------
cp "$src/examples/fare/1011.hy3" "$work/"
(cd "$work" && exec ./FD40) > /dev/null 2>&1 &
app=$!
pids+=($app)
console=""
for _ in $(seq 1 150); do
    console="$(xdotool search --onlyvisible --name '^集中操作盤$' 2>/dev/null | head -n1 || true)"
    [ -n "$console" ] && break
    sleep 0.1
done
[ -n "$console" ] || { echo "process: the console did not appear" >&2; exit 1; }
sleep 3
rss() { awk -v key="${1:-VmRSS}:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$app/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
echo "rss_rest_mb $(rss)"
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep 5
after="$(ticks)"
echo "cpu_rest_pct $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.1f", 100 * t / hz / 5 }')"

# Route 1011 from its first stop: 系統 1 0 1 1 区間 リセット, then the lamp test.
key() { xdotool mousemove --window "$console" "$1" "$2" click 1; sleep 0.1; }
key 71 130
key 39 102
key 39 130
key 39 102
key 39 102
key 103 130
key 70 156
sleep 5
echo "rss_route_mb $(rss)"
echo "rss_peak_mb $(rss VmHWM)"
