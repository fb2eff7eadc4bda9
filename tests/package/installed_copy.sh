#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# This build installed and started as a new user starts it: first installed by
# cmake --install into a prefix of its own, then as its package on this
# machine. Each copy is started once by its menu entry and once typed in a
# folder that holds no data (the prefix's copy as fd40-start). Each start
# copies the sample data into the user's data folder, keeps its settings in
# the user's configuration folder, never beside the program, and sets route
# 1011 from the copy with the console's keys; the panel then shows that
# route's fares. Installing the package touches the whole machine, so that
# part runs only as root with FD40_TEST_INSTALL=1 (as .ci/run sets it), and
# only where no fd40 package is installed; the package is removed again at
# the end.
# $1: the build folder, $2: the source folder.
set -euo pipefail
build="$(readlink -f "$1")"
src="$(readlink -f "$2")"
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

start_xvfb "$work" 1280x1024 || fail "Xvfb did not start"

# run_as_new_user NAME FOLDER PATH COMMAND: a home of its own, started in
# FOLDER with that PATH.
run_as_new_user() {
    home="$work/$1"
    mkdir -p "$home"
    (cd "$2" && exec env -i HOME="$home" DISPLAY="$DISPLAY" PATH="$3" LANG=C.UTF-8 \
        SDL_AUDIODRIVER=dummy sh -c "exec $4") >"$work/$1.log" 2>&1 &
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

check_start() { # NAME BIN-FOLDER
    local data="$home/.local/share/FD40" settings="$home/.config/FD40/FD40.in4"
    [ -f "$data/fare/1011.hy3" ] || fail "$1: the sample data was not copied to $data"
    [ -f "$settings" ] || fail "$1: no settings were written"
    grep -q "$data" "$settings" || fail "$1: the settings do not name the user's copy"
    [ ! -e "$2/FD40.in4" ] || fail "$1: settings were written beside the program, as by a portable copy"
    "$2/faretool" to-csv "$data/fare/1011.hy3" "$home/fares.csv" || fail "$1: faretool cannot read the copy"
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

# menu_exec DESKTOP-FILE sets $menu to the command of a menu entry.
menu_exec() {
    menu="$(sed -n 's/^Exec=//p' "$1")"
    [ -n "$menu" ] || fail "the menu entry $1 has no Exec line"
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; fail "cmake --install failed"; }
menu_exec "$prefix/share/applications/fd40.desktop"
run_as_new_user prefix-menu / "$prefix/bin:/usr/bin:/bin" "$menu"
check_start prefix-menu "$prefix/bin"
run_as_new_user prefix-terminal "$work" /usr/bin:/bin "$prefix/bin/fd40-start"
check_start prefix-terminal "$prefix/bin"

if [ "$(id -u)" -ne 0 ] || [ -z "${FD40_TEST_INSTALL:-}" ]; then
    echo "installed_copy: the package part left out: it installs on this machine, as root with FD40_TEST_INSTALL=1"
    exit 0
fi
if dpkg-query -W -f '${Status}' fd40 2>/dev/null | grep -q 'ok installed'; then
    echo "installed_copy: the package part left out: an fd40 package is installed already"
    exit 0
fi
cpack --config "$build/CPackConfig.cmake" -B "$work/deb" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
installed=1
dpkg -i "$work"/deb/fd40_*.deb >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "the package does not install"; }
menu_exec /usr/share/applications/fd40.desktop
run_as_new_user menu / /usr/bin:/bin "$menu"
check_start menu /usr/bin
run_as_new_user terminal "$work" /usr/bin:/bin FD40
check_start terminal /usr/bin
