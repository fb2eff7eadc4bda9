# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests.
# new_session makes the test's work folder ($work) and ends, at exit, the
# program under test ($app_pid, when set), the X server ($xvfb_pid), then
# removes the folder.
new_session() {
    work="$(mktemp -d)"
    xvfb_pid=""
    app_pid=""
    trap end_session EXIT
}
end_session() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}

# start_xvfb WORK SIZE starts a private X server (SIZE such as 1280x800),
# sets xvfb_pid and exports DISPLAY; it fails when the server does not come
# up within 5 s. The server never resets: by default it does whenever its
# last client leaves, and a program connecting just then (while a test's
# xdotool comes and goes) finds no display, some 2 starts in 100 under load.
start_xvfb() {
    exec 3> "$1/display"
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp -noreset > "$1/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 1 100); do
        [ -s "$1/display" ] && break
        sleep 0.05
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=":$(head -n1 "$1/display")"
}

# find_window TITLE [SECONDS] prints the id of a shown window titled exactly
# TITLE, looking every 0.1 s for 60 s unless told; fails when none comes.
# The waits here are deadlines, never the time a step should take: a loaded
# 2-core machine may take many times that.
find_window() {
    local id="" end=$((SECONDS + ${2:-60}))
    while :; do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# wait_until SECONDS COMMAND... runs COMMAND every 0.1 s until it succeeds,
# for at most SECONDS; fails when it never does.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# fail_keeping_shot NAME MESSAGE...: reports the failure of test NAME and
# keeps $work/shot.png, the last screenshot taken, for a look afterwards.
fail_keeping_shot() {
    local name="$1"
    shift
    echo "$name: $*" >&2
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/${name}_failed.png" \
        && echo "$name: screenshot kept in ${TMPDIR:-/tmp}/${name}_failed.png" >&2
    exit 1
}
