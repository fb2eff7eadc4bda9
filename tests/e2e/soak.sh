#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Soak: FD40 on its own X server under random use, bounded in time and in
# actions. Random clicks and keys on the console and the options dialog,
# route sets against fare files of which most are damaged, the display erase,
# the options' OK; every box that comes up is answered. Afterwards the process
# must be alive, repaint both windows, have grown by at most 10 %
# in resident memory since the warm-up, and quit normally with a settings file
# that loads again without a message and is saved back unchanged.
# $1: the FD40 executable, $2: the source folder, $3: seconds (default 15, or
# SOAK_SECONDS). SOAK_SEED repeats a run; SOAK_TRACE names a file that gets
# the resident memory (kB) after every action.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"

fd40="$(readlink -f "$1")"
src="$(readlink -f "$2")"
seconds="${3:-${SOAK_SECONDS:-15}}"
seed="${SOAK_SEED:-$(($(date +%s) % 32768))}"
RANDOM=$seed
max_actions=$((seconds * 25))
new_session
trap 'fail "stopped at line $LINENO: $BASH_COMMAND"' ERR
say() { echo "soak: $*"; }
fail() {
    echo "soak: FAILED (seed $seed): $*" >&2
    [ -f "$work/fd40.log" ] && tail -n 40 "$work/fd40.log" >&2
    if [ -n "$xvfb_pid" ]; then
        import -window root "${TMPDIR:-/tmp}/soak_failed.png" 2>/dev/null \
            && echo "soak: screenshot kept in ${TMPDIR:-/tmp}/soak_failed.png" >&2
    fi
    exit 1
}
say "seed $seed, $seconds s, at most $max_actions actions"

# --- Fare files and broadcast scripts: one good route, the rest damaged ------
# No settings file at first, so the program reads both from its current folder.
python3 - "$work" <<'PY'
import os, random, struct, sys
os.chdir(sys.argv[1])
random.seed(7)
def record(name, ticket, fares):
    b = name if isinstance(name, bytes) else name.encode("cp932")
    fares = list(fares) + [0] * (150 - len(fares))
    return struct.pack("<H", len(b)) + b + struct.pack("<h", ticket) + struct.pack("<150h", *fares)
def fare_file(count, rows):
    return struct.pack("<h", count) + b"".join(rows)
good = [record("停留所%d" % n, n, [100 + 10 * k + n for k in range(40)] + [n % 4]) for n in range(1, 9)]
files = {
    1: fare_file(8, good),
    2: fare_file(8, good)[:-100],                                   # cut short
    3: fare_file(302, [record("S", 1, [1])] * 302),                 # more stops than the table
    4: bytes(random.getrandbits(8) for _ in range(3000)),           # noise
    5: b"",                                                         # empty
    6: struct.pack("<h", -5) + good[0],                             # negative count
    7: fare_file(1, good[:1]),                                      # fewer stops than the section
    8: fare_file(3, [record(b"\x81\xff\xfc", -1, [-32768, 32767, -1] * 13),
                     record(b"\x82" * 300, 32767, [9999] * 150),
                     record(b"", 0, [])]),                          # odd names and values
}
for route, data in files.items():
    open("%d.hy3" % route, "wb").write(data)
open("1tp.csv", "wb").write("\r\n".join(
    ["次は、停留所%d です。,%d,%d" % (n, n % 2, n % 4) for n in range(1, 12)]).encode("cp932"))
open("4tp.csv", "wb").write(bytes(random.getrandbits(8) for _ in range(2000)))
open("8tp.csv", "wb").write(b'"' + b"x," * 3000 + b"\n,,,\r\n\xef\xbb\xbf\"\"\"")
PY
# Opening a folder goes to the desktop's file manager: keep it a no-op here.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
# A copy of its own, so that the settings file is written beside it here.
cp "$fd40" "$work/FD40"
asan=0
# gcc links the sanitizer's runtime as a library, clang into the program.
# (grep reads to the end: with pipefail, a writer cut short would count as no.)
{ ldd "$work/FD40" | grep libasan || nm -D "$work/FD40" 2>/dev/null | grep ' __asan_init$'; } > /dev/null && asan=1

# --- X server and the program ----------------------------------------------
start_xvfb "$work" 1280x800 || fail "Xvfb did not start"

