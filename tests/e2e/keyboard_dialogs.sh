#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end, on an X server without a window manager (nobody hands the focus
# back but FD40 itself): the dialogs opened from the console by keys, and the
# focus back on the control that opened them once each closes, so that the
# next key goes on from there. F4 switches keypad and digit lists, F5 opens
# the fare cells' digit settings; 設定... and ﾊﾞｰｼﾞｮﾝ are reached by
# Shift+Tab and opened by Space.
# $1: the FD40 executable, $2: the source folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/support/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/support/fare_file.sh"

fd40="$(readlink -f "$1")"
fail() { fail_keeping_shot keyboard_dialogs "$@"; }
fare_session 1280x1024
(cd "$work" && exec ./FD40) >> "$work/fd40.log" 2>&1 &
app_pid=$!
console="$(find_window '集中操作盤')" || fail "the console did not appear: $(cat "$work/fd40.log")"
find_window 'ミルカ - 型番:FD40' > /dev/null || fail "the panel did not appear"
sleep 0.5

key() { xdotool key "$@"; sleep 0.2; }
shot() { import -window "$console" "$work/$1.png"; }
# like A B: the console's pictures A and B differ at most by a focus mark.
like() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true)" -lt 200 ]; }
gone() { ! xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; }
# opens_and_closes KEY TITLE CLOSE: KEY opens the dialog TITLE, CLOSE closes it.
opens_and_closes() {
    local dialog
    key "$1"
    dialog="$(find_window "$2" 20)" || fail "$1 did not open $2"
    xdotool windowfocus "$dialog"
    sleep 0.2
    key "$3"
    wait_until 20 gone "$2" || fail "$3 did not close $2"
    sleep 0.3
}

xdotool windowfocus "$console"
sleep 0.3

# F4 brings the digit lists to the front and F4 again the keypad.
shot keypad
key F4
shot lists
like keypad lists && fail "F4 did not bring the digit lists to the front"
key F4
shot back
like keypad back || fail "F4 again did not bring the keypad back"

# ﾊﾞｰｼﾞｮﾝ and 設定... are the last two stops of Tab, the preview closed.
key shift+Tab
opens_and_closes space 'ミルカ のバージョン情報' Return
# Space works the control that has the focus again: the focus came back.
opens_and_closes space 'ミルカ のバージョン情報' Return
key shift+Tab
opens_and_closes space 'オプション' Return
opens_and_closes space 'オプション' Return
# The cell dialog's key, and the focus back on 設定... after it.
opens_and_closes F5 '桁表示の設定' Escape
opens_and_closes space 'オプション' Return
# A route set's message box (route 999 has no fare file) gives it back too:
# to the keypad's 7, the stop after ﾊﾞｰｼﾞｮﾝ, two before 設定....
key Tab
key Tab
for k in F2 9 9 9; do key "$k"; done
opens_and_closes Return 'ミルカ' Return
key shift+Tab
key shift+Tab
opens_and_closes space 'オプション' Return
kill -0 "$app_pid" || fail "FD40 ended"
echo "keyboard dialogs: F4 switches the input frames; each dialog gives the focus back"
