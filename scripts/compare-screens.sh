#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A developer's tool: compares what two builds of FD40 show, pixel by pixel.
#
#   scripts/compare-screens.sh OLD_FD40 NEW_FD40 [OUT_DIR]
#
# Each FD40 runs on an X server of its own (1280x1024, then 1366x768) with a
# private session bus, in a folder of its own: once without a settings file,
# then on a copy of examples/ with the sample settings (the make-sample-settings
# beside each FD40; fd40ctl beside it drives the late-night fare and tells
# when a step is done). Both are driven through the same states by clicks and
# keys (xdotool: steps 2 and 3 and route 9999 by keys, the rest by clicks) and
# a screenshot is taken of each, once the screen has stopped changing:
#   first-start, sample-start, lamp-test, route-set (1011, section 1),
#   step-1..3, erase-on, erase-off, late-night, backlight-on1,
#   backlight-on2, list-mode, preview-closed, preview-open, options-0..5
#   (the dialog on each page button), version-box, route-9999 (its message
#   box), digit-dialog (a double-click on cell 1).
# The ticket preview's date and time lines are masked (painted black in both
# screenshots, where each build put the console) as they show the moment of
# the shot. For every state the script prints "identical" or the number of
# pixels that differ; for those it writes STATE-diff.png (ImageMagick's
# compare) and STATE-crop.png (old | new, the box around the differences) into
# OUT_DIR/SIZE/. The screenshots themselves are in OUT_DIR/SIZE/{old,new}/.
# Exit status 0 when every state is identical, 1 otherwise.
set -euo pipefail
here="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")"
src="$(dirname "$here")"
# shellcheck source=tests/e2e/support/xvfb.sh
source "$src/tests/e2e/support/xvfb.sh"
# shellcheck source=tests/e2e/support/cells.sh
source "$src/tests/e2e/support/cells.sh"
sizes="${COMPARE_SIZES:-1280x1024 1366x768}"

