#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# faretool's exit statuses: 0 only when its output is usable, 1 when the data
# is not, 2 for a wrong command line; and nothing is written on failure.
# Arguments: faretool executable, source folder.
set -uo pipefail
tool="$1"
src="$2"
feed="$src/tests/data/realdata/gtfs-donanbus"
source "$(dirname "$0")/faretool_checks.sh"

good="$src/examples/fare/1024.hy3"
printf 'stop_name,ticket_number\nこれは運賃ファイルではない\n' >"$work/text.txt"
head -c 40 "$good" >"$work/cut.hy3"

# The command line.
expect 2 "no arguments" "$tool"
expect 2 "unknown command" "$tool" frobnicate
expect 0 "--help" "$tool" --help
contains "$work/out" "faretool routes FEED_DIR" "--help in English"
LANG=ja_JP.UTF-8 expect 0 "--help in Japanese" "$tool" --help
contains "$work/out" "使い方" "--help in Japanese"
# Every command answers --help and -h with its own usage, whatever else is given.
for command in to-csv from-csv info routes import-gtfs reading; do
    for flag in --help -h; do
        expect 0 "$command $flag" "$tool" "$command" "$flag"
        contains "$work/out" "usage: faretool $command" "$command $flag gives its usage"
    done
    LANG=ja_JP.UTF-8 expect 0 "$command --help in Japanese" "$tool" "$command" "$work/nowhere" --help
    contains "$work/out" "使い方: faretool $command" "$command --help in Japanese"
done
expect 0 "import-gtfs --help" "$tool" import-gtfs --help
contains "$work/out" "the broadcast script Ntp.csv into
the broadcast folder" "import-gtfs --help says where the script goes"
contains "$work/out" "--broadcast-folder DIR" "import-gtfs --help gives the broadcast folder's option"
expect 2 "--route with --all" "$tool" import-gtfs "$feed" --route 102400 --all "$work/x"
expect 0 "--version" "$tool" --version
grep -qxE 'faretool [0-9]+\.[0-9]+\.[0-9]+' "$work/out" || { echo "FAIL: --version: $(cat "$work/out")" >&2; failures=$((failures + 1)); }
# Every wrong option value is a wrong command line, whatever the value.
for wrong in "--direction x" "--direction 5" "--direction -1" "--number abc" "--number 0" "--number 123456"; do
    # shellcheck disable=SC2086
    expect 2 "import-gtfs $wrong" "$tool" import-gtfs "$feed" --route 102400 $wrong "$work/x"
    contains "$work/err" "\"${wrong#* }\"" "import-gtfs $wrong names the value"
    absent "$work/x" "import-gtfs $wrong"
done
expect 2 "reading without a file" "$tool" reading

# Fare files.
expect 0 "to-csv of a fare file" "$tool" to-csv "$good" "$work/good.csv"
expect 1 "to-csv of a text file" "$tool" to-csv "$work/text.txt" "$work/text.csv"
absent "$work/text.csv" "to-csv of a text file"
contains "$work/err" "not a fare file" "to-csv of a text file"
LANG=ja_JP.UTF-8 expect 1 "to-csv of a text file, in Japanese" "$tool" to-csv "$work/text.txt"
contains "$work/err" "運賃ファイルではありません" "the message in Japanese"
expect 0 "info of a fare file" "$tool" info "$good"
expect 1 "info of a truncated file" "$tool" info "$work/cut.hy3"
expect 1 "info of a missing file" "$tool" info "$work/none.hy3"
# A fare file FD40 reads, faretool reads too: 301 records with stop names of
# 60000 bytes make 18 MB; one past the largest the format holds is refused.
name="$(head -c 60000 /dev/zero | tr '\0' A)"
{ echo stop_name,ticket_number; for i in $(seq 301); do echo "$name,$i"; done; } >"$work/large.csv"
expect 0 "from-csv of stop names of 60000 bytes" "$tool" from-csv "$work/large.csv" "$work/large.hy3"
expect 0 "info of a fare file of 18 MB" "$tool" info "$work/large.hy3"
expect 0 "to-csv of a fare file of 18 MB" "$tool" to-csv "$work/large.hy3" "$work/large-back.csv"
cmp -s "$work/large.csv" <(tail -c +4 "$work/large-back.csv" | tr -d '\r' | cut -d, -f1,2) ||
    { echo "FAIL: to-csv of the 18 MB file gave other stop names" >&2; failures=$((failures + 1)); }
