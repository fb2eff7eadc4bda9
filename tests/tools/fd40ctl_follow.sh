#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: fd40ctl follow steps FD40 (on its own X server and a private
# session bus) through every stop of a real trip of the repository's real feed, once and
# in order, from a ride made from that trip (noise, outliers, a 40 s gap):
#   gpsd     gpsd itself, fed by gpsfake, on a port of its own
#   track    the same ride as a GPX file, played 10 times as fast (3 min)
#   gtfs-rt  a GTFS-Realtime server on 127.0.0.1 whose bus runs the ride 60
#            times as fast, polled every second
# and each source's failure ends follow with status 1. The track's run also
# checks every command's own --help and Ctrl+C.
# $1: the mode; $2: FD40, $3: fd40ctl, $4: the source folder.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/../e2e/support/xvfb.sh"

if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

mode="$1"
fd40="$(readlink -f "$2")"
ctl="$(readlink -f "$3")"
src="$(readlink -f "$4")"
feed="$src/tests/data/realdata/gtfs-donanbus"
trip=101110_weekday_1
new_session
helper_pids=""
# gpsfake catches SIGTERM and may wait on for its gpsd: killed after 3 s.
stop_helpers() {
    local p=""
    for p in $helper_pids; do kill "$p" 2>/dev/null || true; done
    for _ in $(seq 1 30); do
        for p in $helper_pids; do kill -0 "$p" 2>/dev/null && break; p=""; done
        [ -z "$p" ] && return 0
        sleep 0.1
    done
    for p in $helper_pids; do kill -9 "$p" 2>/dev/null || true; done
}
trap 'stop_helpers; end_session' EXIT
fail() { echo "follow $mode: $*" >&2; for f in follow.out follow.err fd40.log helper.log; do [ -s "$work/$f" ] && { echo "--- $f" >&2; tail -n 40 "$work/$f" >&2; }; done; exit 1; }
json() { python3 -c "import json,sys; s=json.load(sys.stdin); print($1)"; }
# A port nobody listens on now.
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

python3 "$src/tests/tools/support/ride.py" "$feed" "$trip" "$work/ride" > /dev/null || fail "the ride was not made"

if [ "$mode" = track ]; then
    # Every command's own usage, in both languages, exit 0, before anything else.
    for command in route next back erase late-night backlight announce state watch play follow; do
        "$ctl" "$command" --help > "$work/help" || fail "$command --help: exit $?"
        grep -q "^Usage: fd40ctl" "$work/help" && grep -q "fd40ctl $command" "$work/help" \
            || fail "$command --help: $(head -n2 "$work/help")"
        LANG=ja_JP.UTF-8 "$ctl" "$command" -h > "$work/help" || fail "$command -h in Japanese: exit $?"
        grep -q "^使用法: fd40ctl" "$work/help" && grep -q "fd40ctl $command" "$work/help" \
            || fail "$command -h in Japanese: $(head -n2 "$work/help")"
    done
fi

# Each source's failure first, without FD40's display being touched.
cp "$src/examples/fare/1011.hy3" "$src/examples/broadcast/1011tp.csv" "$work/"
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"
# A copy of its own, as a portable copy keeps its settings beside itself and
# the other tests start theirs at the same time.
cp "$fd40" "$work/FD40"
(cd "$work" && exec ./FD40) > "$work/fd40.log" 2>&1 &
app_pid=$!
# A deadline for a loaded machine, where the other tests start theirs too.
wait_until 180 "$ctl" state > /dev/null 2>&1 || fail "FD40 did not come onto the bus"
follow() { "$ctl" follow "$feed" --route 101110 --number 1011 "$@"; }
expect_failure() {
    local status=0
    follow "$@" > "$work/follow.out" 2> "$work/follow.err" || status=$?
    [ "$status" -eq 1 ] || fail "follow $*: exit $status, expected 1"
    [ "$(wc -l < "$work/follow.err")" -ge 1 ] || fail "follow $*: no word why"
}
case "$mode" in
gpsd)
    expect_failure --gpsd "127.0.0.1:$(free_port)"
    grep -q "gpsd does not answer at 127.0.0.1:" "$work/follow.err" || fail "no gpsd: $(cat "$work/follow.err")"
    ;;
track)
    expect_failure --track "$work/nowhere.gpx"
    printf 'not a track\n' > "$work/junk.txt"
    expect_failure --track "$work/junk.txt"
    grep -q "neither NMEA" "$work/follow.err" || fail "junk track: $(cat "$work/follow.err")"
    ;;
