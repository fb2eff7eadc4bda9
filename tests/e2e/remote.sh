#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: FD40 driven from other programs on a private session bus, by
# fd40ctl and by gdbus (a client we did not write). Its fare folder (the
# current folder) holds route 123 (five stops, Data(k) of stop n = 100 n +
# 10 k) and the sample route 1011 with its broadcast script, which a trip of
# the real GTFS feed plays. The state's cells are checked against a
# screenshot of the panel.
# $1: FD40, $2: fd40ctl, $3: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/cells.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    # Never the user's bus: a bus of our own, gone with the test.
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

fd40="$(readlink -f "$1")"
ctl="$(readlink -f "$2")"
src="$(readlink -f "$3")"
feed="$src/tests/data/realdata/gtfs-donanbus"
new_session
fail() { fail_keeping_shot remote "$@"; }
name=example.c_seed_7898c61b.fd40
path=/example/c_seed_7898c61b/fd40
call() { gdbus call --session --dest "$name" --object-path "$path" --method "$name.Console.$1" "${@:2}"; }
json() { python3 -c "import json,sys; s=json.load(sys.stdin); print($1)"; }

# expect STATUS WHAT COMMAND...: COMMAND exits with STATUS; its standard error
# is kept in $work/err.
expect() {
    local want="$1" what="$2" got=0
    shift 2
    "$@" > "$work/out" 2> "$work/err" || got=$?
    [ "$got" -eq "$want" ] || fail "$what: exit $got, expected $want: $(cat "$work/err")"
}

# --- Without FD40 -------------------------------------------------------------
expect 1 "state without FD40" "$ctl" state
grep -qx "fd40ctl: FD40 is not running" "$work/err" || fail "no FD40, but: $(cat "$work/err")"
expect 1 "next without FD40, in Japanese" env LANG=ja_JP.UTF-8 "$ctl" next
grep -q "FD40 が起動していません" "$work/err" || fail "no Japanese message: $(cat "$work/err")"
while read -r args; do
    # shellcheck disable=SC2086
    expect 2 "fd40ctl $args" "$ctl" $args
done <<'CASES'
route
route 123456
route 12a 1
route 1 1000
next 1
erase maybe
backlight on3
announce louder
state --xml
play
play /nowhere
play /nowhere --route 1 --speed 0
play /nowhere --route 1 --direction 2
frobnicate
CASES
expect 0 "--help" "$ctl" --help
grep -q "play FEED --route ROUTE_ID" "$work/out" || fail "--help does not show play"

# --- FD40 on its own X server -------------------------------------------------
write_fare_file "$work/123.hy3"
cp "$src/examples/fare/1011.hy3" "$src/examples/broadcast/1011tp.csv" "$work/"
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"
cp "$fd40" "$work/FD40"
(cd "$work" && exec ./FD40) > "$work/fd40.log" 2>&1 &
app_pid=$!
console="$(find_window '集中操作盤')" || fail "the console did not appear"
for _ in $(seq 1 100); do
    gdbus introspect --session --dest "$name" --object-path "$path" > "$work/introspect" 2>/dev/null && break
    sleep 0.1
done
for member in "interface $name.Console" "SetRoute(in  s route" "GetState(out a{sv} state)" \
    "StateChanged(a{sv} state)" "readonly as Cells"; do
    grep -qF "$member" "$work/introspect" || fail "introspection lacks $member"
done

"$ctl" watch --json > "$work/watch" 2> "$work/watch.err" &
watch_pid=$!
gdbus monitor --session --dest "$name" > "$work/monitor" 2>&1 &
monitor_pid=$!

# Refused before a route is set, by name and with the reason.
expect 1 "next before a route set" "$ctl" next
grep -q "no route has been set" "$work/err" || fail "next before a route set: $(cat "$work/err")"
if call Next > "$work/out" 2>&1; then fail "gdbus Next before a route set was not refused"; fi
grep -q "$name.Error.NoRoute" "$work/out" || fail "gdbus Next: $(cat "$work/out")"
if call SetBacklight on3 > "$work/out" 2>&1; then fail "SetBacklight on3 was taken"; fi
grep -q "org.freedesktop.DBus.Error.InvalidArgs" "$work/out" || fail "SetBacklight on3: $(cat "$work/out")"

