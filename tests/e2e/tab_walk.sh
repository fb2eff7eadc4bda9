#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end: every control of the console walked by Tab and worked by the
# keyboard, on its own X server, started with a toolkit option (-style
# Fusion). A route is set by keys, with a step keyed during its lamp test;
# then Tab goes round the console, the focus ring (cyan, 2 px outside the
# control) is looked for round each control in turn, and each is worked:
# Space or Enter on buttons, 深夜料金 and the preview, ↓ ↑ among the backlight buttons,
# ← on the sliders, the keypad's keys by their digits.
# $1: the FD40 executable, $2: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/cells.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

fd40="$(readlink -f "$1")"
src="$(readlink -f "$2")"
fail() { fail_keeping_shot tab_walk "$@"; }
fare_session 1280x1024
(cd "$work" && exec ./FD40 -style Fusion) >> "$work/fd40.log" 2>&1 &
app_pid=$!
console="$(find_window '集中操作盤')" || fail "the console did not appear: $(cat "$work/fd40.log")"
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "the panel did not appear"
sleep 0.5

key() { xdotool key "$@"; sleep 0.15; }
alive() { kill -0 "$app_pid" 2>/dev/null || fail "FD40 ended: $(cat "$work/fd40.log")"; }
# expect_stop N [FACTOR]: every cell shows the fare of stop N (times FACTOR)
# within 10 s; N = 0: every cell blank.
expect_stop() {
    local cell shown want wrong
    for _ in $(seq 1 20); do
        import -window root "$work/shot.png"
        wrong=0
        while read -r cell shown; do
            want=""
            [ "$1" -gt 0 ] && want=$(($(fare "$1" "$cell") * ${2:-1}))
            [ "${shown:-}" = "$want" ] || wrong=$((wrong + 1))
        done < <(read_cells "$work/shot.png")
        [ "$wrong" -eq 0 ] && return 0
        sleep 0.5
    done
    fail "$wrong cells do not show stop $1${2:+ times $2}"
}
# changes KEY: whether the key changes the console's picture.
changes() {
    import -window "$console" "$work/before.png"
    key "$1"
    import -window "$console" "$work/after.png"
    [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)" != 0 ]
}
visible_windows() { xdotool search --onlyvisible --pid "$app_pid" '' 2>/dev/null | wc -l; }

# name, left and vertical centre (console client px) of each control in Tab
# order; the ring's outer line lies 2 px left of it.
controls=(
    "7 24 47" "8 56 47" "9 88 47" "4 24 74" "5 56 74" "6 88 74" "1 24 102" "2 56 102" "3 88 102"
    "0 24 130" "系統 56 130" "区間 88 130" "リセット 24 156"
    "表示消去 142 17" "データ戻し 138 58" "データ送り 182 58"
    "戻し 144 122" "送り 183 122" "■ 144 156" "調整 183 156"
    "OFF 236 37" ">> 329 13" "ｽｸﾛｰﾙ速度 238 85" "ｽｸﾛｰﾙ間隔 239 118" "深夜料金 237 136"
    "設定... 230 160" "ﾊﾞｰｼﾞｮﾝ 286 160" "整理券 361 72" "会社名 362 154"
)
ring_at() { # x y: whether the ring's outer line is at x - 2, y
    import -window "$console" "$work/console.png"
    [ "$(convert "$work/console.png" -format "%[pixel:p{$(($1 - 2)),$2}]" info:)" = "cyan" ] \
        || [ "$(convert "$work/console.png" -format "%[hex:p{$(($1 - 2)),$2}]" info:)" = "00FFFF" ]
}
# The control the ring is round now, by name; empty when none.
ringed() {
    local c name x y
    import -window "$console" "$work/console.png"
    for c in "${controls[@]}"; do
        read -r name x y <<<"$c"
        if [ "$(convert "$work/console.png" -format "%[hex:p{$((x - 2)),$y}]" info:)" = "00FFFF" ]; then
            echo "$name"
            return
        fi
    done
}

# --- A route set by keys, a step keyed during its lamp test ----------------
xdotool windowfocus "$console"
sleep 0.3
for k in F2 1 0 1 1 KP_Multiply KP_1; do key "$k"; done
key KP_Enter
sleep 1
key Next
sleep 3
alive
expect_stop 2
echo "tab_walk: the step keyed during the first lamp test was carried out after it"

