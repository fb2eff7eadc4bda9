#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the sample routes in examples/ from the real GTFS-JP feed in
# tests/data/realdata with faretool. Usage: scripts/make-sample-data.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
tool="${1:-build}/faretool"
feed="tests/data/realdata/gtfs-donanbus"
# route id → the number keyed on the console (at most 5 digits)
for pair in 101110:1011 102400:1024 109100:1091; do
    id="${pair%%:*}"
    number="${pair##*:}"
    "$tool" import-gtfs "$feed" --route "$id" --number "$number" --force \
        --fare-folder examples/fare --broadcast-folder examples/broadcast
done
