#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark and the whole-process measurements, then
# prints one table of every figure beside its goal (bench/report.py). The
# build writes its start-up marks, for the breakdown of the start-up.
# Results stay in build-bench/results/. Usage: scripts/bench.sh [min seconds per benchmark]
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DFD40_TESTS=OFF -DFD40_STARTUP_TRACE=ON
results=build-bench/results
rm -rf "$results"
mkdir -p "$results"
for b in build-bench/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    name="$(basename "$b")"
    echo "== $name"
    "$b" --benchmark_min_time="${1:-0.2}" --benchmark_out="$results/$name.json" \
        --benchmark_out_format=json || echo "bench: $name failed" >&2
done
echo "== whole process"
bash bench/process.sh build-bench/FD40 build-bench/bench . | tee "$results/process.txt" \
    || echo "bench: the whole-process figures failed" >&2
echo
python3 bench/report.py "$results"