head -c 20000000 /dev/zero >"$work/huge.hy3"
expect 1 "info of a file larger than a fare file can be" "$tool" info "$work/huge.hy3"
contains "$work/err" "larger than" "info of a file larger than a fare file can be"
expect 0 "from-csv of its own CSV" "$tool" from-csv "$work/good.csv" "$work/back.hy3"
cmp -s "$good" "$work/back.hy3" || { echo "FAIL: the CSV round trip changed the fare file" >&2; failures=$((failures + 1)); }
# The CSV the way spreadsheets save it: UTF-8 with a byte-order mark by
# default; each encoding back to the same fare file.
head -c 3 "$work/good.csv" | cmp -s - <(printf '\xef\xbb\xbf') || { echo "FAIL: to-csv wrote no byte-order mark" >&2; failures=$((failures + 1)); }
for encoding in cp932 utf-8 utf-8-bom; do
    expect 0 "to-csv --encoding $encoding" "$tool" to-csv "$good" "$work/$encoding.csv" --encoding "$encoding"
    expect 0 "from-csv of $encoding" "$tool" from-csv "$work/$encoding.csv" "$work/$encoding.hy3"
    cmp -s "$good" "$work/$encoding.hy3" || { echo "FAIL: the $encoding round trip changed the fare file" >&2; failures=$((failures + 1)); }
done
iconv -f utf-8 -t cp932 "$work/utf-8.csv" | cmp -s - "$work/cp932.csv" || { echo "FAIL: --encoding cp932 is not Shift_JIS" >&2; failures=$((failures + 1)); }
expect 0 "to-csv to standard output" "$tool" to-csv --encoding cp932 "$good"
cmp -s "$work/out" "$work/cp932.csv" || { echo "FAIL: standard output differs from the file" >&2; failures=$((failures + 1)); }
"$tool" to-csv "$good" >/dev/full 2>"$work/err"
[ $? -eq 1 ] || { echo "FAIL: to-csv to a full standard output did not fail" >&2; failures=$((failures + 1)); }
contains "$work/err" "standard output: cannot be written" "to-csv to a full standard output"
expect 2 "an unknown encoding" "$tool" to-csv "$good" --encoding sjis
expect 2 "an encoding without a name" "$tool" to-csv "$good" --encoding
# A file in neither encoding, or binary: one message naming the first line
# that is neither, and nothing written.
printf 'stop_name,ticket_number\n\x8e\xba,1\n\xff,2\n\xff,3\n' >"$work/neither.csv"
iconv -f utf-8 -t utf-16 "$work/utf-8.csv" >"$work/utf-16.csv" # with a byte-order mark
for input in neither.csv:3 good.csv.hy3:1 utf-16.csv:1; do
    file="${input%:*}"
    [ "$file" = good.csv.hy3 ] && cp "$good" "$work/$file"
    expect 1 "from-csv of $file" "$tool" from-csv "$work/$file" "$work/x.hy3"
    absent "$work/x.hy3" "from-csv of $file"
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: from-csv of $file: not one message" >&2; sed 's/^/  /' "$work/err" >&2; failures=$((failures + 1)); }
    contains "$work/err" "$file:${input#*:}: " "from-csv of $file names the line"