# --- One build at one screen size, on a bus of its own ------------------------
shoot() { # FD40 SIZE OUT
    local fd40="$1" size="$2" out="$3"
    bin="$(dirname "$fd40")"
    ctl="$bin/fd40ctl"
    settings="$bin/make-sample-settings"
    work="$(mktemp -d "${TMPDIR:-/tmp}/compare-screens.XXXXXX")"
    xvfb_pid="" app_pid=""
    # shellcheck disable=SC2064
    trap "kill \$app_pid \$xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf '$work'" EXIT
    mkdir -p "$out" "$work/home"
    export HOME="$work/home" SDL_AUDIODRIVER=dummy LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
    unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE XDG_CURRENT_DESKTOP WAYLAND_DISPLAY

    start_xvfb "$work" "$size" || { echo "compare-screens: Xvfb did not start" >&2; exit 1; }
    local park_x=$((${size%x*} - 1))

    die() {
        echo "compare-screens: $fd40 at $size: $*" >&2
        [ -f "$work/fd40.log" ] && tail -n 5 "$work/fd40.log" >&2
        exit 1
    }
    # shellcheck disable=SC2317 # called through wait_until
    hidden() { ! xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; }
    gone() { # TITLE: no shown window is so titled any more, within 60 s
        wait_until 60 hidden "$1" || die "the window $1 did not close"
    }
    # Clicks leave the pointer in the screen's top-right corner, over no
    # window, so that no hover or tool tip depends on the time of the shot.
    click() { # WINDOW X Y [COUNT]
        xdotool mousemove --window "$1" "$2" "$3" click --repeat "${4:-1}" --delay 120 1 \
            mousemove "$park_x" 0
        sleep 0.2
    }
    key() { # WINDOW KEY
        xdotool windowfocus "$1"
        sleep 0.2
        xdotool key "$2"
    }
    # settle: screenshots until two in a row 0.4 s apart are the same (at most
    # 60 s), into $work/shot.png.
    settle() {
        local end=$((SECONDS + 60))
        import -window root "$work/shot.png"
        while :; do
            sleep 0.4
            import -window root "$work/next.png"
            if [ "$(compare -metric AE "$work/shot.png" "$work/next.png" null: 2>&1 || true)" = 0 ]; then
                return 0
            fi
            mv "$work/next.png" "$work/shot.png"
            [ "$SECONDS" -lt "$end" ] || { echo "compare-screens: the screen never settled" >&2; return 0; }
        done
    }
    # The mask: the date and time lines of the ticket preview (ticket x 86,
    # y 45, 72 x 32, the preview at 361,26 in the console).
    mask() {
        local X Y
        eval "$(xdotool getwindowgeometry --shell "$console" | grep -E '^(X|Y)=')"
        echo "$((X + 361 + 86)),$((Y + 26 + 45)) $((X + 361 + 86 + 72)),$((Y + 26 + 45 + 32))"
    }
    shot() { # STATE: settles and keeps the screenshot with its mask
        settle
        cp "$work/shot.png" "$out/$1.png"
        mask > "$out/$1.mask"
        echo "  $1"
    }
    # shellcheck disable=SC2317 # called through wait_until
    state() { "$ctl" state --json 2>/dev/null | python3 -c "import json,sys; print(json.load(sys.stdin)$1)"; }
    # shellcheck disable=SC2317 # called through wait_until
    stop_is() { [ "$(state '["stop"]' 2>/dev/null)" = "$1" ]; }
    wait_stop() { wait_until 60 stop_is "$1" || die "the console never came to stop $1"; }
    # shellcheck disable=SC2317 # called through wait_cells
    not_lit() { ! all_lit "$1"; }
    start() { # FOLDER
        (cd "$1" && exec ./FD40) >> "$work/fd40.log" 2>&1 &
        app_pid=$!
        console="$(find_window 集中操作盤)" || die "the console did not appear"
        panel="$(find_window 'ミルカ - 型番:FD40')" || die "the panel did not appear"
    }
    stop() {
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
        gone 集中操作盤
    }

    # --- First start: no settings file, no data --------------------------
    mkdir "$work/first"
    cp "$fd40" "$work/first/FD40"
    start "$work/first"
    shot first-start
    stop

    # --- The sample folder with the sample settings ----------------------
    cp -r "$src/examples" "$work/sample"
    cp "$fd40" "$work/sample/FD40"
    "$settings" --check "$work/sample" "$work/sample/FD40.in4" > /dev/null || die "make-sample-settings failed"
    cp "$work/sample/FD40.in4" "$out/sample.in4"
    start "$work/sample"
    shot sample-start

    # Console client px: the keypad's keys (frame at 2,-4).
    local -A keys=([0]="39 130" [1]="39 102" [2]="71 102" [3]="103 102" [9]="103 47"
        [route]="71 130" [section]="103 130" [reset]="70 156")
    keyin() { # KEYS...
        for k in "$@"; do
            # shellcheck disable=SC2086
            click "$console" ${keys[$k]}
        done
    }
    keyin route 1 0 1 1 section 1 reset
    wait_cells 60 all_lit || die "no lamp test"
    cp "$work/shot.png" "$out/lamp-test.png"
    mask > "$out/lamp-test.mask"
    echo "  lamp-test"
    wait_stop 1
    wait_cells 60 not_lit || die "the lamp test never ended"
    shot route-set
    # The three steps by a click, by a key typed into the panel and by one
    # typed into the console.
    click "$console" 205 58 # データ送り
    wait_stop 2
    shot step-1
    key "$panel" Next
    wait_stop 3
    shot step-2
    key "$console" KP_Add
    wait_stop 4
    shot step-3
    click "$console" 184 17 # 表示消去
    shot erase-on
    click "$console" 184 17
    shot erase-off
    "$ctl" late-night on > /dev/null || die "fd40ctl late-night on was refused"
    shot late-night
    "$ctl" late-night off > /dev/null || die "fd40ctl late-night off was refused"
    click "$console" 289 37 # ON1
    shot backlight-on1
    click "$console" 324 37 # ON2
    shot backlight-on2
    click "$console" 253 37 # OFF
    click "$console" 10 140 2 # the keypad frame's background
    shot list-mode
    click "$console" 10 140 2
    click "$console" 340 13 # <<
    shot preview-closed
    click "$console" 340 13 # >>
    shot preview-open

    click "$console" 258 160 # 設定...
    local dialog
    dialog="$(find_window オプション)" || die "the options dialog did not open"
    shot options-0
    # The page buttons, 83 x 56 at x 6 (the fourth is disabled in this model).
    local page y=(3 60 116 172 228 284)
    for page in 1 2 3 4 5; do
        click "$dialog" 47 $((y[page] + 28))
        shot "options-$page"
    done
    click "$dialog" 579 355 # OK
    gone オプション

    click "$console" 315 160 # ﾊﾞｰｼﾞｮﾝ
    dialog="$(find_window 'ミルカ のバージョン情報')" || die "the version box did not open"
    shot version-box
    key "$dialog" Return
    gone 'ミルカ のバージョン情報'

    # By the keys: 系統 9 9 9 9 区間 1 リセット.
    for k in F2 9 9 9 9 F3 1 Return; do
        key "$console" "$k"
    done
    sleep 0.5
    dialog="$(xdotool search --onlyvisible --name '.' 2>/dev/null \
        | while read -r id; do
            case "$(xdotool getwindowname "$id")" in 集中操作盤 | 'ミルカ - 型番:FD40') ;; *) echo "$id" ;; esac
        done | head -n1)"
    [ -n "$dialog" ] || die "route 9999 showed no message box"
    shot route-9999
    key "$dialog" Return
    sleep 0.5

    click "$panel" 84 97 2 # cell 1
    dialog="$(find_window 桁表示の設定)" || die "the digit dialog did not open"
    shot digit-dialog
    key "$dialog" Escape
    gone 桁表示の設定
    stop
}