gtfs-rt)
    expect_failure --gtfs-rt "http://127.0.0.1:$(free_port)/vehicles.pb" --interval 1
    grep -q "failed 4 times in a row" "$work/follow.err" || fail "no feed: $(cat "$work/follow.err")"
    ;;
esac

# The ride, with every change of FD40's state watched.
"$ctl" watch --json > "$work/watch" 2> /dev/null &
watch_pid=$!
helper_pids="$watch_pid"
case "$mode" in
gpsd)
    port="$(free_port)"
    # gpsfake starts a gpsd of its own on that port and feeds it the
    # sentences once, 20 ms apart, from the first client on.
    gpsfake -1 -q -c 0.02 -P "$port" "$work/ride.nmea" > "$work/helper.log" 2>&1 &
    helper_pids="$helper_pids $!"
    # Listening, seen without connecting: the first client starts the ride.
    listening() { grep -qiE "^ *[0-9]+: [0-9A-F]+:$(printf %04X "$port") [0-9A-F:]+ 0A " /proc/net/tcp /proc/net/tcp6; }
    wait_until 30 listening || fail "gpsfake's gpsd did not listen on port $port"
    source_args=(--gpsd "127.0.0.1:$port")
    ;;
track)
    source_args=(--track "$work/ride.gpx" --speed 10)
    ;;
gtfs-rt)
    protoc --proto_path="$src/src/platform/position" --python_out="$work" VehiclePositions.proto
    /usr/bin/python3 "$src/tests/tools/support/gtfs_rt_server.py" "$work" "$work/ride.json" "$work/port" 60 120 \
        > "$work/helper.log" 2>&1 &
    helper_pids="$helper_pids $!"
    wait_until 30 test -s "$work/port" || fail "the GTFS-Realtime server did not start"
    source_args=(--gtfs-rt "http://127.0.0.1:$(cat "$work/port")/vehicles.pb" --interval 1)
    ;;
esac
status=0
timeout 400 "$ctl" follow "$feed" --route 101110 --number 1011 --verbose "${source_args[@]}" \
    > "$work/follow.out" 2> "$work/follow.err" || status=$?
[ "$status" -eq 0 ] || fail "follow ended with $status"
sleep 0.5
kill "$watch_pid" 2>/dev/null || true

python3 - "$work/follow.out" "$work/watch" <<'PY' || fail "the steps"
import json, sys
lines = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
stops = [l for l in lines if len(l) == 4 and "/" in l[0]]
numbers = [int(l[0].split("/")[0]) for l in stops]
assert numbers == list(range(1, 53)), numbers
assert stops[0][1] == "資料館前" and stops[-1][1] == "室蘭フェリーターミナル", (stops[0], stops[-1])
passed = [l[2] for l in stops]
assert passed == sorted(passed), passed
assert lines[-1][0].startswith("arrived at 室蘭フェリーターミナル"), lines[-1]
assert any(len(l) == 2 and " m to " in l[1] for l in lines), "no distance with --verbose"
assert not any("left the route" in "\t".join(l) for l in lines), "the ride never leaves its route"
# FD40's own account: after the route set, one stop after the other, no other step.
shown = [json.loads(l)["stop"] for l in open(sys.argv[2])]
seen = [s for i, s in enumerate(shown) if i == 0 or s != shown[i - 1]]
seen = seen[seen.index(1):]
assert seen == list(range(1, 53)), seen
PY
[ "$("$ctl" state --json | json 's["stop"]')" = 52 ] || fail "FD40 is not left at the last stop"

if [ "$mode" = track ]; then
    # Ctrl+C ends a ride in real time where it is.
    # fd40ctl itself in the background, not a function's subshell, which
    # would take the signal.
    "$ctl" follow "$feed" --route 101110 --number 1011 --track "$work/ride.gpx" \
        > "$work/follow.out" 2> "$work/follow.err" &
    follow_pid=$!
    wait_until 60 grep -q "^1/52" "$work/follow.out" || fail "the slow ride did not start"
    kill -INT "$follow_pid"
    status=0
    wait "$follow_pid" || status=$?
    [ "$status" -eq 1 ] && grep -q "stopped at stop 1$" "$work/follow.err" \
        || fail "Ctrl+C: exit $status, $(cat "$work/follow.err")"
fi
echo "follow $mode: every stop of trip $trip once, in order"
