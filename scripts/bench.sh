#!/bin/sh
# Builds and runs every benchmark.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DFD40_TESTS=OFF
for b in build-bench/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_min_time=0.2
done
