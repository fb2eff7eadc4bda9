#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of FD40, each as "name value" on one line. Start-up is
# timed from exec to both windows mapped, median of 21, FD40 taking turns with
# the bare Qt program of two empty windows (bench/bare_two_windows) and the
# same with one caption (bench/caption_two_windows, the floor: what fontconfig,
# the font database and a first face cost any window with text). Each is
# timed in two settings cases: no settings file (a first start), and the
# sample settings (make-sample-settings) on a copy of examples/, as a user
# starts it; and each on all processors and on two:
#   startup_ms, startup_2cores_ms              no settings file
#   startup_sample_ms, startup_sample_2cores_ms  the sample settings
#   startup_bare_ms, startup_caption_ms (and _2cores_, _sample_)  the peers,
#                                        in the same turns
#   startup_floor_ratio, startup_ratio (and _2cores_, _sample_)  the median of
#                                        the run-by-run ratios to the floor and
#                                        to the bare program
#   mark_<name>_ms, mark_sample_<name>_ms  the start-up breakdown: the median ms
#                                        from exec to each in-process mark, when
#                                        FD40 is a trace build (FD40_STARTUP_TRACE)
#   rss_rest_mb, pss_rest_mb, private_rest_mb  memory at rest, both windows shown
#   rss_rest_bare_mb                     the bare program's resident memory at rest
#   rss_route_mb                         resident memory after a route set of sample data
#   rss_peak_mb                          the largest resident size of the run (VmHWM)
#   cpu_rest_pct                         CPU at rest over 5 s, % of one core
#   threads_rest                         FD40's threads at rest
#   render_video_s, render_2cores_s      a trip rendered to MP4 at 10x: the video's length
#                                        and the time it took on two processors
#   render_share_2cores                  that time over the video's length
#   render_peak_mb                       the largest resident size of that render
#   render_mkv_peak_mb, render_mkv_long_peak_mb, render_long_peak_mb  the same as
#                                        Matroska, and of one four times as long (the
#                                        same trip at 2.5x) as Matroska and as MP4
#                                        (the _video_s, _2cores_s, _share_2cores of each too)
# $1: the FD40 executable (make-sample-settings beside it), $2: the folder of
# the benchmark programs (bare_two_windows, caption_two_windows, window_clock),
# $3: the source folder.
set -euo pipefail
fd40="$(readlink -f "$1")"
bare="$(readlink -f "$2/bare_two_windows")"
caption="$(readlink -f "$2/caption_two_windows")"
clock="$(readlink -f "$2/window_clock")"
src="$(readlink -f "$3")"
runs=21
source "$(dirname "${BASH_SOURCE[0]}")/support/work.sh"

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
# No settings file: a copy alone in a folder of its own, no configuration folder.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/empty" "$work/sample" "$work/marks"
cp "$fd40" "$work/empty/FD40"
# The sample settings beside a copy, started in a copy of the sample folder.
cp "$fd40" "$work/sample/FD40"
cp -r "$src/examples" "$work/examples"
"$(dirname "$fd40")/make-sample-settings" --check "$work/examples" "$work/sample/FD40.in4" > /dev/null
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.3f\n", a / b }'; }
# One run of each to fill the disk cache, then the three in turn.
startup() { # label, folder to start in, FD40, prefix command...
    local label="$1" dir="$2" exe="$3" ours theirs floor
    shift 3
    (cd "$dir" && "$@" "$clock" 2 "$exe" > /dev/null 2>&1)
    (cd "$dir" && "$@" "$clock" 2 "$bare" > /dev/null 2>&1)
    (cd "$dir" && "$@" "$clock" 2 "$caption" > /dev/null 2>&1)
    for kind in ours bare caption ratio floor_ratio; do : > "$work/$label.$kind"; done
    for n in $(seq 1 "$runs"); do
        ours="$(cd "$dir" && "$@" "$clock" 2 "$exe" 2> "$work/marks/$label.$n")"
        theirs="$(cd "$dir" && "$@" "$clock" 2 "$bare" 2> /dev/null)"
        floor="$(cd "$dir" && "$@" "$clock" 2 "$caption" 2> /dev/null)"
        echo "$ours" >> "$work/$label.ours"
        echo "$theirs" >> "$work/$label.bare"
        echo "$floor" >> "$work/$label.caption"
        ratio "$ours" "$theirs" >> "$work/$label.ratio"
        ratio "$ours" "$floor" >> "$work/$label.floor_ratio"
    done
}
report() { # label, key infix
    echo "startup$2_ms $(median < "$work/$1.ours")"
    echo "startup$2_bare_ms $(median < "$work/$1.bare")"
    echo "startup$2_caption_ms $(median < "$work/$1.caption")"
    echo "startup$2_ratio $(median < "$work/$1.ratio")"
    echo "startup$2_floor_ratio $(median < "$work/$1.floor_ratio")"
}
marks() { # label, name prefix: the breakdown, in the order of the marks
    for name in $(cat "$work"/marks/"$1".* | awk '$1 == "startup" { print $2 }' | awk '!seen[$0]++'); do
        echo "mark_$2${name}_ms $(cat "$work"/marks/"$1".* \
            | awk -v n="$name" '$1 == "startup" && $2 == n { print $3 }' | median)"
    done
}
startup all "$work/empty" ./FD40 env
startup 2cores "$work/empty" ./FD40 taskset -c 0,1
startup sample "$work/examples" "$work/sample/FD40" env
startup sample_2cores "$work/examples" "$work/sample/FD40" taskset -c 0,1
report all ""
report 2cores _2cores
report sample _sample
report sample_2cores _sample_2cores
marks all ""
marks sample sample_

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

cp "$src/examples/fare/1011.hy3" "$work/empty/"
(cd "$work/empty" && exec ./FD40) > /dev/null 2>&1 &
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

# --- A trip rendered --------------------------------------------------------------
# Route 1011 of the sample data (the feed's route 101110, 52 stops) at 10x, on two
# processors, without a display; and at 2.5x, a video four times as long, as
# Matroska, which keeps no index, and as MP4, whose index grows with the video.
render() { # speed, ending, label
    (cd "$work/examples" && env -u DISPLAY /usr/bin/time -v -o "$work/render.time" taskset -c 0,1 \
        "$work/sample/FD40" --render "$src/tests/data/realdata/gtfs-donanbus" --route 101110 --number 1011 \
        --speed "$1" --output "$work/trip.$2") > "$work/render.out" 2> /dev/null \
        || { echo "process: the render at $1x to .$2 failed" >&2; return 1; }
    # "…: m:ss.s of video, …"
    local video
    video="$(sed -nE 's/.*: ([0-9]+):([0-9]+\.[0-9]) of video.*/\1 \2/p' "$work/render.out" | awk '{ print $1 * 60 + $2 }')"
    awk -v label="$3" -v video="$video" '
        /Elapsed \(wall clock\)/ { n = split($NF, p, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + p[i]
                                   printf "%s_video_s %.1f\n%s_2cores_s %.2f\n%s_share_2cores %.3f\n",
                                          label, video, label, s, label, s / video }
        /Maximum resident set size/ { printf "%s_peak_mb %.1f\n", label, $NF / 1024 }' "$work/render.time"
}
render 10 mp4 render
render 10 mkv render_mkv
render 2.5 mkv render_mkv_long
render 2.5 mp4 render_long
