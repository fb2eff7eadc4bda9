#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: FD40 on its own X server, started in a folder that holds a fare
# file (no settings file, so the fare folder is the current folder). The
# operator keys 系統 1 2 3 区間 2 リセット on the console; after the lamp test
# the screenshot's 40 fare cells are read back digit by digit and compared with
# the file.
# $1: the FD40 executable, $2: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/cells.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

fd40="$(readlink -f "$1")"
new_session
fail() { fail_keeping_shot route_set "$@"; }

# --- The fare file: route 123, five stops, Data(k) of stop n = 100 n + 10 k ---
write_fare_file "$work/123.hy3"

# --- X server and the program ----------------------------------------------
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"

# A copy of its own, so that no settings file beside the build's FD40 applies.
cp "$fd40" "$work/FD40"
(cd "$work" && exec ./FD40) > "$work/fd40.log" 2>&1 &
app_pid=$!

console="$(find_window '集中操作盤')" || fail "the console did not appear: $(cat "$work/fd40.log")"
# The panel shows last, once the console has been put in its place.
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "the panel did not appear"

# --- The operator's keys (console client px: key centre + the frame's 2,-4) ---
click() {
    xdotool mousemove --window "$console" "$1" "$2" click 1
    sleep 0.15
}
key_route=(71 130) key_section=(103 130) key_1=(39 102) key_2=(71 102) key_3=(103 102) reset=(70 156)
click "${key_route[@]}"
click "${key_1[@]}"
click "${key_2[@]}"
click "${key_3[@]}"
click "${key_section[@]}"
click "${key_2[@]}"
click "${reset[@]}"

# During the lamp test (3000 ms) every segment is lit; then the starting stop
# is shown. Cell 1, before the starting section, is left as the lamp test
# cleared it.
shows_stop_2() {
    local n shown
    while read -r n shown; do
        if [ "$n" -eq 1 ]; then
            [ "${shown:-0}" = "0" ] || return 1
        else
            [ "${shown:-}" = "$(fare 2 "$n")" ] || return 1
        fi
    done < "$1"
}
wait_cells 60 all_lit || fail "the cells were never all lit for the lamp test: $(grep -vc ' 8888$' "$work/cells.txt") were not"
cp "$work/shot.png" "$work/lamp.png"
kill -0 "$app_pid" 2>/dev/null || fail "FD40 ended: $(cat "$work/fd40.log")"
if ! wait_cells 60 shows_stop_2; then
    while read -r n shown; do
        [ "$n" -eq 1 ] || [ "${shown:-}" = "$(fare 2 "$n")" ] || echo "cell $n shows '${shown:-}', expected $(fare 2 "$n")" >&2
    done < "$work/cells.txt"
    fail "the cells did not come to show stop 2 of the fare file"
fi
[ "$(wc -l < "$work/cells.txt")" -eq 40 ] || fail "read $(wc -l < "$work/cells.txt") cells instead of 40"
echo "route_set: all 40 cells show stop 2 of route 123"