if [ "${1:-}" = "--shoot" ]; then
    shift
    shoot "$@"
    exit 0
fi

[ $# -ge 2 ] || { echo "usage: compare-screens.sh OLD_FD40 NEW_FD40 [OUT_DIR]" >&2; exit 2; }
old="$(readlink -f "$1")"
new="$(readlink -f "$2")"
out="$(readlink -m "${3:-${TMPDIR:-/tmp}/compare-screens}")"
rm -rf "$out"
status=0
for size in $sizes; do
    for side in old new; do
        echo "$side at $size:"
        exe="$old"
        [ "$side" = new ] && exe="$new"
        dbus-run-session -- bash "$0" --shoot "$exe" "$size" "$out/$size/$side"
    done
    cmp -s "$out/$size/old/sample.in4" "$out/$size/new/sample.in4" \
        || echo "$size: the two make-sample-settings wrote different files"
    for a in "$out/$size/old/"*.png; do
        name="$(basename "$a" .png)"
        b="$out/$size/new/$name.png"
        [ -f "$b" ] || { echo "$size $name: missing in the new build"; status=1; continue; }
        masked=()
        for m in "$out/$size/old/$name.mask" "$out/$size/new/$name.mask"; do
            [ -s "$m" ] && masked+=(-draw "rectangle $(cat "$m")")
        done
        convert "$a" -fill black "${masked[@]}" "$out/$size/$name-old.png"
        convert "$b" -fill black "${masked[@]}" "$out/$size/$name-new.png"
        n="$(compare -metric AE "$out/$size/$name-old.png" "$out/$size/$name-new.png" \
            "$out/$size/$name-diff.png" 2>&1 || true)"
        if [ "$n" = 0 ]; then
            echo "$size $name: identical"
            rm -f "$out/$size/$name-diff.png" "$out/$size/$name-old.png" "$out/$size/$name-new.png"
            continue
        fi
        status=1
        box="$(convert "$out/$size/$name-old.png" "$out/$size/$name-new.png" -compose difference \
            -composite -threshold 0 -format '%@' info:)"
        echo "$size $name: $n pixels differ, within $box"
        montage "$out/$size/$name-old.png[$box]" "$out/$size/$name-new.png[$box]" \
            -tile 2x1 -geometry +4+4 -background red "$out/$size/$name-crop.png"
        rm -f "$out/$size/$name-old.png" "$out/$size/$name-new.png"
    done
done
exit "$status"