# Route set, steps by both clients, and the state against the panel.
expect 0 "route 123 2" "$ctl" route 123 2
expect 0 "next" "$ctl" next
[ "$(call Back)" = "()" ] || fail "gdbus Back"
expect 0 "next" "$ctl" next
"$ctl" state --json > "$work/state.json"
[ "$(json 's["stop"], s["stopName"], s["route"], s["section"]' < "$work/state.json")" = "3 Stop3 123 2" ] \
    || fail "state after the steps: $(cat "$work/state.json")"
sleep 0.5
import -window root "$work/shot.png"
read_cells "$work/shot.png" > "$work/cells.txt"
json '"\n".join("%d %s" % (n + 1, c.strip()) for n, c in enumerate(s["cells"]))' < "$work/state.json" \
    > "$work/state_cells.txt"
diff "$work/cells.txt" "$work/state_cells.txt" > "$work/cells.diff" || fail "the state's cells differ from the panel: $(cat "$work/cells.diff")"
grep -q "^5 $(fare 3 5)$" "$work/cells.txt" || fail "cell 5 does not show the fare of stop 3"
[ "$(gdbus call --session --dest "$name" --object-path "$path" --method org.freedesktop.DBus.Properties.Get \
    "$name.Console" Stop)" = "(<3>,)" ] || fail "the Stop property"

# The route set's outcome comes back in the reply; no box waits at the screen,
# and the next call is taken.
[ "$(call SetRoute 999 1)" = "('M3', '指定した系統のデータがありません...')" ] || fail "SetRoute 999 did not answer M3"
if find_window 'ミルカ' 2 > /dev/null; then fail "a box opened for a route set over the bus"; fi
expect 0 "next after a failed route set" "$ctl" next

# A box of the console's own refuses every call until it is closed.
xdotool windowfocus "$console"
sleep 0.2
for key in F2 9 9 9 KP_Enter; do
    xdotool key "$key"
    sleep 0.1
done
box="$(find_window 'ミルカ')" || fail "no message box after a route set of 999 at the console"
expect 1 "next while a box is open" "$ctl" next
grep -q "dialog is open" "$work/err" || fail "next while a box is open: $(cat "$work/err")"
xdotool windowfocus "$box"
sleep 0.2
xdotool key Return
sleep 0.3
expect 0 "next after the box" "$ctl" next

# Erased: the inputs refuse, the erase itself does not.
expect 0 "erase on" "$ctl" erase on
expect 1 "next while erased" "$ctl" next
grep -q "display is erased" "$work/err" || fail "next while erased: $(cat "$work/err")"
expect 1 "late-night while erased" "$ctl" late-night on
expect 0 "erase off" "$ctl" erase off
expect 0 "backlight on1" "$ctl" backlight on1
[ "$("$ctl" state --json | json 's["backlight"], s["erased"]')" = "on1 False" ] || fail "backlight and erase in the state"

# watch saw every stop in order, the lamp test among them; the bus's own
# signal of changed properties came too.
sleep 0.3
kill "$watch_pid" "$monitor_pid"
grep -q "PropertiesChanged ('$name.Console', {.*'Stop': <3>" "$work/monitor" \
    || fail "no PropertiesChanged of Stop 3: $(head -c 2000 "$work/monitor")"
python3 - "$work/watch" <<'PY' || fail "watch output: $(head -c 2000 "$work/watch")"
import json, sys
states = [json.loads(line) for line in open(sys.argv[1])]
stops = [s["stop"] for s in states]
seen = [s for i, s in enumerate(stops) if i == 0 or s != stops[i - 1]]
assert seen[:6] == [0, 2, 3, 2, 3, 4], seen
assert any(all(c == "8888" for c in s["cells"]) for s in states), "no lamp test"
assert states[-1]["backlight"] == "on1", states[-1]
PY

# A refused route set leaves the route in effect as it was, its script
# included; a route set without a script says why and counts none.
[ "$(call SetRoute 1011 1)" = "('set', '')" ] || fail "SetRoute 1011 1"
expect 0 "next on route 1011" "$ctl" next
kept='s["route"], s["section"], s["stop"], s["stopName"], s["announcementCount"], s["cells"]'
"$ctl" state --json | json "$kept" > "$work/before"
[ "$("$ctl" state --json | json 's["route"], s["stop"], s["announcementCount"] > 0')" = "1011 2 True" ] \
    || fail "state on route 1011: $(cat "$work/before")"
