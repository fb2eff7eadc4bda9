#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the console from the keyboard, on its own X server with a fare
# file in the current folder. Keyed into the console: F2 1 0 1 1 (系統 1011),
# keypad * and 1 (区間 1), keypad Enter (リセット); then stepped with keys
# typed into the panel and the console, reading the fares back from
# screenshots. Then the console is moved to x = 5000 and the program quit, so
# that the settings file holds a place no screen shows; the next start brings
# the console up in the screen's bottom-right corner.
# $1: the FD40 executable, $2: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/cells.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

fd40="$(readlink -f "$1")"
src="$(readlink -f "$2")"
fail() { fail_keeping_shot keyboard "$@"; }

# The fare file: route 1011, five stops, Data(k) of stop n = 100 n + 10 k.
fare_session 1280x1024

start_program() {
    (cd "$work" && exec ./FD40) >> "$work/fd40.log" 2>&1 &
    app_pid=$!
    console="$(find_window '集中操作盤')" || fail "the console did not appear: $(cat "$work/fd40.log")"
    # The panel shows last, once the console has been put in its place.
    panel="$(find_window 'ミルカ - 型番:FD40')" || fail "the panel did not appear"
}
quit_program() {
    python3 "$src/tests/e2e/support/wm_close.py" "$console"
    local question
    question="$(find_window 'ミルカの終了確認')" || fail "closing the console asks nothing"
    xdotool windowfocus "$question"
    sleep 0.2
    xdotool key Return
    wait_until 60 ended || fail "FD40 did not end after Yes"
    wait "$app_pid" || fail "FD40 ended with status $?"
    app_pid=""
}
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
keys() { # window keys...
    local window="$1"
    shift
    xdotool windowfocus "$window"
    sleep 0.2
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}
# The cells from the first to 40 come to show the fares of stop n.
shows_stop() { # cells-file: of stop $stop
    local cell shown
    while read -r cell shown; do
        [ "${shown:-}" = "$(fare "$stop" "$cell")" ] || return 1
    done < "$1"
}
expect_stop() { # n
    stop="$1"
    if ! wait_cells 60 shows_stop; then
        cat "$work/cells.txt" >&2
        fail "the cells do not show stop $1"
    fi
    echo "keyboard: stop $1 shown"
}

start_program
keys "$console" F2 1 0 1 1 KP_Multiply KP_1
keys "$console" KP_Enter
kill -0 "$app_pid" 2>/dev/null || fail "FD40 ended: $(cat "$work/fd40.log")"
expect_stop 1 # after the lamp test
keys "$panel" Next
keys "$console" KP_Add
expect_stop 3
keys "$panel" Left
expect_stop 2

# --- A place no screen shows ------------------------------------------------
xdotool windowmove "$console" 5000 300
quit_program
python3 - "$work/FD40.in4" <<'PY' || fail "the settings file does not hold the console at x = 5000"
import sys
sys.exit(0 if (5000 * 15).to_bytes(4, "little") in open(sys.argv[1], "rb").read() else 1)
PY
start_program
in_corner() {
    eval "$(xdotool getwindowgeometry --shell "$console" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    [ "$((X + WIDTH)),$((Y + HEIGHT))" = "1280,1024" ]
}
wait_until 30 in_corner || fail "the console came up at $X,$Y ($WIDTH x $HEIGHT), not in the corner"
echo "keyboard: the console stored at x = 5000 came up in the corner"
