#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# FD40 --render refuses what it cannot render with one line and exit 1
# before anything is written (a wrong command line: exit 2), in the user's
# language; and Ctrl+C stops a render and leaves no file, not even half of one.
# $1: FD40, $2: make-sample-settings, $3: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/support/xvfb.sh"

fd40="$(readlink -f "$1")"
settings="$(readlink -f "$2")"
src="$(readlink -f "$3")"
feed="$src/tests/data/realdata/gtfs-donanbus"
new_session
fail() { echo "FAIL: render_failures: $*" >&2; exit 1; }

# The sample data, whose route 1011 is the feed's route 101110.
mkdir -p "$work/data" "$work/app" "$work/out"
cp -r "$src/examples/." "$work/data/"
cp "$fd40" "$work/app/FD40"
"$settings" --check "$work/data" "$work/app/FD40.in4" > /dev/null || fail "no settings written"
render() { (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY "$work/app/FD40" --render "$@"); }

# exit | LANG | what standard error says | the arguments after --render
while IFS='|' read -r code lang says args; do
    got=0
    # shellcheck disable=SC2086
    LANG="$lang" LC_ALL= render $args > "$work/stdout" 2> "$work/stderr" || got=$?
    grep -v '^QStandardPaths' "$work/stderr" > "$work/said" || true
    [ "$got" -eq "$code" ] || fail "$args: exit $got, not $code: $(cat "$work/said")"
    grep -qF -- "$says" "$work/said" || fail "$args: \"$says\" not said: $(cat "$work/said")"
    lines=$(wc -l < "$work/said")
    [ "$code" -eq 2 ] || [ "$lines" -eq 1 ] || fail "$args: $lines lines, not one: $(cat "$work/said")"
    [ -z "$(ls -A "$work/out")" ] || fail "$args: left $(ls "$work/out")"
    echo "ok: exit $code, $says"
done <<CASES
2|C.UTF-8|--render needs the folder of a GTFS feed|
2|C.UTF-8|Try "FD40 --help".|$feed --route 101110
2|C.UTF-8|--speed is a number above 0|$feed --route 101110 --speed 0 --output $work/out/a.mp4
2|ja_JP.UTF-8|--layout は panel か panel+console です|$feed --route 101110 --layout side --output $work/out/a.mp4
1|C.UTF-8|a video is written as .mp4, .mkv or .webm|$feed --route 101110 --number 1011 --output $work/out/a.avi
1|C.UTF-8|no such folder|$work/nowhere --route 101110 --number 1011 --output $work/out/a.mp4
1|C.UTF-8|no such route nosuch|$feed --route nosuch --output $work/out/a.mp4
1|C.UTF-8|nosuch is no trip of route 101110|$feed --route 101110 --trip nosuch --number 1011 --output $work/out/a.mp4
1|C.UTF-8|no fare file for route number 4 in the fare folder|$feed --route 101110 --output $work/out/a.mp4
1|ja_JP.UTF-8|運賃フォルダーに系統番号 4 の運賃ファイルがありません|$feed --route 101110 --output $work/out/a.mp4
1|C.UTF-8|it comes from another route or feed|$feed --route 101110 --number 1024 --output $work/out/a.mp4
1|C.UTF-8|cannot write a file in $work/out/none|$feed --route 101110 --number 1011 --output $work/out/none/a.mp4
CASES

# Ctrl+C in the midst of a long render: the 52 stops at the timetable's own speed.
(cd "$work" && exec env -u DISPLAY "$work/app/FD40" --render "$feed" --route 101110 --number 1011 \
    --output "$work/out/long.mp4") > "$work/stdout" 2> "$work/stderr" &
render_pid=$!
writing() { [ -n "$(ls -A "$work/out")" ]; }
wait_until 60 writing || fail "the render wrote nothing: $(cat "$work/stderr")"
kill -INT "$render_pid"
got=0
wait "$render_pid" || got=$?
[ "$got" -eq 130 ] || fail "Ctrl+C: exit $got, not 130: $(tail -n 3 "$work/stderr")"
grep -q "stopped; nothing written" "$work/stderr" || fail "Ctrl+C: not said: $(tail -n 3 "$work/stderr")"
[ -z "$(ls -A "$work/out")" ] || fail "Ctrl+C left $(ls "$work/out")"
echo "render_failures: every refusal one line and nothing written; Ctrl+C left no file"
