#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# On Wayland itself, without XWayland: a compositor of our own (weston, headless,
# no input, no panel, a plain background) places every window where it likes,
# so FD40 shows the panel and the console in one window. The screenshot shows
# that one window alone, with the panel above and the console whole at its
# bottom right, each as it looks in a window of its own on X11 (at most 1 % of
# pixels differ). Driven over a private session bus, the console switches the
# backlight there as in a window of its own.
# $1: the FD40 executable. With KEEP_SHOTS set to a folder, the pictures are
# kept there. Skips (77) where weston is not installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
fd40="$(readlink -f "$1")"
fail() { fail_keeping_shot wayland "$@"; }

command -v weston > /dev/null && command -v weston-screenshooter > /dev/null \
    || { echo "wayland: skipped: weston is not installed (scripts/install-deps.sh --test)"; exit 77; }
find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null | grep -q . \
    || { echo "wayland: Qt's Wayland plugin is not installed (qt6-wayland, scripts/install-deps.sh)" >&2; exit 1; }
if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

new_session
weston_pid=""
end_wayland() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
    end_session
}
trap end_wayland EXIT

# --- The two windows on X11, each on its own --------------------------------
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"
mkdir "$work/x11"
cp "$fd40" "$work/x11/FD40"
(cd "$work/x11" && exec env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ./FD40) > "$work/x11/log" 2>&1 &
app_pid=$!
console=$(find_window '集中操作盤') || fail "no console on X11: $(cat "$work/x11/log")"
panel=$(find_window 'ミルカ - 型番:FD40') || fail "no panel on X11: $(cat "$work/x11/log")"
sleep 1
import -window "$console" "$work/x11-console.png"
import -window "$panel" "$work/x11-panel.png"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
unset DISPLAY

# --- The same on Wayland itself -----------------------------------------------
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
background="srgb(32,64,96)"
cat > "$work/weston.ini" <<'INI'
[shell]
panel-position=none
background-color=0xff204060
locking=false
INI
socket="fd40-e2e-$$"
# --debug lets weston-screenshooter take the screen.
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --use-pixman --width=1280 \
    --height=800 --debug --config="$work/weston.ini" > "$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY="$socket"

mkdir "$work/wayland" "$work/shots"
cp "$fd40" "$work/wayland/FD40"
# Without the toolkit's own title bar the window is exactly what FD40 draws.
(cd "$work/wayland" && exec env QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 ./FD40) \
    > "$work/wayland/log" 2>&1 &
app_pid=$!

# shoot: the screen into $work/shot.png.
shoot() {
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && weston-screenshooter > /dev/null 2>&1) || return 1
    mv "$work"/shots/*.png "$work/shot.png"
}
# What is not background: WxH+X+Y.
drawn() { convert "$work/shot.png" -bordercolor "$background" -border 1 -format '%@' info:; }
# Once two shots a moment apart show the same, the windows are up.
last=""
for _ in $(seq 1 50); do
    kill -0 "$app_pid" 2>/dev/null || fail "FD40 ended: $(cat "$work/wayland/log")"
    sleep 0.2
    shoot || continue
    now=$(md5sum < "$work/shot.png")
    [ "$now" = "$last" ] && [ "$(convert "$work/shot.png" -format '%k' info:)" -gt 1 ] && break
    last="$now"
done
read -r width height x y <<<"$(drawn | tr 'x+' '  ')"
x=$((x - 1)) y=$((y - 1))
echo "wayland: one window of ${width}x$height at $x,$y"

read -r pw ph <<<"$(identify -format '%w %h' "$work/x11-panel.png")"
read -r cw ch <<<"$(identify -format '%w %h' "$work/x11-console.png")"
# A first start: the panel at the top-left corner, the console at the bottom
# right; in one window the console goes under the panel, 8 px apart, at its right.
[ "${width}x$height" = "${pw}x$((ph + 8 + ch))" ] \
    || fail "drawn ${width}x$height, not the panel (${pw}x$ph) over the console (${cw}x$ch) alone"
convert "$work/shot.png" -crop "${pw}x$ph+$x+$y" +repage "$work/wayland-panel.png"
convert "$work/shot.png" -crop "${cw}x$ch+$((x + width - cw))+$((y + height - ch))" +repage \
    "$work/wayland-console.png"
status=0
for window in panel console; do
    differing=$(compare -metric AE "$work/x11-$window.png" "$work/wayland-$window.png" null: 2>&1 || true)
    read -r w h <<<"$(identify -format '%w %h' "$work/x11-$window.png")"
    percent=$(awk -v d="$differing" -v n="$((w * h))" 'BEGIN { printf "%.2f", 100 * d / n }')
    echo "wayland: $window: $differing of $((w * h)) pixels differ from X11 ($percent %)"
    awk -v p="$percent" 'BEGIN { exit !(p <= 1) }' || status=1
done
[ "$status" -eq 0 ] || fail "the panel or the console does not show whole"

name=example.c_seed_7898c61b.fd40
path=/example/c_seed_7898c61b/fd40
gdbus call --session --dest "$name" --object-path "$path" --method "$name.Console.SetBacklight" on1 \
    > "$work/bus.log" 2>&1 || fail "SetBacklight on1: $(cat "$work/bus.log")"
[ "$(gdbus call --session --dest "$name" --object-path "$path" \
    --method org.freedesktop.DBus.Properties.Get "$name.Console" Backlight)" = "(<'on1'>,)" ] \
    || fail "the backlight is not on1 after SetBacklight"
sleep 0.5
cp "$work/shot.png" "$work/off.png"
shoot || fail "no screenshot"
[ "$(drawn)" = "$(convert "$work/off.png" -bordercolor "$background" -border 1 -format '%@' info:)" ] \
    || fail "the window moved or changed its size with the backlight"
convert "$work/shot.png" -crop "${cw}x$ch+$((x + width - cw))+$((y + height - ch))" +repage \
    "$work/wayland-console-on1.png"
changed=$(compare -metric AE "$work/wayland-console.png" "$work/wayland-console-on1.png" null: 2>&1 || true)
echo "wayland: ON1 over the bus: $changed pixels of the console changed"
[ "$changed" -gt 0 ] || fail "the console does not show ON1"
if [ -n "${KEEP_SHOTS:-}" ]; then
    mkdir -p "$KEEP_SHOTS"
    cp "$work"/*.png "$KEEP_SHOTS/"
fi
