#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# FD40's command line answers on the terminal without a display (a render's
# too: it needs none); the
# toolkit's standard options are taken, every other option is refused rather
# than ignored, and where no display opens FD40 says so in one line, also where
# the toolkit's plugin for it is missing. In a
# Wayland session with XWayland it says once that it runs through XWayland.
# $1: the FD40 executable, $2: the version it must report.
set -uo pipefail
fd40="$1"
version="$2"
fail=0

# args | LANG | exit code | text the output must hold | lines of output | environment
cases=(
    "--version|C.UTF-8|0|FD40 $version"
    "-v|C.UTF-8|0|FD40 $version"
    "--help|C.UTF-8|0|Usage: FD40 [options]"
    "-h|C.UTF-8|0|  -v, --version  Shows the version and exits."
    "--help|ja_JP.UTF-8|0|使用法: FD40 [オプション]"
    "--help|C.UTF-8|0|FD40 --render FEED --route ROUTE_ID"
    "--help|ja_JP.UTF-8|0|動画（.mp4、.mkv、.webm）に書き出します"
    "--render|C.UTF-8|2|FD40: --render needs the folder of a GTFS feed|2"
    "--fullscreen|C.UTF-8|2|Unknown option 'fullscreen'."
    "routes.hy3|C.UTF-8|2|FD40 takes no arguments: routes.hy3"
    "-style Fusion --version|C.UTF-8|0|FD40 $version|1"
    "--reverse -qwindowgeometry 600x173+0+0 -style=Fusion -v|C.UTF-8|0|FD40 $version|1"
    "-display :7 -platform xcb -stylesheet a.qss -h|C.UTF-8|0|Usage: FD40 [options]"
    "-style|C.UTF-8|2|Missing value after '-style'.|1"
    "-style Fusion --frobnicate|C.UTF-8|2|Unknown option 'frobnicate'.|1"
    "-stile Fusion|C.UTF-8|2|Unknown option 'stile'.|1"
    "|C.UTF-8|1|FD40: no display to open (DISPLAY and WAYLAND_DISPLAY are not set)|1"
    "-style Fusion|C.UTF-8|1|FD40: no display to open|1"
    "|ja_JP.UTF-8|1|FD40: 開けるディスプレイがありません|1"
    "|C.UTF-8|1|FD40: no display to open (DISPLAY=:nothing-here)|1|DISPLAY=:nothing-here"
    "|C.UTF-8|1|running through XWayland|2|WAYLAND_DISPLAY=wayland-none DISPLAY=:nothing-here"
    "-platform xcb|C.UTF-8|1|FD40: no display to open (DISPLAY=:nothing-here, WAYLAND_DISPLAY=wayland-none)|1|WAYLAND_DISPLAY=wayland-none DISPLAY=:nothing-here"
    "-platform nosuch|C.UTF-8|1|FD40: the toolkit's display plugin \"nosuch\" is not installed (for Wayland without XWayland, install qt6-wayland)|1|DISPLAY=:nothing-here"
    "|ja_JP.UTF-8|1|プラグイン「nosuch」がインストールされていません|1|QT_QPA_PLATFORM=nosuch WAYLAND_DISPLAY=wayland-none"
)
for c in "${cases[@]}"; do
    IFS='|' read -r args lang code text lines environment <<<"$c"
    # shellcheck disable=SC2086
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE LANG="$lang" LC_ALL= \
        $environment timeout 20 "$fd40" $args 2>&1)
    got=$?
    if [ -n "$lines" ] && [ "$(printf '%s\n' "$out" | wc -l)" != "$lines" ]; then
        echo "FAIL: FD40 $args ($lang): want $lines lines of output, got: $out"; fail=1
    elif [ "$got" != "$code" ]; then
        echo "FAIL: FD40 $args ($lang): exit $got, want $code; output: $out"; fail=1
    elif [[ "$out" != *"$text"* ]]; then
        echo "FAIL: FD40 $args ($lang): no \"$text\" in: $out"; fail=1
    else
        echo "ok: FD40 $args ($lang)"
    fi
done
exit "$fail"