start_program() {
    (cd "$work" && exec ./FD40) >> "$work/fd40.log" 2>&1 &
    app_pid=$!
    console="$(find_window '集中操作盤')" || fail "the console did not appear"
    # The panel shows last, once the console has been put in its place.
    panel="$(find_window 'ミルカ - 型番:FD40')" || fail "the panel did not appear"
    options=""
}
alive() { kill -0 "$app_pid" 2>/dev/null || fail "FD40 ended on its own"; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$app_pid/status"; }

# Every visible window with a name that is not one of the three: a message
# box, the version box, a file, colour or date dialog, the quit question.
others() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null || true); do
        [ "$id" = "$console" ] || [ "$id" = "$panel" ] || [ "$id" = "${options:-none}" ] && continue
        echo "$id"
    done
}
# Answers every box that is open: Escape, then Return, then its default.
# Each answer is given time to take effect (the boxes open change), however
# slow a loaded machine is, before the next.
stuck=0
boxes_changed() { [ "$(others)" != "$1" ]; }
dismiss() {
    local round id left
    for round in 1 2 3 4 5 6; do
        left="$(others)"
        [ -z "$left" ] && return 0
        for id in $left; do
            xdotool windowfocus "$id" 2>/dev/null || true
            if [ "$round" -le 3 ]; then xdotool key Escape; else xdotool key Return; fi
        done
        wait_until 5 boxes_changed "$left" || true
    done
    stuck=$((stuck + 1))
    say "a box stays open: $(for id in $(others); do xdotool getwindowname "$id"; done | tr '\n' ' ')"
}
options_open() { [ -n "$(xdotool search --onlyvisible --name '^オプション$' 2>/dev/null || true)" ]; }

click() { # window x y
    xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true
    sleep 0.05
}
# Console client px; the keypad frame lies at (2, -4), keys from their rects.
key_x=(39 39 71 103 39 71 103 39 71 103 71 103)
key_y=(130 102 102 102 74 74 74 47 47 47 130 130)
keypad() { click "$console" "${key_x[$1]}" "${key_y[$1]}"; }

route_set() {
    local route="${1:-$((RANDOM % 9 + 1))}" section="${2:-$((RANDOM % 4))}"
    keypad 10
    keypad "$route"
    keypad 11
    [ "$section" -gt 0 ] && keypad "$section"
    click "$console" 70 156 # リセット
    sleep 0.4
    # A box means the route was refused; else the lamp test blocks input for 3 s.
    if [ -n "$(others)" ]; then dismiss; else sleep 3; fi
    routes=$((routes + 1))
    if [ -n "${SOAK_TRACE:-}" ]; then echo "route $route $section $(rss_kb)" >> "$SOAK_TRACE"; fi
}
step() { click "$console" $((RANDOM % 2 == 0 ? 159 : 205)) 58; }
erase() { click "$console" 184 17; }
backlight() { click "$console" $((236 + 17 + 36 * (RANDOM % 3))) 37; }
random_console_click() { click "$console" $((RANDOM % 353)) $((RANDOM % 173)); }
keys=(0 1 2 3 5 9 Return space Tab Escape Up Down Left Right BackSpace Delete a F1 F2 F10)
random_key() { # window
    xdotool windowfocus "$1" 2>/dev/null || true
    xdotool key "${keys[$((RANDOM % ${#keys[@]}))]}" 2>/dev/null || true
    sleep 0.05
}
open_options() {
    click "$console" 258 160 # 設定...
    options="$(find_window 'オプション' 20)" || { options=""; dismiss; return 1; }
}
# OK closed the dialog, or a box says why not.
options_answered() { ! options_open || [ -n "$(others)" ]; }
options_ok() {
    local i
    for i in 1 2 3 4 5; do
        options_open || break
        dismiss
        click "$options" 579 355 # OK
        wait_until 10 options_answered || true
    done
    options_open && fail "the options dialog does not close with OK"
    oks=$((oks + 1))
}
page_y=(31 88 144 200 256 312)
use_options() { # actions
    local n
    open_options || return 0
    for n in $(seq 1 "$1"); do
        options_open || break
        case $((RANDOM % 6)) in
        0) click "$options" 47 "${page_y[$((RANDOM % 6))]}" ;;
        1) random_key "$options" ;;
        *) click "$options" $((RANDOM % 638)) $((RANDOM % 374)) ;;
        esac
        dismiss
        actions=$((actions + 1))
    done
    options_ok
}
# Whether a window paints its picture again after the server lost it: moved
# off the screen and back, it must come to look as before.
differ=""
looks_as_before() { # window
    import -window "$1" "$work/after.png"
    differ="$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)"
    [ "${differ%% *}" = "0" ]
}
repaints() { # window name
    local x y
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y)=')"
    x=$X y=$Y
    import -window "$1" "$work/before.png"
    xdotool windowmove "$1" 2000 1000
    sleep 0.2
    xdotool windowmove "$1" "$x" "$y"
    wait_until 60 looks_as_before "$1" || fail "the $2 did not repaint ($differ px differ)"
}
quit_program() {
    python3 "$src/tests/e2e/support/wm_close.py" "$console"
    local question
    question="$(find_window 'ミルカの終了確認')" || fail "closing the console asks nothing"
    xdotool windowfocus "$question" 2>/dev/null || true
    xdotool key Return # Yes is the default
    wait_until 60 ended || fail "FD40 did not end after Yes"
    wait "$app_pid" || fail "FD40 ended with status $?"
    app_pid=""
}

