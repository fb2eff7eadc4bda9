#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, testing and running FD40 need.
# Idempotent: asks apt only for what is missing, and updates its lists only then.
#   install-deps.sh         what building and running need
#   install-deps.sh --test  and what only the tests use (./test.sh asks for it)
#   install-deps.sh --bench and what only the benchmarks use (scripts/bench.sh)
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git dpkg-dev
qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
qt6-tools-dev qt6-l10n-tools
libsdl2-dev libpulse-dev libsndfile1-dev libfluidsynth-dev timgm6mb-soundfont libsoxr-dev
libmecab-dev mecab mecab-utils mecab-ipadic mecab-ipadic-utf8 libespeak-ng-dev espeak-ng-data
libzint-dev libgif-dev libjpeg62-turbo-dev libfontconfig-dev
libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
fonts-ipafont-gothic fonts-ipafont-mincho fonts-mplus
libgtest-dev libgmock-dev libbenchmark-dev
xvfb xauth x11-utils xdotool imagemagick sox libxcb1-dev
qt6-gtk-platformtheme gnome-themes-extra qt6-wayland
clang libclang-rt-14-dev
locales lintian appstream desktop-file-utils man-db reuse
dbus dbus-daemon libglib2.0-bin
libgps-dev libprotobuf-dev protobuf-compiler
"

# Only the tests use these; they are large (LibreOffice Calc takes 265 MB
# installed), so building and running do without them. Weston is the Wayland
# compositor the Wayland tests run FD40 under, XWayland its X server there;
# pyatspi reads FD40 as a screen reader does, over at-spi2-core's bus; gpsd
# with gpsfake and Python's protocol buffers serve the rides that fd40ctl
# follow is tested on; ffprobe and ffmpeg read the written videos back.
TEST_PACKAGES="
libreoffice-calc-nogui weston xwayland python3-pyatspi at-spi2-core
gpsd gpsd-clients python3-protobuf ffmpeg
"
# The sound under load is measured at a sound server of its own with the
# machine loaded (bench/audio_dropouts.sh).
BENCH_PACKAGES="
pulseaudio pulseaudio-utils stress-ng
"
if [ "${1:-}" = "--test" ]; then
    PACKAGES="$PACKAGES $TEST_PACKAGES"
elif [ "${1:-}" = "--bench" ]; then
    PACKAGES="$PACKAGES $BENCH_PACKAGES"
fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# The tests run the programs under the Japanese locale too.
has_japanese_locale() { locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; }

if [ -z "$missing" ] && has_japanese_locale; then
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

if [ -n "$missing" ]; then
    echo "install-deps: installing$missing" >&2
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
if ! has_japanese_locale; then
    echo "install-deps: generating the ja_JP.UTF-8 locale" >&2
    $SUDO localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8
fi