done
# What info tells of a fare file, from-csv tells of the CSV, in either
# language, and it refuses a file no route set can use.
printf 'stop_name,ticket_number,data1,data2\n甲,1,0,0\n乙,41,160\n丙,0,13000,0\n' >"$work/told.csv"
expect 0 "from-csv of a CSV with fares the panel cannot show" "$tool" from-csv "$work/told.csv" "$work/told.hy3"
contains "$work/out" "told.csv:3:4: the row has 3 fields, the header 4" "from-csv tells of a short row"
contains "$work/out" "told.csv:3:1: ticket 41 is beyond the panel's 40 cells" "from-csv tells of ticket 41"
contains "$work/out" "told.csv:4:3: 13000 yen has more digits than the panel's four" "from-csv tells of a fare of 13000"
expect 0 "info of that fare file" "$tool" info "$work/told.hy3"
contains "$work/out" "row 3 (丙), ticket 1: 13000 yen has more digits than the panel's four" "info tells of a fare of 13000"
LANG=ja_JP.UTF-8 expect 0 "from-csv in Japanese" "$tool" from-csv "$work/told.csv" "$work/told.hy3" --force
contains "$work/out" "told.csv:4:3: 13000 円は表示器の 4 桁に収まりません" "from-csv tells in Japanese"
printf 'stop_name,ticket_number\n甲,1\n' >"$work/one.csv"
expect 1 "from-csv of a route of one stop" "$tool" from-csv "$work/one.csv" "$work/one.hy3"
absent "$work/one.hy3" "from-csv of a route of one stop"
LANG=ja_JP.UTF-8 expect 1 "from-csv of a route of one stop, in Japanese" "$tool" from-csv "$work/one.csv" "$work/one.hy3"
contains "$work/err" "系統設定できません" "the refusal in Japanese"
printf 'stop_name,ticket_number,data1\nA,x,1\n' >"$work/bad.csv"
expect 1 "from-csv of a bad CSV" "$tool" from-csv "$work/bad.csv" "$work/bad.hy3"
absent "$work/bad.hy3" "from-csv of a bad CSV"
contains "$work/err" "bad.csv:2:2:" "from-csv names line and column"

# Outputs that are no ordinary file are never replaced: the node stays, exit 1.
mkfifo "$work/fifo.csv"
ln -s "$work/fifo.csv" "$work/fifolink.csv"
ln -s "$work/nowhere.csv" "$work/dangling.csv"
nodes="fifo.csv fifolink.csv dangling.csv"
if mknod "$work/null.csv" c 1 3 2>/dev/null; then
    ln -s "$work/null.csv" "$work/nulllink.hy3"
    nodes="$nodes null.csv nulllink.hy3"
else
    echo "device nodes skipped: mknod needs root"
fi
for node in $nodes; do
    before="$(stat -c %F "$work/$node")"
    case "$node" in
    *.hy3) expect 1 "from-csv onto $node" "$tool" from-csv "$work/good.csv" "$work/$node" --force ;;
    *) expect 1 "to-csv onto $node" "$tool" to-csv "$good" "$work/$node" --force ;;
    esac
    contains "$work/err" "$work/$node: cannot be written:" "the refusal names $node"
    [ "$(stat -c %F "$work/$node")" = "$before" ] || { echo "FAIL: $node was replaced" >&2; failures=$((failures + 1)); }
done
contains "$work/err" "not an ordinary file" "the cause of the refusal"

# Nothing replaced without a word: a file that is there (under its name in
# any case) is named and kept, exit 1; --force replaces it under its own name.
printf 'hand-edited' >"$work/kept.csv"
printf 'hand-edited' >"$work/KEPT.hy3"
expect 1 "to-csv onto a file that is there" "$tool" to-csv "$good" "$work/kept.csv"
contains "$work/err" "only --force replaces them:" "to-csv says why nothing is written"
contains "$work/err" "$work/kept.csv" "to-csv names the file that is there"
expect 1 "from-csv onto a file that is there in other case" "$tool" from-csv "$work/good.csv" "$work/kept.hy3"
contains "$work/err" "$work/KEPT.hy3" "from-csv names the file that is there"
absent "$work/kept.hy3" "from-csv onto KEPT.hy3"
[ "$(cat "$work/kept.csv")$(cat "$work/KEPT.hy3")" = "hand-editedhand-edited" ] ||
    { echo "FAIL: a file that was there was replaced" >&2; failures=$((failures + 1)); }
