#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# FD40's command line answers on the terminal without a display, and every
# option other than --help and --version is refused rather than ignored.
# $1: the FD40 executable, $2: the version it must report.
set -uo pipefail
fd40="$1"
version="$2"
fail=0

# args | LANG | exit code | text the output must hold
cases=(
    "--version|C.UTF-8|0|FD40 $version"
    "-v|C.UTF-8|0|FD40 $version"
    "--help|C.UTF-8|0|Usage: FD40 [options]"
    "-h|C.UTF-8|0|  -v, --version  Shows the version and exits."
    "--help|ja_JP.UTF-8|0|使用法: FD40 [オプション]"
    "--fullscreen|C.UTF-8|2|Unknown option 'fullscreen'."
    "routes.hy3|C.UTF-8|2|FD40 takes no arguments: routes.hy3"
)
for c in "${cases[@]}"; do
    IFS='|' read -r args lang code text <<<"$c"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG="$lang" LC_ALL= timeout 20 "$fd40" $args 2>&1)
    got=$?
    if [ "$got" != "$code" ]; then
        echo "FAIL: FD40 $args ($lang): exit $got, want $code; output: $out"; fail=1
    elif [[ "$out" != *"$text"* ]]; then
        echo "FAIL: FD40 $args ($lang): no \"$text\" in: $out"; fail=1
    else
        echo "ok: FD40 $args ($lang)"
    fi
done
exit "$fail"
