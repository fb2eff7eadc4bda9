#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, on a private session bus and Xvfb (whose key repeat is on):
# Return held 2 s at the console sets the route once, and 200 calls from
# clients that have left the bus hold up neither a state nor a step. The fare
# folder (the current folder) holds route 1011, five stops.
# $1: FD40, $2: fd40ctl, $3: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

fd40="$(readlink -f "$1")"
ctl="$(readlink -f "$2")"
fail() { fail_keeping_shot never_stuck "$@"; }
name=example.c_seed_7898c61b.fd40
path=/example/c_seed_7898c61b/fd40
json() { python3 -c "import json,sys; s=json.load(sys.stdin); print($1)"; }

fare_session 1280x1024
(cd "$work" && exec ./FD40) > "$work/fd40.log" 2>&1 &
app_pid=$!
console="$(find_window '集中操作盤')" || fail "the console did not appear: $(cat "$work/fd40.log")"
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "the panel did not appear"
wait_until 30 "$ctl" state > /dev/null 2>&1 || fail "FD40 is not on the bus"

# lamp_tests FILE: how many times the cells of a watch went all 8888.
lamp_tests() {
    python3 - "$1" <<'PY'
import json, sys
lit = [all(c == "8888" for c in json.loads(line)["cells"]) for line in open(sys.argv[1]) if line.startswith("{")]
print(sum(1 for i, l in enumerate(lit) if l and (i == 0 or not lit[i - 1])))
PY
}
at_stop() { [ "$("$ctl" state --json 2> /dev/null | json 's["route"], s["stop"]')" = "$1" ]; }

# --- Return held ---------------------------------------------------------------
"$ctl" watch --json > "$work/watch" 2> "$work/watch.err" &
watch_pid=$!
sleep 0.3
xdotool windowfocus "$console"
sleep 0.2
for key in F2 1 0 1 1 KP_Multiply KP_1; do
    xdotool key "$key"
    sleep 0.1
done
xdotool keydown Return
sleep 2
xdotool keyup Return
wait_until 30 at_stop "1011 1" || fail "the route was not set by the held Return"
# A second route set, were one coming, would show its lamp test by now.
sleep 4
kill "$watch_pid"
[ "$(lamp_tests "$work/watch")" = 1 ] || fail "Return held 2 s set the route $(lamp_tests "$work/watch") times"
timeout 10 "$ctl" next || fail "next after the held Return"
at_stop "1011 2" || fail "next after the held Return did not step"

# --- 200 callers that leave --------------------------------------------------
# Each asks for a route set (a lamp test of 3 s) and is gone before its answer:
# most are told at once that FD40 is busy, the few that wait are dropped.
pids=()
for i in $(seq 1 200); do
    gdbus call --session --dest "$name" --object-path "$path" --method "$name.Console.SetRoute" 1011 1 \
        --timeout 600 > "$work/call$i" 2>&1 &
    pids+=($!)
done
waiting() {
    local n=0 pid
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2> /dev/null && n=$((n + 1))
    done
    echo "$n"
}
few_waiting() { [ "$(waiting)" -le 20 ]; }
wait_until 60 few_waiting || fail "$(waiting) of 200 callers still wait: the queue has no bound"
busy="$(grep -l "$name.Error.Busy" "$work"/call* | wc -l)"
[ "$busy" -ge 170 ] || fail "only $busy of 200 callers were told FD40 is busy"
kill -9 "${pids[@]}" 2> /dev/null || true
wait "${pids[@]}" 2> /dev/null || true
timeout 5 "$ctl" state > "$work/state" || fail "state took more than 5 s after the callers left"
timeout 10 "$ctl" next || fail "next took more than 10 s after the callers left: $(cat "$work/fd40.log")"
at_stop "1011 2" || fail "not one step after the route set in progress: $("$ctl" state --json)"
echo "never stuck: a held Return set the route once; $busy busy callers, the rest dropped once gone"