expect 0 "from-csv --force" "$tool" from-csv "$work/good.csv" "$work/kept.hy3" --force
cmp -s "$good" "$work/KEPT.hy3" && [ ! -e "$work/kept.hy3" ] ||
    { echo "FAIL: --force did not replace KEPT.hy3 under its own name" >&2; failures=$((failures + 1)); }
expect 0 "to-csv --force" "$tool" to-csv "$good" "$work/kept.csv" --force
cmp -s "$work/good.csv" "$work/kept.csv" || { echo "FAIL: to-csv --force did not replace" >&2; failures=$((failures + 1)); }

# Feeds.
expect 0 "routes of the real feed" "$tool" routes "$feed"
[ "$(wc -l <"$work/out")" -eq 75 ] || { echo "FAIL: routes: not a header and 74 routes" >&2; failures=$((failures + 1)); }
expect 1 "routes of a missing folder" "$tool" routes "$work/nowhere"
printf 'PK\003\004rest' >"$work/feed.zip"
expect 1 "routes of a ZIP archive" "$tool" routes "$work/feed.zip"
contains "$work/err" "unpack it into a folder" "a ZIP archive is named as such"
expect 0 "import of one route" "$tool" import-gtfs "$feed" --route 102400 --number 24 "$work/one"
[ -s "$work/one/24.hy3" ] && [ -s "$work/one/24tp.csv" ] || { echo "FAIL: import wrote no 24.hy3 and 24tp.csv" >&2; failures=$((failures + 1)); }
contains "$work/out" "45 fares have no fare rule" "a partial import says how many fares are missing"
# Each file where FD40 reads it: the fare folder, the broadcast folder, or
# one folder for the other.
expect 0 "import into the two folders" "$tool" import-gtfs "$feed" --route 102400 \
    --fare-folder "$work/data/fare" --broadcast-folder "$work/data/broadcast"
[ "$(cd "$work/data" && find . -type f | sort | tr '\n' ' ')" = "./broadcast/7tp.csv ./broadcast/yomi.csv ./fare/7.hy3 " ] ||
    { echo "FAIL: the two folders hold: $(cd "$work/data" && find . -type f)" >&2; failures=$((failures + 1)); }
expect 0 "import with a broadcast folder of its own" "$tool" import-gtfs "$feed" --route 102400 \
    --broadcast-folder "$work/mixed/broadcast" "$work/mixed"
[ -s "$work/mixed/7.hy3" ] && [ -s "$work/mixed/broadcast/7tp.csv" ] ||
    { echo "FAIL: --broadcast-folder with OUT_DIR: $(cd "$work/mixed" && find . -type f)" >&2; failures=$((failures + 1)); }
expect 2 "OUT_DIR besides both folders" "$tool" import-gtfs "$feed" --route 102400 \
    --fare-folder "$work/x" --broadcast-folder "$work/x" "$work/x"
expect 2 "a broadcast folder without a fare folder" "$tool" import-gtfs "$feed" --route 102400 \
    --broadcast-folder "$work/x"
