#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing and running FD40 need.
# Idempotent: asks apt only for what is missing, and updates its lists only then.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git dpkg-dev
qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
libsdl2-dev libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont
libmecab-dev mecab mecab-ipadic-utf8 libespeak-ng-dev espeak-ng-data
libzint-dev
fonts-ipafont-gothic fonts-ipafont-mincho
libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth x11-utils xdotool imagemagick sox libxcb1-dev
clang libclang-rt-14-dev
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "install-deps: installing$missing" >&2
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