expect 1 "route 9999 1" "$ctl" route 9999 1
grep -q "M3" "$work/err" || fail "route 9999 1: $(cat "$work/err")"
"$ctl" state --json | json "$kept" > "$work/after"
diff "$work/before" "$work/after" > /dev/null || fail "a refused route set changed the state: $(cat "$work/after")"
expect 0 "route 123 1, without a script" "$ctl" route 123 1
grep -q "no broadcast script: .*123tp.csv" "$work/err" || fail "no word on the missing script: $(cat "$work/err")"
grep -q "no broadcast script: .*123tp.csv" "$work/fd40.log" || fail "FD40 said nothing of the missing script"
[ "$("$ctl" state --json | json 's["route"], s["announcementCount"]')" = "123 0" ] \
    || fail "a route without a script still counts announcements"

# A call during the lamp test of a route set keyed at the console waits for
# it, as a key press does.
"$ctl" watch --json > "$work/watch" 2>&1 &
watch_pid=$!
sleep 0.3
xdotool windowfocus "$console"
sleep 0.2
for key in F2 1 2 3 KP_Multiply KP_1 KP_Enter; do
    xdotool key "$key"
    sleep 0.1
done
sleep 1
expect 0 "next during the lamp test" "$ctl" next
sleep 0.3
kill "$watch_pid"
python3 - "$work/watch" <<'PY' || fail "next during the lamp test: $(head -c 3000 "$work/watch")"
import json, sys
states = [json.loads(line) for line in open(sys.argv[1])]
lamp = max(i for i, s in enumerate(states) if all(c == "8888" for c in s["cells"]))
after = [s["stop"] for s in states[lamp + 1:]]
assert after and after[0] == 1 and after[-1] == 2, after
PY

# --- A real trip ----------------------------------------------------------------
expect 1 "play of a route whose fare file is missing" "$ctl" play "$feed" --route 100310 --number 77 --speed 5000
grep -q "no fare file for route number 77" "$work/err" || fail "missing fare file: $(cat "$work/err")"
if find_window 'ミルカ' 2 > /dev/null; then fail "a box opened for a route set over the bus"; fi
expect 0 "play of route 101110" "$ctl" play "$feed" --route 101110 --number 1011 --speed 5000
python3 - "$work/out" <<'PY' || fail "play output: $(cat "$work/out")"
import sys
lines = [l.rstrip("\n").split("\t") for l in open(sys.argv[1])]
stops = [l for l in lines if len(l) == 4 and "/" in l[0]]
assert [int(l[0].split("/")[0]) for l in stops] == list(range(1, 53)), [l[0] for l in stops]
assert stops[0][1] == "資料館前" and stops[-1][1] == "室蘭フェリーターミナル", (stops[0], stops[-1])
times = [l[2] for l in stops]
assert times == sorted(times) and times[0] == "06:15:00", times
PY
[ "$("$ctl" state --json | json 's["stop"], not s["speechAvailable"] or s["announcementIndex"] == s["announcementCount"]')" = "52 True" ] \
    || fail "FD40 is not left at the last stop with the script played"

# Ctrl+C stops a play where it is; FD40's quitting ends a watch.
"$ctl" play "$feed" --route 101110 --number 1011 > "$work/play" 2> "$work/play.err" &
play_pid=$!
for _ in $(seq 1 100); do
    grep -q "^1/52" "$work/play" && break
    sleep 0.1
done
sleep 0.5 # the stops due at the same minute as the first
kill -INT "$play_pid"
status=0
wait "$play_pid" || status=$?
last="$(tail -n1 "$work/play" | cut -d/ -f1)"
[ "$status" -eq 1 ] && grep -q "stopped at stop $last\$" "$work/play.err" \
    || fail "Ctrl+C during play: exit $status, $(cat "$work/play.err"), last stop $last"
[ "$("$ctl" state --json | json 's["stop"]')" = "$last" ] || fail "FD40 moved on after Ctrl+C"
"$ctl" watch > "$work/watch" 2> "$work/watch.err" &
watch_pid=$!
sleep 0.5
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
for _ in $(seq 1 50); do
    kill -0 "$watch_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$watch_pid" 2>/dev/null && { kill "$watch_pid"; fail "watch went on after FD40 quit"; }
status=0
wait "$watch_pid" || status=$?
[ "$status" -eq 1 ] && grep -q "FD40 has quit" "$work/watch.err" || fail "watch when FD40 quit: exit $status"
echo "remote: driven by fd40ctl and gdbus; state and panel agree; the trip played to its end"