absent "$work/x" "a wrong command line"
expect 0 "import of every route" "$tool" import-gtfs "$feed" --all "$work/all"
[ "$(ls "$work/all"/*.hy3 | wc -l)" -eq 74 ] || { echo "FAIL: --all did not write 74 fare files" >&2; failures=$((failures + 1)); }
# A script edited by hand, named as on Windows, is not lost to a re-import;
# every file there is named and none is written.
printf 'hand-edited,0,0\r\n' >"$work/all/7Tp.csv"
rm "$work/all/7tp.csv"
sums="$(cd "$work/all" && md5sum -- * | md5sum)"
expect 1 "a second import of every route" "$tool" import-gtfs "$feed" --all "$work/all"
contains "$work/err" "$work/all/7Tp.csv" "the hand-edited script is named"
contains "$work/err" "$work/all/74.hy3" "the last fare file is named"
[ "$(cd "$work/all" && md5sum -- * | md5sum)" = "$sums" ] || { echo "FAIL: a refused import changed the folder" >&2; failures=$((failures + 1)); }
expect 0 "a second import of every route with --force" "$tool" import-gtfs "$feed" --all --force "$work/all"
[ ! -e "$work/all/7tp.csv" ] && grep -q '次は' <(iconv -f cp932 -t utf-8 "$work/all/7Tp.csv") ||
    { echo "FAIL: --force did not replace 7Tp.csv under its own name" >&2; failures=$((failures + 1)); }

# An import onto a full disk changes nothing: the old pair stays byte for
# byte, and every file not written is named.
mkdir "$work/full"
if mount -t tmpfs -o size=64k tmpfs "$work/full" 2>/dev/null; then
    trap 'umount -l "$work/full"; rm -rf "$work"' EXIT
    printf 'old fare' >"$work/full/24.hy3"
    printf 'old script' >"$work/full/24tp.csv"
    yes filler >"$work/full/filler" 2>/dev/null
    expect 1 "import onto a full disk" "$tool" import-gtfs "$feed" --route 102400 --number 24 --force "$work/full"
    [ "$(cat "$work/full/24.hy3")" = "old fare" ] && [ "$(cat "$work/full/24tp.csv")" = "old script" ] \
        || { echo "FAIL: a failed import changed the old files" >&2; failures=$((failures + 1)); }
    contains "$work/err" "not written: $work/full/24.hy3, $work/full/24tp.csv" "both files named as not written"
    expect 1 "--all onto a full disk" "$tool" import-gtfs "$feed" --all --force "$work/full"
    [ "$(ls -A "$work/full" | tr '\n' ' ')" = "24.hy3 24tp.csv filler " ] \
        || { echo "FAIL: --all onto a full disk left: $(ls -A "$work/full")" >&2; failures=$((failures + 1)); }
else
    echo "full-disk import skipped: mounting a tmpfs needs root"
fi

# A feed without a single fare: nothing is written.
mkdir -p "$work/feed"
printf 'route_id,route_long_name\nR1,本線\n' >"$work/feed/routes.txt"
printf 'route_id,service_id,trip_id\nR1,S,T1\n' >"$work/feed/trips.txt"
printf 'trip_id,stop_id,stop_sequence\nT1,A,1\nT1,B,2\n' >"$work/feed/stop_times.txt"
printf 'stop_id,stop_name,zone_id\nA,甲,http://a\nB,乙,http://b\n' >"$work/feed/stops.txt"
printf 'fare_id,price\nF,200\n' >"$work/feed/fare_attributes.txt"
printf 'fare_id,route_id\nF,R1,z1,z2\n' >"$work/feed/fare_rules.txt"
expect 1 "import of a malformed feed" "$tool" import-gtfs "$work/feed" --route R1 --number 1 "$work/none"
absent "$work/none/1.hy3" "import of a malformed feed"
contains "$work/err" "fare_rules.txt:2: the row has 4 fields, the header 2" "the malformed row is named"
printf 'fare_id,route_id,origin_id,destination_id\nF,R1,z1,z2\n' >"$work/feed/fare_rules.txt"
expect 1 "import of a feed that gives no fare" "$tool" import-gtfs "$work/feed" --route R1 --number 1 "$work/none"
absent "$work/none/1.hy3" "import of a feed that gives no fare"
contains "$work/err" "stops.txt:2: zone_id \"http://a\" of stop A matches no fare rule" "the unmatched zone is named"
expect 1 "--all of a feed that gives no fare" "$tool" import-gtfs "$work/feed" --all "$work/none"
absent "$work/none/1.hy3" "--all of a feed that gives no fare"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all faretool exit statuses as expected"
