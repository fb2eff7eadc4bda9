#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# faretool on feeds that are too big or wrong in one place: each is listed or
# refused with a message that names the route, field or line, exit 1, and
# nothing written. Arguments: faretool executable, source folder.
set -uo pipefail
tool="$1"
src="$2"
source "$(dirname "$0")/faretool_checks.sh"
feeds="$src/tests/data/realdata/gtfs-donanbus"

# A route of one trip of 20,000 calls beside ten ordinary ones: listed, and
# named as the one --all cannot import.
python3 "$src/bench/make_gtfs_feed.py" 10 "$work/long" --long-trip 20000
expect 0 "routes of a feed with a 20,000-call trip" "$tool" routes "$work/long"
contains "$work/out" $'LONG\t' "the long route is listed"
contains "$work/err" "route LONG cannot be imported: trip TLONG has 20000 stops; a fare file holds at most 301" "routes names the long route"
expect 0 "--all of a feed with a 20,000-call trip" "$tool" import-gtfs "$work/long" --all "$work/long-out"
contains "$work/err" "route LONG not imported: trip TLONG has 20000 stops" "--all names the long route"
contains "$work/out" "imported 10 of 11 routes" "--all imports the others"

# A mistyped route id.
expect 1 "import of a route id that does not exist" "$tool" import-gtfs "$feeds" --route 10111 "$work/typo"
contains "$work/err" "no such route 10111" "an unknown route id is said to be unknown"
contains "$work/err" "the nearest ids: 101110" "the nearest route ids are listed"
absent "$work/typo" "import of a route id that does not exist"

