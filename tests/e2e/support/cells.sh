# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests. read_cells SCREENSHOT prints "n shown" for
# the 40 fare cells, one a line, shown as the digits the panel lights.
# The panel is at the screen's top-left corner. Cell n sits on the grid
# below; each of its four digit places is 13 x 20 px. Every place shows an
# unlit 8 (grey 150) with the lit segments (248,210,114) over it; the lit
# segments are sampled at the stroke centres of that 8. Only those pixels
# are looked at, so that a test can poll for a 3 s lamp test on a loaded
# machine.
read_cells() {
    convert "$1" -crop 646x246+0+0 +repage -depth 8 rgb:- | python3 -c '
import sys

W, H = 646, 246
px = sys.stdin.buffer.read()
if len(px) != W * H * 3:
    sys.exit("read_cells: the screenshot is smaller than %dx%d px" % (W, H))
CX = (58, 114, 171, 227, 284, 340, 396, 453, 510, 567)
CY = (87, 126, 164, 203)
# Segment masks a..g (bits 0..6) of the digits.
DIGITS = {63: "0", 6: "1", 91: "2", 79: "3", 102: "4", 109: "5", 125: "6", 7: "7", 127: "8",
          111: "9", 64: "-", 39: "7", 124: "6", 103: "9"}

def rgb(x, y):
    if not (0 <= x < W and 0 <= y < H):
        return None
    i = (y * W + x) * 3
    return px[i], px[i + 1], px[i + 2]

def lit(x, y):
    c = rgb(x, y)
    return c is not None and c[0] > 200 and c[1] > 160 and c[2] < 170

def seen(x, y):  # lit, or the grey of an unlit segment
    c = rgb(x, y)
    return c is not None and (lit(x, y) or all(138 <= v <= 165 for v in c))

def on(x, y):
    return sum(lit(x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1)) >= 2

for n in range(1, 41):
    x0, y0 = CX[(n - 1) % 10], CY[(n - 1) // 10]
    text = ""
    for p in range(4):
        points = [(x, y) for x in range(x0 + 13 * p, x0 + 13 * (p + 1)) for y in range(y0, y0 + 20) if seen(x, y)]
        if not points:
            text += "?"
            continue
        left, right = min(x for x, _ in points), max(x for x, _ in points)
        top, bottom = min(y for _, y in points), max(y for _, y in points)
        mx, my = (left + right) // 2, (top + bottom) // 2
        uy, ly = (top + my) // 2, (my + bottom) // 2
        m = sum(bit for bit, (x, y) in ((1, (mx, top + 1)), (2, (right - 1, uy)), (4, (right - 1, ly)),
                                        (8, (mx, bottom - 1)), (16, (left + 1, ly)), (32, (left + 1, uy)),
                                        (64, (mx, my))) if on(x, y))
        text += " " if m == 0 else DIGITS.get(m, "?")
    print(n, text.lstrip(" "))
'
}

# wait_cells SECONDS CHECK: screenshots ($work/shot.png, its cells in
# $work/cells.txt) until CHECK CELLS-FILE succeeds, for at most SECONDS;
# fails when it never does.
wait_cells() {
    local end=$((SECONDS + $1))
    while :; do
        import -window root "$work/shot.png"
        read_cells "$work/shot.png" > "$work/cells.txt"
        "$2" "$work/cells.txt" && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}
# all_lit CELLS-FILE: every cell shows 8888, as in the lamp test.
all_lit() {
    [ "$(grep -c ' 8888$' "$1")" -eq 40 ]
}
