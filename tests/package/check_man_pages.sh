#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages of this build: each renders without a single warning, has
# a name line the man database reads, the sections a user looks for, and
# every option and command its program's --help gives; Japanese text has no
# space between two Japanese characters (a line break in the source would
# put one there). $1: the build folder; then PROGRAM=EXECUTABLE pairs.
set -euo pipefail
build="$1"
shift
fail=0
declare -A sections=(
    [en]="NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT EXAMPLES SEE.ALSO"
    [ja]="名前 書式 説明 オプション ファイル 環境変数 例 関連項目"
)
for pair in "$@"; do
    program="${pair%%=*}"
    executable="${pair#*=}"
    # Options (-x, --xyz) and commands (the first word after the program's name).
    words=$(QT_QPA_PLATFORM=offscreen "$executable" --help 2>&1 |
        grep -oE -- "(^|[ [(|])--?[a-z][a-z-]*|^  $program [a-z][a-z-]*" |
        sed -E "s/^ *$program //; s/^[ [(|]//" | sort -u)
    for lang in en ja; do
        if [ "$lang" = en ]; then page="$build/man/man1/$program.1"; else page="$build/man/ja/man1/$program.1"; fi
        if [ ! -f "$page" ]; then echo "FAIL: no $page"; fail=1; continue; fi
        if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || [ -n "$out" ]; then
            echo "FAIL: $page: $out"; fail=1
        fi
        lexgrog "$page" >/dev/null || { echo "FAIL: lexgrog cannot read the name line of $page"; fail=1; }
        text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
        for section in ${sections[$lang]}; do
            grep -qE "^${section}\$" <<<"$text" || { echo "FAIL: $page has no section ${section/./ }"; fail=1; }
        done
        for word in $words; do
            grep -qF -- "$word" <<<"$text" || { echo "FAIL: $page does not mention $word of --help"; fail=1; }
        done
        if [ "$lang" = ja ]; then
            stray=$(grep -nP '[\p{Han}\p{Hiragana}\p{Katakana}、。」）] [\p{Han}\p{Hiragana}\p{Katakana}「（]' <<<"$text" || true)
            [ -z "$stray" ] || { echo "FAIL: $page: a space between Japanese characters:"; echo "$stray"; fail=1; }
        fi
    done
done
[ "$fail" -eq 0 ] && echo "manual pages checked"
exit "$fail"
