#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The package of this build installed on this machine and started as a new
# user starts it: once by its menu entry, once as FD40 typed in a folder that
# holds no data. Each start copies the sample data into the user's data folder
# and sets route 1011 from it with the console's keys; the panel then shows
# that route's fares. Installing touches the whole machine, so this runs only
# as root in CI or with FD40_TEST_INSTALL=1, and only where no fd40 package is
# installed; the package is removed again at the end.
# $1: the build folder, $2: the source folder.
set -euo pipefail
build="$(readlink -f "$1")"
src="$(readlink -f "$2")"
skip() { echo "installed_copy: skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
[ -n "${CI:-}" ] || [ -n "${FD40_TEST_INSTALL:-}" ] || skip "set FD40_TEST_INSTALL=1 to install the package on this machine"
if dpkg-query -W -f '${Status}' fd40 2>/dev/null | grep -q 'ok installed'; then
    skip "an fd40 package is installed already"
fi
source "$src/tests/e2e/support/xvfb.sh"
source "$src/tests/e2e/support/cells.sh"
new_session
installed=""
end_installed() {
    end_session
    [ -n "$installed" ] && dpkg -r fd40 >/dev/null 2>&1 || true
}
trap end_installed EXIT
fail() { fail_keeping_shot installed_copy "$@"; }

cpack --config "$build/CPackConfig.cmake" -B "$work/deb" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
installed=1
dpkg -i "$work"/deb/fd40_*.deb >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "the package does not install"; }

start_xvfb "$work" 1280x1024 || fail "Xvfb did not start"
menu_exec="$(sed -n 's/^Exec=//p' /usr/share/applications/fd40.desktop)"
[ -n "$menu_exec" ] || fail "the menu entry has no Exec line"

# run_as_new_user NAME FOLDER COMMAND: a home of its own, started in FOLDER.
run_as_new_user() {
    home="$work/$1"
    mkdir -p "$home"
    (cd "$2" && exec env -i HOME="$home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        SDL_AUDIODRIVER=dummy sh -c "exec $3") >"$work/$1.log" 2>&1 &
    app_pid=$!
    console="$(find_window '集中操作盤')" || fail "$1: the console did not appear: $(cat "$work/$1.log")"
    panel="$(find_window 'ミルカ - 型番:FD40')" || fail "$1: the panel did not appear"
    sleep 0.5
}
keys() { # window keys...
    xdotool windowfocus "$1"
    sleep 0.2
    shift
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}
# fare N K: the fare of ticket number K at stop N of the user's copy, as the
# panel shows it (zero is not shown).
fare() {
    awk -F, -v n="$(($1 + 1))" -v k="$(($2 + 2))" 'NR == n { print ($k > 0 ? $k : "") }' "$home/fares.csv"
}

check_start() { # NAME
    local data="$home/.local/share/FD40" settings="$home/.config/FD40/FD40.in4"
    [ -f "$data/fare/1011.hy3" ] || fail "$1: the sample data was not copied to $data"
    [ -f "$settings" ] || fail "$1: no settings were written"
    grep -q "$data" "$settings" || fail "$1: the settings do not name the user's copy"
    faretool to-csv "$data/fare/1011.hy3" "$home/fares.csv" || fail "$1: faretool cannot read the copy"
    keys "$console" F2 1 0 1 1 F3 1 Return
    # The lamp test lights every segment for 3 s; step once it is over.
    sleep 1
    for _ in $(seq 1 40); do
        import -window root "$work/shot.png"
        read_cells "$work/shot.png" | grep -q ' 8888$' || break
        sleep 0.25
    done
    import -window root "$work/$1-set.png"
    keys "$panel" Next Next Next Next Next
    local cell shown wrong
    for _ in $(seq 1 20); do
        import -window root "$work/shot.png"
        wrong=0
        while read -r cell shown; do
            [ "${shown:-}" = "$(fare 6 "$cell")" ] || wrong=$((wrong + 1))
        done < <(read_cells "$work/shot.png")
        [ "$wrong" -eq 0 ] && break
        sleep 0.5
    done
    [ "$wrong" -eq 0 ] || { cp "$work/$1-set.png" /tmp/; read_cells "$work/shot.png" >&2; fail "$1: $wrong cells do not show stop 6 of route 1011"; }
    if xdotool search --onlyvisible --name '^ミルカ$' >/dev/null 2>&1; then
        fail "$1: a message box is open"
    fi
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    echo "installed_copy: $1: route 1011 set from the user's copy of the sample data"
}

run_as_new_user menu / "$menu_exec"
check_start menu
run_as_new_user terminal "$work" FD40
check_start terminal
