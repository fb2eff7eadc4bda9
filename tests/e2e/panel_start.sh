#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# First start under a virtual screen: the panel at the top-left corner with its
# rounded shape, the console's bottom-right corner at the screen's, and both
# windows of the class the desktop file names.
# Arguments: FD40 executable, source folder. With SCREENSHOT set, the panel's
# picture is also written there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
fd40="$1"
new_session

# A copy of its own, so that no settings file beside the executable is read.
cp "$fd40" "$work/FD40"
start_xvfb "$work" 1024x768 || { echo "Xvfb did not start" >&2; exit 1; }

(cd "$work" && exec ./FD40) >"$work/log" 2>&1 &
app_pid=$!

window() {
    find_window "$1" || { echo "no window named $1" >&2; cat "$work/log" >&2; return 1; }
}
geometry() { xdotool getwindowgeometry --shell "$1" | tr '\n' ' '; }

panel=$(window "ミルカ - 型番:FD40")
console=$(window "集中操作盤")
sleep 1

eval "$(geometry "$panel" | sed 's/\([A-Z]*\)=/P_\1=/g')"
eval "$(geometry "$console" | sed 's/\([A-Z]*\)=/C_\1=/g')"
fail=0
check() { if [ "$2" != "$3" ]; then echo "FAIL: $1: got $2, want $3"; fail=1; else echo "ok: $1 = $2"; fi; }
check "panel position" "$P_X,$P_Y" "0,0"
check "panel size" "${P_WIDTH}x$P_HEIGHT" "646x246"
check "console bottom-right" "$((C_X + C_WIDTH)),$((C_Y + C_HEIGHT))" "1024,768"

# Docks match the windows to the menu entry by the window class.
desktop_file="$(dirname "$fd40")/fd40.desktop"
wm_class=$(grep '^StartupWMClass=' "$desktop_file" | cut -d= -f2)
for window in "$panel" "$console"; do
    class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
    check "window class matches StartupWMClass" "$class" "${wm_class:-none in $desktop_file}"
done

import -window root "$work/screen.png"
pixel() { convert "$work/screen.png" -format "%[pixel:p{$1}]" info:; }
# Outside the rounded corner the root window shows; inside, the panel's frame.
check "corner (0,0) cut away" "$(pixel 0,0)" "$(pixel 1000,10)"
if [ "$(pixel 323,1)" = "$(pixel 1000,10)" ]; then echo "FAIL: panel top edge not drawn"; fail=1; fi

if [ -n "${SCREENSHOT:-}" ]; then
    convert "$work/screen.png" -crop 646x246+0+0 +repage "$SCREENSHOT"
fi
exit "$fail"