# --- Warm-up: everything once, then the memory at rest ------------------------
start_program
routes=0 oks=0 actions=0
# Each kind of fare file once: the first message of a kind loads what it
# needs (fonts for its text) for the rest of the run.
for route in 1 2 3 4 5 6 7 8 9; do
    route_set "$route" 2
done
route_set 1 2
step
erase
erase
backlight
click "$console" 202 122 # the broadcast's next line, spoken
sleep 1
open_options || fail "the options dialog does not open"
for y in "${page_y[@]}"; do click "$options" 47 "$y"; done
# Each kind of companion dialog once (folder, file, colour, date, plugin):
# each loads its own resources for the rest of the run.
for at in "0 597 69" "4 611 34" "2 206 38" "5 388 317" "5 555 82"; do
    set -- $at
    click "$options" 47 "${page_y[$1]}"
    click "$options" "$2" "$3"
    sleep 0.5
    dismiss
done
options_ok
click "$console" 315 160 # the version box
sleep 0.3
dismiss
click "$console" 340 13 # the ticket preview pane
dismiss
sleep 1
rss_start="$(rss_kb)"
say "warm-up done, resident memory $((rss_start / 1024)) MB"

# --- Random use ---------------------------------------------------------------
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ] && [ "$actions" -lt "$max_actions" ]; do
    alive
    action=$((RANDOM % 20))
    case $action in
    0 | 1) route_set ;;
    2 | 3 | 4) step ;;
    6) erase ;;
    7) backlight ;;
    8) use_options $((RANDOM % 12 + 3)) ;;
    5 | 9 | 10 | 11) random_key "$console" ;;
    *) random_console_click ;;
    esac
    dismiss
    actions=$((actions + 1))
    if [ -n "${SOAK_TRACE:-}" ]; then echo "$actions $action $(rss_kb)" >> "$SOAK_TRACE"; fi
done
alive
dismiss
options_open && options_ok
# The display erase may have been left on: the program still answers either way.
sleep 1
say "$actions actions, $routes route sets, $oks times OK in the options"
[ "$stuck" -eq 0 ] || fail "$stuck boxes could not be closed"

# --- Afterwards ---------------------------------------------------------------
alive
repaints "$console" console
repaints "$panel" panel
rss_end="$(rss_kb)"
growth=$(((rss_end - rss_start) * 100 / rss_start))
say "resident memory $((rss_start / 1024)) MB -> $((rss_end / 1024)) MB ($growth %)"
if [ "$growth" -gt 10 ]; then
    # AddressSanitizer keeps freed memory in quarantine: only a plain build is measured.
    [ "$asan" -eq 1 ] && say "(AddressSanitizer build: memory growth not judged)" \
        || fail "resident memory grew by $growth %"
fi
quit_program
[ -s "$work/FD40.in4" ] || fail "no settings file was written at the quit"
cp "$work/FD40.in4" "$work/first.in4"

# The file loads again: no message at start, and the same file at the next quit.
start_program
sleep 1
alive
[ -z "$(others)" ] || fail "loading the settings file shows: $(for id in $(others); do xdotool getwindowname "$id"; done)"
quit_program
cmp -s "$work/first.in4" "$work/FD40.in4" \
    || fail "the settings file changed between two quits: $(cmp "$work/first.in4" "$work/FD40.in4" || true)"
say "ok: alive, repainted, memory within 10 %, settings file written and loaded again"
