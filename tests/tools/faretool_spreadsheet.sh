#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# faretool's CSV through a real spreadsheet program: LibreOffice Calc opens
# what to-csv writes (told only the separator, finding the encoding itself),
# saves it as .xlsx, exports that as CSV in Shift_JIS (code page 932) and in
# UTF-8, and from-csv turns both back into the very bytes of the fare file.
# $1: the faretool executable, $2: the source folder.
set -euo pipefail
faretool="$(readlink -f "$1")"
examples="$(readlink -f "$2")/examples/fare"
if ! command -v soffice > /dev/null; then
    echo "faretool_spreadsheet: skipped: LibreOffice Calc (soffice) is not installed; scripts/install-deps.sh --test installs it"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "faretool_spreadsheet: $*" >&2
    exit 1
}
calc() { # its own profile, so that no user's settings or running copy interfere
    timeout 200 soffice -env:UserInstallation="file://$work/profile" --headless --norestore "$@" \
        > "$work/calc.log" 2>&1 || fail "soffice $*: exit $?: $(cat "$work/calc.log")"
}

mkdir -p "$work/csv"
for fare in "$examples"/*.hy3; do
    "$faretool" to-csv "$fare" "$work/csv/$(basename "$fare" .hy3).csv" || fail "to-csv $fare: exit $?"
done
# Filter options: comma, double quote, the character set left to Calc (0),
# from line 1, the stop names as text (a name such as 1-2 would become a date).
calc --infilter="Text - txt - csv (StarCalc):44,34,0,1,1/2" --convert-to xlsx --outdir "$work/xlsx" "$work"/csv/*.csv
# Character sets of the export: 60 is code page 932, 76 UTF-8.
calc --convert-to "csv:Text - txt - csv (StarCalc):44,34,60" --outdir "$work/cp932" "$work"/xlsx/*.xlsx
calc --convert-to "csv:Text - txt - csv (StarCalc):44,34,76" --outdir "$work/utf-8" "$work"/xlsx/*.xlsx

checked=0
for fare in "$examples"/*.hy3; do
    stem="$(basename "$fare" .hy3)"
    for encoding in cp932 utf-8; do
        csv="$work/$encoding/$stem.csv"
        [ -s "$csv" ] || fail "Calc wrote no $encoding/$stem.csv: $(cat "$work/calc.log")"
        "$faretool" from-csv "$csv" "$work/$stem-$encoding.hy3" 2> "$work/err" \
            || fail "from-csv of Calc's $encoding export of $stem: exit $?: $(cat "$work/err")"
        cmp -s "$fare" "$work/$stem-$encoding.hy3" || fail "$stem through Calc's $encoding export is not the same fare file"
        checked=$((checked + 1))
    done
done
# The code page 932 export is that, not UTF-8 under another name.
iconv -f cp932 -t utf-8 "$work/cp932/$stem.csv" | cmp -s - "$work/utf-8/$stem.csv" \
    || fail "Calc's code page 932 export is not the UTF-8 one in Shift_JIS"
echo "faretool_spreadsheet: $checked exports of $(ls "$examples"/*.hy3 | wc -l) fare files back byte-identical"
