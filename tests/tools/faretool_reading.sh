#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# faretool reading end to end: a Shift_JIS script with CR LF and a yomi.csv
# beside it (one bad line), then lines on standard input (UTF-8 and Shift_JIS,
# each answered before the next is written), then errors: binary input, an
# endless line, a missing file.
# $1: the faretool executable, $2: the source folder.
set -euo pipefail
faretool="$(readlink -f "$1")"
examples="$(readlink -f "$2")/examples"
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
printf '1\t%s\n2\t%s\n3\t%s\n4\t\n' 'ゴジョーシャアリガトーゴザイマス。イチマルイチイチケートー、エキマエユキデス。' \
    'ツギワ、トンケシデス。' 'ウンチンワニヒャクサンジューエン、ジュージサンジュップンハツデス。' > "$work/want"
diff "$work/want" "$work/out" || fail "the script's readings differ"
grep -q 'yomi.csv: 1 readings, 1 bad lines skipped' "$work/err" || fail "no note of the yomi.csv: $(cat "$work/err")"
# The end-of-file mark DOS-era tools append is no line of the script or the yomi.csv.
mkdir "$work/marked"
for file in 123tp.csv yomi.csv; do { cat "$work/$file"; printf '\x1a'; } > "$work/marked/$file"; done
"$faretool" reading "$work/marked/123tp.csv" > "$work/out" 2> "$work/err" || fail "exit $? on a script with the end-of-file mark"
diff "$work/want" "$work/out" || fail "the end-of-file mark changed the script's readings"
grep -q 'yomi.csv: 1 readings, 1 bad lines skipped' "$work/err" || fail "the end-of-file mark changed the yomi.csv: $(cat "$work/err")"

# A yomi.csv that cannot be used is said with its cause; the script is still read.
for kind in folder binary fifo; do
    mkdir "$work/yomi-$kind" && cp "$work/123tp.csv" "$work/yomi-$kind/"
    case $kind in
    folder) mkdir "$work/yomi-$kind/yomi.csv"; cause='a folder, not a file' ;;
    binary) cp "$examples/fare/1011.hy3" "$work/yomi-$kind/yomi.csv"; cause='not a text file' ;;
    fifo) mkfifo "$work/yomi-$kind/yomi.csv"; cause='not an ordinary file' ;;
    esac
    timeout 60 "$faretool" reading "$work/yomi-$kind/123tp.csv" > "$work/out" 2> "$work/err" || fail "$kind yomi.csv: exit $?"
    grep -qF "yomi-$kind/yomi.csv: not used: $cause" "$work/err" || fail "$kind yomi.csv: $(cat "$work/err")"
    grep -q '^2	ツギワ、' "$work/out" || fail "$kind yomi.csv: the script was not read"
done

# --check marks the sample script's lines whose reading is a guess with the
# words to give readings, and no line the sample's yomi.csv settles.
"$faretool" reading "$examples/broadcast/1011tp.csv" --check > "$work/out" 2> "$work/err" || fail "--check: exit $?"
grep -q '^36	ツギワ、テツハラマエデス。	? 鉄 (read kanji by kanji)$' "$work/out" || fail "--check: line 36 not marked: $(cat "$work/out")"
grep -q '^3	ツギワ、アケビチュートーマエデス。$' "$work/out" || fail "--check: line 3 marked though yomi.csv reads it"
[ "$(grep -c '?' "$work/out")" -eq "$(grep -o '^[0-9]* of' "$work/err" | cut -d' ' -f1)" ] || fail "--check: the count on standard error: $(cat "$work/err")"
printf '1日から運休します\n3番のりば\n' | "$faretool" reading - --check > "$work/out" 2> /dev/null || fail "--check -: exit $?"
printf '1\t%s\t%s\n2\t%s\n' 'イチニチカラウンキューシマス' '? 1日 (reads more than one way)' 'サンバンノリバ' > "$work/want"
diff "$work/want" "$work/out" || fail "--check on standard input"

printf '次は、4月1日です\r\n3番のりば\n' | "$faretool" reading - > "$work/out" || fail "exit $? on standard input"
printf '1\t%s\n2\t%s\n' 'ツギワ、シガツツイタチデス' 'サンバンノリバ' > "$work/want"
diff "$work/want" "$work/out" || fail "the input lines' readings differ"

