#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# faretool reading end to end: a Shift_JIS script with CR LF and a yomi.csv
# beside it (one bad line), then plain lines on standard input, then errors.
# $1: the faretool executable.
set -euo pipefail
faretool="$(readlink -f "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "faretool_reading: $*" >&2
    exit 1
}

printf '%s\r\n' 'ご乗車ありがとうございます。1011系統、駅前行きです。,0,0' '次は、富岸です。,1,1' \
    '"運賃は230円、10:30発です。",1,0' '' | iconv -f utf-8 -t cp932 > "$work/123tp.csv"
printf '%s\r\n' '# 地名' '富岸,とんけし' '壊れた行' | iconv -f utf-8 -t cp932 > "$work/yomi.csv"

"$faretool" reading "$work/123tp.csv" > "$work/out" 2> "$work/err" || fail "exit $? on a good script"
printf '1\t%s\n2\t%s\n3\t%s\n4\t\n' 'ゴジョーシャアリガトーゴザイマス。イチマルイチイチケイトー、エキマエユキデス。' \
    'ツギワ、トンケシデス。' 'ウンチンワニヒャクサンジュウエン、ジュウジサンジュップンハツデス。' > "$work/want"
diff "$work/want" "$work/out" || fail "the script's readings differ"
grep -q 'yomi.csv: 1 readings, 1 bad lines skipped' "$work/err" || fail "no note of the yomi.csv: $(cat "$work/err")"

printf '次は、4月1日です\r\n3番のりば\n' | "$faretool" reading - > "$work/out" || fail "exit $? on standard input"
printf '1\t%s\n2\t%s\n' 'ツギワ、シガツツイタチデス' 'サンバンノリバ' > "$work/want"
diff "$work/want" "$work/out" || fail "the input lines' readings differ"

if "$faretool" reading "$work/missing.csv" > /dev/null 2> "$work/err"; then fail "a missing script succeeded"; fi
grep -q 'missing.csv: cannot read the broadcast script' "$work/err" || fail "no message for a missing script"
mkfifo "$work/fifo"
if "$faretool" reading "$work/fifo" > /dev/null 2>&1; then fail "a FIFO was read as a script"; fi
if "$faretool" reading > /dev/null 2>&1; then fail "no argument succeeded"; fi
echo "faretool_reading: ok"
