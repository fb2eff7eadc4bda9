#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: the README's recipe for a real trip, run as written (faster),
# as a user with an installed copy's data folder would: the feed's routes
# imported into the fare and broadcast folders of ~/.local/share/FD40, FD40
# started on them, and the trip played by fd40ctl with its announcements.
# $1: FD40, $2: fd40ctl, $3: faretool, $4: make-sample-settings, $5: the
# source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"

if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

fd40="$(readlink -f "$1")"
ctl="$(readlink -f "$2")"
tool="$(readlink -f "$3")"
settings="$(readlink -f "$4")"
src="$(readlink -f "$5")"
feed="$src/tests/data/realdata/gtfs-donanbus"
new_session
fail() { echo "FAIL: gtfs_recipe: $*" >&2; [ -f "$work/fd40.log" ] && tail -n 20 "$work/fd40.log" >&2; exit 1; }
json() { python3 -c "import json,sys; s=json.load(sys.stdin); print($1)"; }

# A home of its own, with the data folder an installed copy makes at its
# first start: the sample data.
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME
data="$HOME/.local/share/FD40"
mkdir -p "$data"
cp -r "$src/examples/." "$data/"

# The recipe's commands, taken from the README: the block after the sentence
# that ends "for the announcements:".
awk '/for the announcements:$/ { on = 1; next } on && /^    / { print substr($0, 5); next } on && NF { exit }' \
    "$src/README.md" > "$work/recipe.sh"
grep -q '^faretool import-gtfs FEED' "$work/recipe.sh" && grep -q '^fd40ctl play FEED' "$work/recipe.sh" \
    || fail "no recipe found in the README: $(cat "$work/recipe.sh")"
# The feed of the repository for FEED, our builds for the commands, and the
# trip played 500 times faster than the recipe's 10.
sed -i -e "s|FEED|\"$feed\"|g" -e "s|--speed 10\b|--speed 5000|" "$work/recipe.sh"
mkdir -p "$work/bin"
ln -s "$tool" "$work/bin/faretool"
ln -s "$ctl" "$work/bin/fd40ctl"
export PATH="$work/bin:$PATH"
import="$(sed '/^fd40ctl play/d' "$work/recipe.sh")"
play="$(grep '^fd40ctl play' "$work/recipe.sh")"
bash -c "$import" > "$work/import.out" 2> "$work/import.err" || fail "the import: $(tail -n 5 "$work/import.err")"
[ -s "$data/fare/4.hy3" ] && [ -s "$data/broadcast/4tp.csv" ] \
    || fail "route 101110 (number 4) not in the fare and broadcast folders: $(ls "$data/fare" "$data/broadcast" | head)"

# FD40 on those folders: a copy of its own whose settings name them.
mkdir -p "$work/app"
cp "$fd40" "$work/app/FD40"
"$settings" --check "$data" "$work/app/FD40.in4" || fail "no settings written"
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"
(cd "$work" && exec "$work/app/FD40") > "$work/fd40.log" 2>&1 &
app_pid=$!
find_window '集中操作盤' > /dev/null || fail "the console did not appear"
wait_until 60 "$ctl" state > /dev/null 2>&1 || fail "FD40 is not on the session bus"
[ "$("$ctl" state --json | json 's["speechAvailable"]')" = True ] || fail "FD40 has no speech"

# The trip plays with its announcements: watched until a few have been
# spoken, then stopped as a user would, with Ctrl+C.
"$ctl" watch --json > "$work/watch" 2> "$work/watch.err" &
watch_pid=$!
bash -c "exec $play" > "$work/play.out" 2> "$work/play.err" &
play_pid=$!
spoken() { [ "$("$ctl" state --json | json 's["announcementIndex"]')" -ge 5 ]; }
wait_until 120 spoken || fail "no announcements after two minutes: $("$ctl" state; cat "$work/play.err")"
kill -INT "$play_pid"
wait "$play_pid" || true
"$ctl" state --json > "$work/state.json"
kill "$watch_pid"
python3 - "$work/state.json" "$work/watch" <<'PY' || fail "the trip's announcements did not run: $(cat "$work/play.out")"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["route"] == "4" and state["stopCount"] == 52 and state["stop"] > 1, state
assert state["announcementCount"] == 53, state
seen = []
for line in open(sys.argv[2]):
    i = json.loads(line)["announcementIndex"]
    if not seen or i != seen[-1]:
        seen.append(i)
assert seen[0] == 0 and seen == sorted(seen) and seen[-1] >= 5, seen
print("announcements 1 to %d of %d spoken, at stop %d of %d" % (seen[-1], state["announcementCount"], state["stop"], state["stopCount"]))
PY
echo "gtfs_recipe: the README's recipe imports a real route that FD40 plays with its announcements"
