#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The designed look under a dark desktop theme: the console and the options
# dialog are shot on their own X server under the toolkit's default, then
# under the GTK 3 platform theme with Adwaita:dark; at most 1 % of their
# pixels may differ (a blinking text cursor, nothing of the theme).
# $1: the FD40 executable. With KEEP_SHOTS set to a folder, the four pictures
# are kept there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
fd40="$(readlink -f "$1")"
new_session
fail() { echo "dark_theme: $*" >&2; exit 1; }

theme_plugin=$(find /usr/lib -path '*qt6/plugins/platformthemes/libqgtk3.so' 2>/dev/null | head -n1)
[ -n "$theme_plugin" ] || fail "the GTK 3 platform theme is not installed (scripts/install-deps.sh)"
[ -d /usr/share/themes/Adwaita-dark ] || fail "the Adwaita-dark theme is not installed (scripts/install-deps.sh)"

start_xvfb "$work" 1280x1024 || fail "Xvfb did not start"

# shoot NAME [ENV...]: the console and the options dialog of a fresh start,
# as NAME-console.png and NAME-options.png.
shoot() {
    local name="$1" run="$work/$1"
    shift
    mkdir -p "$run"
    cp "$fd40" "$run/FD40"
    (cd "$run" && exec env -u QT_QPA_PLATFORMTHEME -u GTK_THEME QT_QPA_PLATFORM=xcb "$@" ./FD40) \
        > "$run/log" 2>&1 &
    app_pid=$!
    local console options
    console=$(find_window '集中操作盤') || fail "$name: no console: $(cat "$run/log")"
    sleep 1
    import -window "$console" "$work/$name-console.png"
    # "設定..." at 230,150, 56 x 20 px.
    xdotool mousemove --window "$console" 258 160 click 1
    options=$(find_window 'オプション') || fail "$name: the options dialog did not open"
    sleep 1
    import -window "$options" "$work/$name-options.png"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

shoot default
shoot dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
status=0
for window in console options; do
    size=$(identify -format '%w %h' "$work/default-$window.png")
    [ "$size" = "$(identify -format '%w %h' "$work/dark-$window.png")" ] \
        || fail "the $window is $size under the default, not under the dark theme"
    differing=$(compare -metric AE "$work/default-$window.png" "$work/dark-$window.png" null: 2>&1 || true)
    read -r width height <<<"$size"
    percent=$(awk -v d="$differing" -v n="$((width * height))" 'BEGIN { printf "%.2f", 100 * d / n }')
    echo "dark_theme: $window: $differing of $((width * height)) pixels differ ($percent %)"
    awk -v p="$percent" 'BEGIN { exit !(p <= 1) }' || status=1
done
if [ -n "${KEEP_SHOTS:-}" ]; then
    mkdir -p "$KEEP_SHOTS"
    cp "$work"/*.png "$KEEP_SHOTS/"
fi
exit "$status"