# --- Tab round the console, working each control -----------------------------
[ -z "$(ringed)" ] || fail "a ring shows before Tab was pressed"
key Tab
first="$(ringed)"
[ -n "$first" ] || fail "Tab shows no focus ring"
index=-1
for i in "${!controls[@]}"; do [ "${controls[$i]%% *}" = "$first" ] && index=$i; done
[ "$index" -ge 0 ] || fail "the ring is round an unknown control"
stop=2
worked=0
speech=1
pane=0
for _ in $(seq 1 40); do
    read -r name _ _ <<<"${controls[$index]}"
    case "$name" in
    [0-9]) key "$name" ;; # the keypad's digits by their keys
    系統) key F2; key 1; key 0; key 1; key 1 ;;
    区間) key F3; key KP_1 ;;
    リセット)
        key Return
        sleep 1
        key Prior # a step back during the lamp test
        sleep 3
        expect_stop 1
        stop=1 ;;
    表示消去)
        key space; expect_stop 0
        key space; expect_stop "$stop" ;;
    データ戻し) key Return; expect_stop "$stop" ;; # at the first stop already
    データ送り) key space; stop=$((stop + 1)); expect_stop "$stop" ;;
    戻し | 送り | ■) key space ;;
    調整)
        before=$(visible_windows)
        key space
        sleep 0.5
        [ "$(visible_windows)" -gt "$before" ] || fail "調整 opened nothing"
        key Escape ;;
    OFF)
        key space
        key Down; ring_at 272 37 || fail "↓ did not move the ring to ON1"
        key Down; ring_at 307 37 || fail "↓ did not move the ring to ON2"
        key Up; key Up; ring_at 236 37 || fail "↑ did not bring the ring back to OFF" ;;
    ">>")
        key space
        sleep 0.3
        eval "$(xdotool getwindowgeometry --shell "$console" | grep -E '^WIDTH=')"
        [ "$WIDTH" = 600 ] || fail "Space on >> left the console $WIDTH px wide"
        pane=1 ;;
    ｽｸﾛｰﾙ速度 | ｽｸﾛｰﾙ間隔) changes Left || fail "← on $name changed nothing" ;;
    深夜料金)
        # Read at the next step: the box is ticked, and cleared again.
        changes space || fail "Space on 深夜料金 changed nothing"
        changes Return || fail "Enter on 深夜料金 changed nothing" ;;
    設定...)
        key space
        options="$(find_window 'オプション' 30)" || fail "Space on 設定... opened no options dialog"
        xdotool mousemove --window "$options" 579 355 click 1 # its OK
        sleep 0.5 ;;
    ﾊﾞｰｼﾞｮﾝ)
        before=$(visible_windows)
        key Return
        sleep 0.5
        [ "$(visible_windows)" -gt "$before" ] || fail "Enter on ﾊﾞｰｼﾞｮﾝ opened nothing"
        key Return ;;
    整理券)
        before=$(visible_windows)
        key space
        sleep 0.3
        [ "$(visible_windows)" -gt "$before" ] || fail "Space on the ticket opened no menu"
        key Escape ;;
    会社名) key space; key Escape ;; # without a plugin the list is empty
    esac
    alive
    worked=$((worked + 1))
    xdotool windowfocus "$console"
    sleep 0.2
    key Tab
    next="$(ringed)"
    # The broadcast buttons are on the way only with the speech there, the
    # pane's controls only with the pane open.
    expected=$(((index + 1) % ${#controls[@]}))
    if [ "${controls[$expected]%% *}" = 戻し ] && [ "$next" = OFF ]; then
        speech=0
        expected=$((expected + 4))
    fi
    if [ "$pane" = 0 ] && [ "${controls[$expected]%% *}" = 整理券 ]; then expected=0; fi
    [ "$next" = "${controls[$expected]%% *}" ] \
        || fail "Tab went from $name to ${next:-no ringed control}, not ${controls[$expected]%% *}"
    index=$expected
    [ "$index" = 0 ] && [ "$worked" -gt 12 ] && break
done
[ "$index" = 0 ] || fail "Tab did not come round"
echo "tab_walk: $worked controls reached by Tab and worked$([ "$speech" = 1 ] || echo ' (no speech: the broadcast buttons are disabled)')"
