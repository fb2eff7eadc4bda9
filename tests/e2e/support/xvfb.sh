# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests. start_xvfb WORK SIZE starts a private X
# server (SIZE such as 1280x800), sets xvfb_pid and exports DISPLAY; it fails
# when the server does not come up within 5 s.
start_xvfb() {
    exec 3> "$1/display"
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp > "$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$1/display" ] && break
        sleep 0.05
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -n1 "$1/display")"
}
