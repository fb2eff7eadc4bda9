#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process figures of faretool on synthetic GTFS feeds (bench/make_gtfs_feed.py)
# of 10, 100 and 1,000 routes, each as "name value" on one line:
#   gtfs_<routes>_feed_mb                the feed's size on disk
#   gtfs_<routes>_<command>_ms           wall time of routes, import-gtfs --route
#   gtfs_<routes>_<command>_peak_mb      (one route) and import-gtfs --all, and their
#                                        largest resident size (/usr/bin/time -v)
#   gtfs_long_trip_<command>_ms, _peak_mb  the same for a feed with one trip of 20,000 calls
# $1: the faretool executable, $2: the source folder; ROUTES="10 100" narrows the sizes.
set -euo pipefail
tool="$(readlink -f "$1")"
src="$(readlink -f "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

measure() { # label, faretool arguments...
    local label="$1"
    shift
    local status=0
    /usr/bin/time -v -o "$work/time" "$tool" "$@" > /dev/null 2> "$work/err" || status=$?
    if [ "$status" -gt 1 ]; then
        echo "gtfs: $label: exit $status" >&2
        tail -n 3 "$work/err" >&2
    fi
    awk -v label="$label" '
        /Elapsed \(wall clock\)/ { n = split($NF, p, ":"); s = 0; for (i = 1; i <= n; ++i) s = s * 60 + p[i]
                                   printf "%s_ms %d\n", label, s * 1000 + 0.5 }
        /Maximum resident set size/ { printf "%s_peak_mb %.1f\n", label, $NF / 1024 }' "$work/time"
}

for routes in ${ROUTES:-10 100 1000}; do
    feed="$work/feed$routes"
    python3 "$src/bench/make_gtfs_feed.py" "$routes" "$feed"
    echo "gtfs_${routes}_feed_mb $(du -sk "$feed" | awk '{ printf "%.1f", $1 / 1024 }')"
    measure "gtfs_${routes}_routes" routes "$feed"
    measure "gtfs_${routes}_route" import-gtfs "$feed" --route 10007 --force "$work/out"
    measure "gtfs_${routes}_all" import-gtfs "$feed" --all --force "$work/out"
    rm -rf "$feed" "$work/out"
done
feed="$work/long"
python3 "$src/bench/make_gtfs_feed.py" 1 "$feed" --long-trip 20000
measure gtfs_long_trip_routes routes "$feed"
measure gtfs_long_trip_all import-gtfs "$feed" --all "$work/out"
