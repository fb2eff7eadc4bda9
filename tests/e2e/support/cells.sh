# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests. read_cells SCREENSHOT prints "n shown" for
# the 40 fare cells, one a line, shown as the digits the panel lights.
# The panel is at the screen's top-left corner. Cell n sits on the grid
# below; each of its four digit places is 13 x 20 px. Every place shows an
# unlit 8 (grey 150) with the lit segments (248,210,114) over it; the lit
# segments are sampled at the stroke centres of that 8.
read_cells() {
    convert "$1" -crop 646x246+0+0 +repage -depth 8 txt:- | awk '
    BEGIN {
        split("58 114 171 227 284 340 396 453 510 567", cx, " ")
        split("87 126 164 203", cy, " ")
        # Segment masks a..g (bits 0..6) of the digits.
        d[63] = "0"; d[6] = "1"; d[91] = "2"; d[79] = "3"; d[102] = "4"
        d[109] = "5"; d[125] = "6"; d[7] = "7"; d[127] = "8"; d[111] = "9"; d[64] = "-"
        d[39] = "7"; d[124] = "6"; d[103] = "9"
    }
    /^#/ { next }
    {
        split($1, xy, /[,:]/); x = xy[1] + 0; y = xy[2] + 0
        gsub(/[()]/, "", $2); split($2, c, ","); r = c[1]; g = c[2]; b = c[3]
        lit = (r > 200 && g > 160 && b < 170)
        unlit = (r >= 138 && r <= 165 && g >= 138 && g <= 165 && b >= 138 && b <= 165)
        L[x, y] = lit
        S[x, y] = lit || unlit
    }
    function on(px, py,   i, j, n) {
        n = 0
        for (i = -1; i <= 1; i++) for (j = -1; j <= 1; j++) n += L[px + i, py + j]
        return n >= 2
    }
    END {
        for (n = 1; n <= 40; n++) {
            x0 = cx[(n - 1) % 10 + 1]; y0 = cy[int((n - 1) / 10) + 1]
            text = ""
            for (p = 0; p < 4; p++) {
                left = 1e9; right = -1; top = 1e9; bottom = -1
                for (x = x0 + 13 * p; x < x0 + 13 * (p + 1); x++)
                    for (y = y0; y < y0 + 20; y++)
                        if (S[x, y]) {
                            if (x < left) left = x; if (x > right) right = x
                            if (y < top) top = y; if (y > bottom) bottom = y
                        }
                if (right < 0) { text = text "?"; continue }
                mx = int((left + right) / 2); my = int((top + bottom) / 2)
                uy = int((top + my) / 2); ly = int((my + bottom) / 2)
                m = 0
                if (on(mx, top + 1)) m += 1
                if (on(right - 1, uy)) m += 2
                if (on(right - 1, ly)) m += 4
                if (on(mx, bottom - 1)) m += 8
                if (on(left + 1, ly)) m += 16
                if (on(left + 1, uy)) m += 32
                if (on(mx, my)) m += 64
                text = text (m == 0 ? " " : (m in d ? d[m] : "?"))
            }
            sub(/^ +/, "", text)
            print n, text
        }
    }'
}