if "$faretool" reading "$work/missing.csv" > /dev/null 2> "$work/err"; then fail "a missing script succeeded"; fi
grep -q 'missing.csv: no such file' "$work/err" || fail "no message for a missing script"
mkfifo "$work/fifo"
if "$faretool" reading "$work/fifo" > /dev/null 2>&1; then fail "a FIFO was read as a script"; fi
"$faretool" reading > /dev/null 2>&1 && fail "no argument succeeded"
[ $? -eq 2 ] || fail "no argument: not the command line's exit status 2"

# Shift_JIS on standard input reads as UTF-8 does.
printf '次は、4月1日です\r\n3番のりば\n' | iconv -f utf-8 -t cp932 | "$faretool" reading - > "$work/out" \
    || fail "exit $? on Shift_JIS standard input"
printf '1\t%s\n2\t%s\n' 'ツギワ、シガツツイタチデス' 'サンバンノリバ' > "$work/want"
diff "$work/want" "$work/out" || fail "Shift_JIS input lines read otherwise than UTF-8 ones"
{ printf '次は、4月1日です\r\n3番のりば\r\n' | iconv -f utf-8 -t cp932; printf '\x1a'; } | "$faretool" reading - > "$work/out" \
    || fail "exit $? on standard input with the end-of-file mark"
diff "$work/want" "$work/out" || fail "the end-of-file mark on standard input was read as a line"

# Each answer comes before the next line is written (the read would wait
# forever, cut at 60 s, if answers came only at the end of input).
coproc READER { "$faretool" reading - 2>/dev/null; }
# Bash unsets READER_PID once the coprocess has ended, which may come first.
reader_pid=$READER_PID
printf '次は\n' >&"${READER[1]}"
IFS= read -r -t 60 -u "${READER[0]}" answer || fail "no answer to the first line while input stays open"
[ "$answer" = "$(printf '1\tツギワ')" ] || fail "first answer: $answer"
printf '3番のりば\n' >&"${READER[1]}"
IFS= read -r -t 60 -u "${READER[0]}" answer || fail "no answer to the second line"
exec {READER[1]}>&-
wait "$reader_pid" || fail "exit $? after the input ended"

# Input that is no text ends with one message and exit 1, in bounded memory;
# the lines before it are answered.
expect_refused() { # WHAT MESSAGE: standard input from the caller
    local status=0
    timeout 120 /usr/bin/time -f '%M' -o "$work/rss" "$faretool" reading - > "$work/out" 2> "$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$1: exit $status, not 1"
    [ "$(grep -c 'faretool:' "$work/err")" -eq 1 ] && grep -qF -- "$2" "$work/err" || fail "$1: not the one message \"$2\": $(cat "$work/err")"
    [ "$(tail -n 1 "$work/rss")" -lt 400000 ] || fail "$1: $(tail -n 1 "$work/rss") kB at most"
}
# Random bytes: its first line is nearly always binary, but a short one can be
# merely neither encoding, or even text; a NUL first makes the case certain.
{ printf '\0'; cat /dev/urandom || true; } | expect_refused "/dev/urandom" "standard input:1: binary data, not text"
printf 'はい\n' > "$work/two"
cat "$examples/fare/1011.hy3" >> "$work/two"
expect_refused "a fare file after a line" "standard input:2: binary data, not text" < "$work/two"
grep -q '^1	ハイ$' "$work/out" || fail "the line before the binary data was not answered"
(tr -dc 'a-z' < /dev/urandom || true) | expect_refused "an endless line" "standard input:1: the line is longer than 65536 bytes"
printf 'a\n\x8e\xba\n\xff\xfe\n' | expect_refused "neither encoding" "standard input:3: the text is neither UTF-8 nor Shift_JIS"
printf 'a\nb\x1a\nc\n' | expect_refused "0x1A before the end" "standard input:2: binary data, not text"

# A UTF-8 script without a byte-order mark, which FD40 would misread, is named.
printf '次は、富岸です。,1,1\r\n' > "$work/9tp.csv"
"$faretool" reading "$work/9tp.csv" > /dev/null 2> "$work/err" || fail "exit $? on a UTF-8 script"
grep -qF "9tp.csv is UTF-8 without a byte-order mark" "$work/err" || fail "no note of a UTF-8 script: $(cat "$work/err")"

# Binary files are refused as scripts.
for file in "$examples/fare/1011.hy3" /bin/ls; do
    "$faretool" reading "$file" > "$work/out" 2> "$work/err" && fail "$file read as a script"
    grep -qF "$file:1: binary data, not text" "$work/err" && [ ! -s "$work/out" ] || fail "$file: $(cat "$work/err")"
done
echo "faretool_reading: ok"