# A route name that makes the broadcast script larger than FD40 reads.
mkdir -p "$work/huge"
cp "$feeds"/*.txt "$work/huge/"
python3 - "$work/huge/routes.txt" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding="utf-8-sig")))
name = rows[0].index("route_long_name")
for r in rows[1:]:
    if r[0] == "102400":
        r[name] = "長" * 2_200_000
csv.writer(open(sys.argv[1], "w", encoding="utf-8", newline=""), lineterminator="\n").writerows(rows)
PY
expect 1 "import of a route whose script would be too large" "$tool" import-gtfs "$work/huge" --route 102400 "$work/huge-out"
contains "$work/err" "route_long_name of route 102400 has 2200000 characters" "the field that makes the script too large is named"
absent "$work/huge-out/102400.hy3" "import of a route whose script would be too large"

# The feed as DOS-era tools leave it: every file ends with the end-of-file
# mark, and one has page breaks between its records. It imports as it is.
mkdir -p "$work/dos"
for file in "$feeds"/*.txt; do
    { cat "$file"; printf '\x1a'; } > "$work/dos/$(basename "$file")"
done
sed -i -e '10i\\f' -e '20s/^/\f/' "$work/dos/stops.txt"
expect 0 "import of the feed as it is" "$tool" import-gtfs "$feeds" --route 101110 "$work/plain-out"
cp "$work/out" "$work/plain-said"
expect 0 "import of the feed with end-of-file marks and page breaks" "$tool" import-gtfs "$work/dos" --route 101110 "$work/dos-out"
sed -e "s|$work/dos-out|$work/plain-out|g" -e "s|$work/dos|$feeds|g" "$work/out" | diff "$work/plain-said" - >&2 \
    || { echo "FAIL: the marked feed's import says otherwise (above)" >&2; failures=$((failures + 1)); }
diff -r "$work/plain-out" "$work/dos-out" >&2 \
    || { echo "FAIL: the marked feed imports otherwise than the plain one" >&2; failures=$((failures + 1)); }
[ -n "$(ls "$work/dos-out"/*.hy3)" ] || { echo "FAIL: the marked feed's import wrote no fare file" >&2; failures=$((failures + 1)); }

# The feed with its stop times in another order than their stop_sequence (the
# rows shuffled): the same import, and not one warning about stop_sequence;
# --all lists every route too. A repeat within a trip is still named.
mkdir -p "$work/shuffled"
cp "$feeds"/*.txt "$work/shuffled/"
{ head -n 1 "$feeds/stop_times.txt"; tail -n +2 "$feeds/stop_times.txt" |
    shuf --random-source=<(yes 2>/dev/null); } > "$work/shuffled/stop_times.txt"
cmp -s "$feeds/stop_times.txt" "$work/shuffled/stop_times.txt" && { echo "FAIL: the rows were not shuffled" >&2; failures=$((failures + 1)); }
expect 0 "import of the shuffled feed" "$tool" import-gtfs "$work/shuffled" --route 101110 "$work/shuffled-out"
grep -F "stop_sequence" "$work/err" >&2 && { echo "FAIL: warnings about stop_sequence (above)" >&2; failures=$((failures + 1)); }
diff -r "$work/plain-out" "$work/shuffled-out" >&2 \
    || { echo "FAIL: the shuffled feed imports otherwise than the plain one" >&2; failures=$((failures + 1)); }
expect 0 "--all of the shuffled feed" "$tool" import-gtfs "$work/shuffled" --all "$work/shuffled-all"
grep -cF "stop_sequence" "$work/err" >&2 && { echo "FAIL: --all warns about stop_sequence" >&2; failures=$((failures + 1)); }
sed -n 2p "$work/shuffled/stop_times.txt" >> "$work/shuffled/stop_times.txt"
expect 0 "import of the shuffled feed with a row repeated" "$tool" routes "$work/shuffled"
contains "$work/err" "stop_times.txt:$(wc -l < "$work/shuffled/stop_times.txt"): stop_sequence" "the repeated row is named"

# The feed's readings go into the yomi.csv beside the scripts, after the
# user's own lines, which stay as they are; a second import changes nothing,
# and a yomi.csv that is no text file is left alone.
mkdir -p "$work/yomi-out"
printf '%s\r\n' '# 自分の読み' '室蘭観光協会前,むろらんかんこうきょうかいまえ' | iconv -f utf-8 -t cp932 > "$work/yomi-out/yomi.csv"
expect 0 "import into a folder with a yomi.csv" "$tool" import-gtfs "$feeds" --route 101110 "$work/yomi-out"
contains "$work/out" "yomi-out/yomi.csv: the feed's readings, 51 new, 0 updated, 0 removed; 1 left to your own" "the import says what it wrote to yomi.csv"
iconv -f cp932 -t utf-8 "$work/yomi-out/yomi.csv" > "$work/yomi-utf8"
[ "$(head -2 "$work/yomi-utf8")" = "$(printf '%s\r\n%s\r' '# 自分の読み' '室蘭観光協会前,むろらんかんこうきょうかいまえ')" ] \
    || { echo "FAIL: the user's lines of yomi.csv changed: $(head -3 "$work/yomi-utf8")" >&2; failures=$((failures + 1)); }
contains "$work/yomi-utf8" $'室蘭フェリーターミナル,ムロランフェリーターミナル # gtfs\r' "the feed's readings are in yomi.csv, marked"
cp "$work/yomi-out/yomi.csv" "$work/yomi-first"
expect 0 "a second import into the same folder" "$tool" import-gtfs "$feeds" --route 101110 --force "$work/yomi-out"
cmp -s "$work/yomi-first" "$work/yomi-out/yomi.csv" || { echo "FAIL: a second import changed yomi.csv" >&2; failures=$((failures + 1)); }
cp "$src/examples/fare/1011.hy3" "$work/yomi-out/yomi.csv"
expect 0 "import into a folder whose yomi.csv is no text" "$tool" import-gtfs "$feeds" --route 101110 --force "$work/yomi-out"
contains "$work/out" "not updated with the feed's readings: not a text file" "a yomi.csv that is no text is named"
cmp -s "$src/examples/fare/1011.hy3" "$work/yomi-out/yomi.csv" || { echo "FAIL: a yomi.csv that is no text was overwritten" >&2; failures=$((failures + 1)); }

# A feed that cannot be read says what happened.
expect 1 "routes of a folder without a feed" "$tool" routes "$work/huge-out"
contains "$work/err" "no routes listed" "a failing routes says that nothing was listed"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "faretool handles the feeds as expected"
