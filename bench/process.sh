#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of FD40, each as "name value" on one line:
#   startup_ms, startup_bare_ms          start to both windows mapped, median of
#                                        11, FD40 and the bare Qt program of two
#                                        empty windows (bench/bare_two_windows),
#                                        the two taking turns
#   startup_2cores_ms, startup_bare_2cores_ms  the same on two processors
#   startup_caption_ms, startup_caption_2cores_ms  the bare program with one
#                                        caption (bench/caption_two_windows):
#                                        what the fonts alone add, in the same turns
#   startup_ratio, startup_2cores_ratio  the median of the ratios run by run
#   mark_<name>_ms                       the start-up breakdown: the median ms
#                                        from exec to each in-process mark, when
#                                        FD40 is a trace build (FD40_STARTUP_TRACE)
#   rss_rest_mb, pss_rest_mb, private_rest_mb  memory at rest, both windows shown
#   rss_rest_bare_mb                     the bare program's resident memory at rest
#   rss_route_mb                         resident memory after a route set of sample data
#   rss_peak_mb                          the largest resident size of the run (VmHWM)
#   cpu_rest_pct                         CPU at rest over 5 s, % of one core
#   threads_rest                         FD40's threads at rest
# $1: the FD40 executable, $2: the folder of the benchmark programs
# (bare_two_windows, caption_two_windows, window_clock), $3: the source folder.
set -euo pipefail
fd40="$(readlink -f "$1")"
bare="$(readlink -f "$2/bare_two_windows")"
caption="$(readlink -f "$2/caption_two_windows")"
clock="$(readlink -f "$2/window_clock")"
src="$(readlink -f "$3")"
runs=11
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
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# --- Start-up -------------------------------------------------------------------
cp "$fd40" "$work/FD40"
mkdir "$work/marks"
# One run of each to fill the disk cache, then the three in turn.
startup() { # label, prefix command...
    local label="$1" ours theirs
    shift
    (cd "$work" && "$@" "$clock" 2 ./FD40 > /dev/null 2>&1)
    (cd "$work" && "$@" "$clock" 2 "$bare" > /dev/null 2>&1)
    (cd "$work" && "$@" "$clock" 2 "$caption" > /dev/null 2>&1)
    : > "$work/$label.ours"
    : > "$work/$label.bare"
    : > "$work/$label.caption"
    : > "$work/$label.ratio"
    for n in $(seq 1 "$runs"); do
        ours="$(cd "$work" && "$@" "$clock" 2 ./FD40 2> "$work/marks/$label.$n")"
        theirs="$(cd "$work" && "$@" "$clock" 2 "$bare" 2> /dev/null)"
        (cd "$work" && "$@" "$clock" 2 "$caption" 2> /dev/null) >> "$work/$label.caption"
        echo "$ours" >> "$work/$label.ours"
        echo "$theirs" >> "$work/$label.bare"
        awk -v a="$ours" -v b="$theirs" 'BEGIN { if (a > 0 && b > 0) printf "%.3f\n", a / b }' \
            >> "$work/$label.ratio"
    done
}
startup all env
startup 2cores taskset -c 0,1
echo "startup_ms $(median < "$work/all.ours")"
echo "startup_bare_ms $(median < "$work/all.bare")"
echo "startup_ratio $(median < "$work/all.ratio")"
echo "startup_2cores_ms $(median < "$work/2cores.ours")"
echo "startup_bare_2cores_ms $(median < "$work/2cores.bare")"
echo "startup_2cores_ratio $(median < "$work/2cores.ratio")"
echo "startup_caption_ms $(median < "$work/all.caption")"
echo "startup_caption_2cores_ms $(median < "$work/2cores.caption")"
# The breakdown, in the order of the marks.
for name in $(cat "$work"/marks/all.* | awk '$1 == "startup" { print $2 }' | awk '!seen[$0]++'); do
    echo "mark_${name}_ms $(cat "$work"/marks/all.* | awk -v n="$name" '$1 == "startup" && $2 == n { print $3 }' \
        | median)"
done

# --- At rest --------------------------------------------------------------------
wait_for_window() { # name pattern
    for _ in $(seq 1 150); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 && return 0
        sleep 0.1
    done
    return 1
}
smaps() { awk -v key="$2:" '$1 == key { s += $2 } END { printf "%.1f", s / 1024 }' "/proc/$1/smaps_rollup"; }

(cd "$work" && exec "$bare") > /dev/null 2>&1 &
peer=$!
pids+=($peer)
sleep 5
echo "rss_rest_bare_mb $(smaps "$peer" Rss)"
kill "$peer"

cp "$src/examples/fare/1011.hy3" "$work/"
(cd "$work" && exec ./FD40) > /dev/null 2>&1 &
app=$!
pids+=($app)
console="$(wait_for_window '^集中操作盤$')" || { echo "process: the console did not appear" >&2; exit 1; }
sleep 5
rss() { awk -v key="${1:-VmRSS}:" '$1 == key { printf "%.1f", $2 / 1024 }' "/proc/$app/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
echo "rss_rest_mb $(rss)"
echo "pss_rest_mb $(smaps "$app" Pss)"
echo "private_rest_mb $(awk '$1 == "Private_Clean:" || $1 == "Private_Dirty:" { s += $2 }
    END { printf "%.1f", s / 1024 }' "/proc/$app/smaps_rollup")"
echo "threads_rest $(ls "/proc/$app/task" | wc -l)"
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
