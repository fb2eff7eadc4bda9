#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: what a screen reader gets of FD40, read by a real AT-SPI client
# (pyatspi) on an accessibility bus of our own. The two windows are frames;
# after a route set every fare cell is read by its ticket number with the fare
# the panel shows, as the session bus's state has it, the stop name and the
# ticket preview's text too; the options dialog is a dialog whose controls are
# named by their own labels.
# $1: FD40, $2: fd40ctl, $3: make-sample-settings, $4: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

# pyatspi is Debian's, whatever python3 comes first on the PATH.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2> /dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] \
    || { echo "screen_reader: skipped: pyatspi or at-spi2-core missing (scripts/install-deps.sh --test)"; exit 77; }
if [ -z "${FD40_PRIVATE_BUS:-}" ]; then
    FD40_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

fd40="$(readlink -f "$1")"
ctl="$(readlink -f "$2")"
settings="$(readlink -f "$3")"
src="$(readlink -f "$4")"
atspi="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/support/atspi.py"
new_session
fail() { fail_keeping_shot screen_reader "$@"; }
bus_pid=""
end_reader() {
    [ -n "$bus_pid" ] && kill "$bus_pid" 2> /dev/null || true
    end_session
}
trap end_reader EXIT
json() { "$python" -c "import json,sys; s=json.load(open('$work/tree.json')); $1"; }

# The sample folder's layout, with a fare file whose fares are known and the
# plain ticket plugin.
mkdir "$work/fare" "$work/plugins"
write_fare_file "$work/fare/1011.hy3"
cp "$src/examples/plugins/plain.4SP" "$work/plugins/"
cp "$fd40" "$work/FD40"
"$settings" --plugin plugins/plain.4SP "$work/FD40.in4" > /dev/null

start_xvfb "$work" 1280x1024 || fail "Xvfb did not start"
/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/atspi.log" 2>&1 &
bus_pid=$!
(cd "$work" && exec env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./FD40) > "$work/fd40.log" 2>&1 &
app_pid=$!
find_window '集中操作盤' > /dev/null || fail "the console did not appear: $(cat "$work/fd40.log")"
"$python" "$atspi" wait 60 || fail "FD40 is not on the accessibility bus: $(cat "$work/atspi.log")"

"$python" "$atspi" dump > "$work/tree.json"
json 'w = sorted(map(tuple, s["windows"])); sys.exit(w != [("frame", "ミルカ - 型番:FD40"), ("frame", "集中操作盤")])' \
    || fail "the windows: $(json 'print(s["windows"])')"
json 'sys.exit(s["cells"] != {"%d番" % n: "空白" for n in range(1, 41)})' \
    || fail "before a route set: $(json 'print(s["cells"])')"

# Stop 3 of route 1011, from section 2: cells 1 and 2 blank, 3 to 40 the fares.
"$ctl" route 1011 2 > /dev/null || fail "route 1011 2 was refused"
"$ctl" next > /dev/null || fail "next was refused"
"$ctl" state --json > "$work/state.json"
"$python" "$atspi" dump > "$work/tree.json"
"$python" - "$work/state.json" "$work/tree.json" <<'PY' || fail "what the screen reader reads"
import json, sys
state, tree = (json.load(open(p)) for p in sys.argv[1:])
wrong = []
for n, shown in enumerate(state["cells"], 1):
    want = "空白" if not shown.strip() else shown.strip() + "円"
    got = tree["cells"].get("%d番" % n)
    if got != want:
        wrong.append("%d番: %r, the panel shows %r" % (n, got, want))
if tree["cells"].get("5番") != "350円":
    wrong.append("5番 does not read the fare of stop 3 (350円)")
if tree["stop"] != state["stopName"] or tree["stop"] != "Stop3":
    wrong.append("stop name %r, the state has %r" % (tree["stop"], state["stopName"]))
lines = (tree["preview"] or "").split("\n")
for want in ("整理券", "系統 1011", "3", "Stop3"):
    if want not in lines:
        wrong.append("the ticket preview lacks %r: %r" % (want, tree["preview"]))
if wrong:
    sys.exit("\n".join(wrong))
PY

# The options dialog.
"$python" "$atspi" press 設定 || fail "no 設定 button"
find_window 'オプション' > /dev/null || fail "the options dialog did not open"
"$python" "$atspi" dump > "$work/tree.json"
json 'sys.exit(["dialog", "オプション"] not in s["windows"])' || fail "the options dialog is no dialog: $(json 'print(s["windows"])')"
json 'sys.exit(any(not name.strip() for role, name in s["dialog"]))' \
    || fail "unnamed controls in the options dialog: $(json 'print([c for c in s["dialog"] if not c[1].strip()])')"
for name in "OFF：" "ON1：" "ON2：" "クリア"; do
    json "sys.exit(['push button', '$name'] not in s['dialog'])" || fail "no push button named $name in the options dialog"
done
echo "screen_reader: ok"
