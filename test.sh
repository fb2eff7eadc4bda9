#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test.
#   ./test.sh          the normal build
#   ./test.sh --asan   the same tests built by clang with AddressSanitizer and
#                      UBSan, together with the fuzz programs (scripts/fuzz.sh
#                      runs them from the same build)
set -eu
cd "$(dirname "$0")"
sh scripts/install-deps.sh --test
dir=build
extra=""
if [ "${1:-}" = "--asan" ]; then
    dir=build-asan
    extra="-DCMAKE_CXX_COMPILER=clang++ -DFD40_SANITIZE=ON -DFD40_FUZZ=ON -DFD40_BENCH=OFF"
    # Leaks of third-party caches only; our own code is never suppressed.
    LSAN_OPTIONS="suppressions=$(pwd)/tests/support/lsan.supp:print_suppressions=0"
    UBSAN_OPTIONS="print_stacktrace=1"
    export LSAN_OPTIONS UBSAN_OPTIONS
fi
# shellcheck disable=SC2086
sh scripts/build.sh "$dir" $extra
cd "$dir"
ctest --output-on-failure -j "$(nproc)"
