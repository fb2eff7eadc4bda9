#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts FD40 on the sample data.
set -eu
cd "$(dirname "$0")"
sh scripts/install-deps.sh
sh scripts/build.sh build
# A first start finds the sample data set up; settings the user already has
# are never replaced.
build/make-sample-settings --check examples build/FD40.in4
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display; start FD40 from a desktop session (or set DISPLAY)." >&2
    exit 1
fi
exec sh scripts/start-sample.sh build/FD40
