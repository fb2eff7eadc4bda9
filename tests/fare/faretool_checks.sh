# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the faretool test scripts: a work folder removed at exit, the
# messages in English, and checks that count their failures.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LANG=C LC_ALL= LC_MESSAGES=
failures=0

# expect STATUS DESCRIPTION COMMAND...: runs the command, checks its status.
expect() {
    local want="$1" what="$2"
    shift 2
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want" >&2
        sed 's/^/  /' "$work/err" >&2
        failures=$((failures + 1))
    fi
}
# contains FILE TEXT DESCRIPTION (a long file is shown in part)
contains() {
    grep -qF -- "$2" "$1" || { echo "FAIL: $3: no \"$2\" in" >&2; head -c 4000 "$1" | sed 's/^/  /' >&2; failures=$((failures + 1)); }
}
absent() {
    [ ! -e "$1" ] || { echo "FAIL: $2: $1 was written" >&2; failures=$((failures + 1)); }
}
