#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: a real trip of the repository's feed (route 132610, 17 stops)
# rendered without a display, as a user would after importing the feed, and
# read back with ffprobe and ffmpeg: the streams, the timetable's duration,
# a chapter per stop, each chapter's first frame and the frame before it
# against screenshots of FD40 itself showing those stops (under Xvfb, driven
# over a private session bus), and the step sound at each step. Then the same
# trip as WebM with the console under the panel, at twice the size.
# $1: FD40, $2: fd40ctl, $3: faretool, $4: make-sample-settings, $5: the
# source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/xvfb.sh"

if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

fd40="$(readlink -f "$1")"
ctl="$(readlink -f "$2")"
tool="$(readlink -f "$3")"
settings="$(readlink -f "$4")"
src="$(readlink -f "$5")"
feed="$src/tests/data/realdata/gtfs-donanbus"
check="$src/tests/render/check_video.py"
route=132610
number=74
speed=20
fps=30
new_session
fail() { echo "FAIL: render_trip: $*" >&2; exit 1; }

# The sample data with the route imported, and a copy of FD40 whose settings
# name them.
mkdir -p "$work/data" "$work/app"
cp -r "$src/examples/." "$work/data/"
"$tool" import-gtfs "$feed" --route "$route" --fare-folder "$work/data/fare" \
    --broadcast-folder "$work/data/broadcast" > /dev/null 2> "$work/import.err" \
    || fail "the import: $(tail -n 3 "$work/import.err")"
cp "$fd40" "$work/app/FD40"
"$settings" --check "$work/data" "$work/app/FD40.in4" > /dev/null || fail "no settings written"

# The render, with no display to open.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$work/app/FD40" --render "$feed" --route "$route" \
    --speed "$speed" --output "$work/trip.mp4") > "$work/render.out" 2> "$work/render.err" \
    || fail "the render failed: $(tail -n 3 "$work/render.err")"
grep -q "17 chapters" "$work/render.out" || fail "no summary line: $(cat "$work/render.out")"
[ -z "$(find "$work" -maxdepth 1 -name '*.part')" ] || fail "a temporary was left"
ffprobe -v error -show_streams -show_chapters -show_format -of json "$work/trip.mp4" > "$work/probe.json" \
    || fail "ffprobe cannot read the video"

# FD40 itself on a screen, the trip's stops shown one after the other.
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$work/app/FD40") > "$work/fd40.log" 2>&1 &
app_pid=$!
panel="$(find_window 'ミルカ - 型番:FD40')" || fail "the panel did not appear"
wait_until 60 "$ctl" state > /dev/null 2>&1 || fail "FD40 is not on the session bus"
mkdir -p "$work/shots" "$work/frames"
stop_is() { "$ctl" state --json | python3 -c "import json,sys; sys.exit(json.load(sys.stdin)['stop'] != $1)"; }
"$ctl" route "$number" 1 > /dev/null || fail "FD40 did not set route $number"
for k in $(seq 1 17); do
    [ "$k" -eq 1 ] || "$ctl" next > /dev/null || fail "FD40 did not step to stop $k"
    wait_until 30 stop_is "$k" || fail "FD40 is not at stop $k"
    # Drawn once the change is told; a second shot that is the same says so.
    wait_until 30 bash -c "import -window $panel '$work/shots/$k.png' && sleep 0.1 \
        && import -window $panel '$work/shots/$k.again.png' \
        && compare -metric AE '$work/shots/$k.png' '$work/shots/$k.again.png' null: 2> /dev/null" \
        || fail "no steady screenshot at stop $k"
    convert "$work/shots/$k.png" -depth 8 "rgb:$work/shots/$k.rgb"
done

# The frames at the chapters, and the sound, as a player decodes them.
frames="$(python3 "$check" frames "$work/probe.json" "$fps")"
select="$(printf 'eq(n\\,%s)+' $frames)"
ffmpeg -v error -i "$work/trip.mp4" -vf "select=${select%+}" -vsync 0 -f image2 "$work/frames/%d.png" \
    || fail "ffmpeg cannot decode the frames"
i=1
for n in $frames; do
    convert "$work/frames/$i.png" -depth 8 "rgb:$work/frames/$n.rgb"
    i=$((i + 1))
done
ffmpeg -v error -i "$work/trip.mp4" -ac 1 -ar 8000 -f s16le "$work/sound.raw" || fail "ffmpeg cannot decode the sound"
ffmpeg -v error -i "$work/data/sounds/step.wav" -ac 1 -ar 8000 -f s16le "$work/step.raw"
python3 "$check" check "$work/probe.json" "$feed" "$route" "$speed" "$fps" "$work/frames" "$work/shots" \
    "$work/sound.raw" "$work/step.raw" || exit 1

# WebM, the panel and the console, at 2x (and faster): VP9 and Opus at the
# size of both windows doubled, the same stops.
console="$(find_window '集中操作盤')" || fail "no console"
size() { xdotool getwindowgeometry "$1" | awk '/Geometry:/ { print $2 }'; }
IFS=x read -r pw ph <<<"$(size "$panel")"
IFS=x read -r cw ch <<<"$(size "$console")"
want="$((2 * (pw > cw ? pw : cw)))x$((2 * (ph + ch)))"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$work/app/FD40" --render "$feed" --route "$route" \
    --speed 200 --layout panel+console --scale 2 --output "$work/trip.webm") > /dev/null 2> "$work/render.err" \
    || fail "the WebM render failed: $(tail -n 3 "$work/render.err")"
got="$(ffprobe -v error -show_entries stream=codec_name,width,height -of csv=p=0 "$work/trip.webm" | tr '\n' ' ')"
[ "$got" = "vp9,${want/x/,} opus " ] || fail "the WebM has $got, not VP9 of $want and Opus"
chapters() { ffprobe -v error -show_chapters -of csv=p=0 "$1" | cut -d, -f7; }
[ "$(chapters "$work/trip.webm")" = "$(chapters "$work/trip.mp4")" ] || fail "the WebM's chapters are not the MP4's"
echo "render_trip: $(tail -n 1 "$work/render.out")"
