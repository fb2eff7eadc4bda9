#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: screens the two windows do not fit, from a first start (no
# settings file). At scale 2 on 1366 x 768 they cannot lie apart: the console
# shows whole on the screen, nothing over it. At scale 2 on 800 x 600 the
# panel alone is wider than the screen: both come in one window, scaled down
# to fit, whose console takes keys. Under weston with XWayland, which places
# X11 windows itself, the windows do not overlap.
# $1: FD40, $2: fd40ctl. Skips (77) where weston or XWayland is not installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"
if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
fd40="$(readlink -f "$1")"
ctl="$(readlink -f "$2")"
new_session
fail() { fail_keeping_shot any_screen "$@"; }
weston_pid=""
end_screens() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2> /dev/null || true
    end_session
}
trap end_screens EXIT

# start SIZE-OR-EMPTY ENV...: FD40 in a folder of its own with route 1011, on
# an Xvfb of SIZE (or the current DISPLAY when empty).
start() {
    local size="$1"
    shift
    stop
    rm -rf "$work/run" && mkdir "$work/run"
    write_fare_file "$work/run/1011.hy3"
    cp "$fd40" "$work/run/FD40"
    if [ -n "$size" ]; then
        start_xvfb "$work" "$size" || fail "Xvfb did not start"
    fi
    (cd "$work/run" && exec env "$@" ./FD40) > "$work/log" 2>&1 &
    app_pid=$!
}
stop() {
    [ -n "$app_pid" ] && { kill "$app_pid" 2> /dev/null || true; wait "$app_pid" 2> /dev/null || true; }
    app_pid=""
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2> /dev/null || true; wait "$xvfb_pid" 2> /dev/null || true; }
    xvfb_pid=""
}

# Each shown window of FD40 as "X Y W H", in px of the screen.
windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '^(ミルカ - 型番:FD40|集中操作盤)$' 2> /dev/null); do
        xdotool getwindowgeometry --shell "$id" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ { printf "%s ", $2 } END { print "" }'
    done
}
# Every window whole on a screen of W x H.
all_inside() {
    windows | awk -v W="$1" -v H="$2" 'NF == 4 { n++; if ($1 < 0 || $2 < 0 || $1 + $3 > W || $2 + $4 > H) bad = 1 }
        END { exit !(n > 0 && !bad) }'
}
# No two windows overlap.
apart() {
    windows | awk 'NF == 4 { x[n] = $1; y[n] = $2; w[n] = $3; h[n] = $4; n++ }
        END { for (i = 0; i < n; i++) for (j = i + 1; j < n; j++)
                  if (x[i] < x[j] + w[j] && x[j] < x[i] + w[i] && y[i] < y[j] + h[j] && y[j] < y[i] + h[i]) exit 1
              exit !(n > 0) }'
}
# Nothing covers the console: the screen shows at its place what it draws.
console_uncovered() {
    local id
    id="$(xdotool search --onlyvisible --name '^集中操作盤$' | head -n1)" || return 1
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root "$work/shot.png"
    convert "$work/shot.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" +repage "$work/at_console.png"
    import -window "$id" "$work/console.png"
    [ "$(compare -metric AE "$work/at_console.png" "$work/console.png" null: 2>&1 || true)" = 0 ]
}
uncovered_and_inside() { console_uncovered && all_inside 1366 768; }

# --- Scale 2 on 1366 x 768 ------------------------------------------------------
start 1366x768 QT_SCALE_FACTOR=2
find_window '集中操作盤' > /dev/null || fail "no console: $(cat "$work/log")"
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "no panel: $(cat "$work/log")"
wait_until 30 uncovered_and_inside || fail "at scale 2 on 1366 x 768 the console is covered or a window leaves the screen: $(windows | tr '\n' ';')"
echo "any_screen: 1366 x 768 at scale 2: $(windows | tr '\n' ';')"

# --- Scale 2 on 800 x 600 ---------------------------------------------------------
start 800x600 QT_SCALE_FACTOR=2
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "no panel: $(cat "$work/log")"
one_inside() { [ "$(windows | grep -c .)" = 1 ] && all_inside 800 600; }
wait_until 30 one_inside || fail "at scale 2 on 800 x 600 not one window whole on the screen: $(windows | tr '\n' ';')"
echo "any_screen: 800 x 600 at scale 2: $(windows | tr '\n' ';')"
# The console in it takes keys: 系統 1011 区間 2 リセット.
joined="$(find_window 'ミルカ - 型番:FD40')"
xdotool windowfocus --sync "$joined" 2> /dev/null || xdotool windowfocus "$joined"
xdotool key --window "$joined" F2 1 0 1 1 F3 2 Return
route_set() { "$ctl" state --json 2> /dev/null | grep -q '"route": *"1011"'; }
wait_until 60 route_set || fail "the scaled console did not take the keys: $("$ctl" state --json 2>&1 | head -c 300)"

# --- Weston with XWayland -------------------------------------------------------
stop
if ! command -v weston > /dev/null || ! command -v Xwayland > /dev/null; then
    echo "any_screen: skipped the XWayland part: weston or Xwayland is not installed (scripts/install-deps.sh --test)"
    exit 77
fi
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket="fd40-screens-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --use-pixman --width=1280 --height=800 \
    --xwayland > "$work/weston.log" 2>&1 &
weston_pid=$!
x_display() { grep -o 'xserver listening on display :[0-9]*' "$work/weston.log" | grep -o ':[0-9]*$'; }
wait_until 30 x_display > /dev/null || fail "weston's XWayland did not start: $(cat "$work/weston.log")"
export DISPLAY="$(x_display)" WAYLAND_DISPLAY="$socket"
start "" QT_QPA_PLATFORM=
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "no panel under XWayland: $(cat "$work/log")"
grep -q "XWayland" "$work/log" || fail "FD40 did not run through XWayland: $(cat "$work/log")"
# Weston places each X11 window itself; FD40 sees it and joins them.
joined_apart() { [ "$(windows | grep -c .)" = 1 ] && apart; }
wait_until 30 joined_apart || fail "under weston with XWayland: $(windows | tr '\n' ';')"
echo "any_screen: weston with XWayland: $(windows | tr '\n' ';')"
echo "any_screen: ok"
