#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer programs with clang (ASan + UBSan) into build-asan (the
# sanitizer build of ./test.sh --asan, which has them already) and
# runs each for the given time, all at once, from its seed corpus in
# fuzz/corpus/<name>. Usage: scripts/fuzz.sh [seconds per program] [name...]
# Inputs that crash, hang, leak or break a promise are kept in
# build-asan/findings/<name>/; the exit status is 1 when there is any.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
[ $# -gt 0 ] && shift
sh scripts/install-deps.sh
sh scripts/build.sh build-asan -DCMAKE_CXX_COMPILER=clang++ -DFD40_SANITIZE=ON -DFD40_FUZZ=ON \
    -DFD40_BENCH=OFF
if [ $# -gt 0 ]; then
    names="$*"
else
    names="$(cd build-asan/fuzz/bin && ls | sort)"
fi

root="$(pwd)"
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:handle_abort=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
pids=""
for name in $names; do
    seeds="fuzz/corpus/$name"
    work="build-asan/corpus/$name"
    found="build-asan/findings/$name"
    mkdir -p "$seeds" "$work" "$found"
    # The public test files under tests/data seed the readers they fit.
    case "$name" in
    fuzz_picture) samples=tests/data/testdata/images ;;
    fuzz_sound_file) samples=tests/data/testdata/sounds ;;
    fuzz_cp932 | fuzz_broadcast_script) samples=tests/data/testdata/text ;;
    *) samples="" ;;
    esac
    # A single input that takes 10 s is a hang; 2 GB of memory is a leak.
    build-asan/fuzz/bin/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$found/" "$work" "$seeds" $samples \
        > "build-asan/$name.log" 2>&1 &
    pids="$pids $!:$name"
done

status=0
ok=0
bad=0
for entry in $pids; do
    pid="${entry%%:*}"
    name="${entry#*:}"
    if wait "$pid"; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-asan/$name.log" | grep -o '[0-9]*$' || echo "?")"
        printf '%-24s ok, %s runs in %s s\n' "$name" "$runs" "$seconds"
        ok=$((ok + 1))
    else
        printf '%-24s FOUND something: build-asan/%s.log, build-asan/findings/%s/\n' "$name" "$name" "$name"
        status=1
        bad=$((bad + 1))
    fi
done
echo "fuzz: $ok passed, $bad failed"
exit $status
