#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The reading scores on every table: the development names, the held-out
# names (measured, never tuned on), the lines of times and people, and the
# words of numbers and okurigana.
#   bench/reading_scores.sh [BUILD_DIR] [reading_scores options]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"
[ $# -gt 0 ] && shift
for set in dev heldout; do
    # A set without tables is left out.
    ls bench/readings/$set/*.csv > /dev/null 2>&1 || continue
    "$build/bench/reading_scores" "$@" bench/readings/$set/*.csv
done
"$build/bench/reading_scores" "$@" bench/readings/lines-*.csv bench/readings/words-*.csv
