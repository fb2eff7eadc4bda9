# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests. write_fare_file FILE writes a fare file of
# five stops "Stop1".."Stop5", stop n issuing ticket n, where Data(k) of stop
# n is fare n k = 100 n + 10 k (the fares the screenshots are checked against).
le16() {
    local v=$(( ($1 + 65536) % 65536 ))
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $((v >> 8)))"
}
fare() { echo $(( $1 * 100 + $2 * 10 )); }
write_fare_file() {
    local n k name
    {
        le16 5
        for n in 1 2 3 4 5; do
            name="Stop$n"
            le16 ${#name}
            printf '%s' "$name"
            le16 "$n"
            for k in $(seq 1 150); do
                if [ "$k" -le 40 ]; then le16 "$(fare "$n" "$k")"; else le16 0; fi
            done
        done
    } > "$1"
}

# fare_session SIZE starts a session ($work, see xvfb.sh) with the fare file
# of route 1011 in it, an X server of SIZE and a copy of $fd40 as
# $work/FD40. The caller's fail reports a server that does not start.
fare_session() {
    new_session
    write_fare_file "$work/1011.hy3"
    start_xvfb "$work" "$1" || fail "Xvfb did not start"
    cp "$fd40" "$work/FD40"
}
