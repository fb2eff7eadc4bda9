# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A bus ride along a trip of a GTFS feed, as a receiver would record it.

The bus waits three minutes at the first stop, drives the lines between the
trip's stops at 14 m/s, halts 8 s at every fourth stop and passes the others, with the noise of a real receiver
(6 m a side, one fix in 25 off by 60 m) and no fixes for 40 s in the middle.
Writes the ride as NMEA 0183 (RMC and GGA), as GPX 1.1 and as a timeline of
the true ride (JSON) for a GTFS-Realtime server.

    ride.py FEED TRIP_ID OUT_PREFIX [FIX_EVERY_S]
"""
import csv
import datetime
import json
import math
import random
import sys

feed, trip, prefix = sys.argv[1:4]
every = float(sys.argv[4]) if len(sys.argv) > 4 else 2.0
rng = random.Random(41)

with open(f"{feed}/stops.txt", encoding="utf-8-sig") as f:
    stops = {r["stop_id"]: (float(r["stop_lat"]), float(r["stop_lon"])) for r in csv.DictReader(f) if r["stop_lat"]}
with open(f"{feed}/stop_times.txt", encoding="utf-8-sig") as f:
    calls = sorted((int(r["stop_sequence"]), r["stop_id"]) for r in csv.DictReader(f) if r["trip_id"] == trip)
lat0 = sum(stops[s][0] for _, s in calls) / len(calls)
m_lat = 6371008.8 * math.pi / 180
m_lon = m_lat * math.cos(math.radians(lat0))
points = [(stops[s][1] * m_lon, stops[s][0] * m_lat) for _, s in calls]
along = [0.0]
for a, b in zip(points, points[1:]):
    along.append(along[-1] + math.dist(a, b))


def at(s):
    k = max(i for i in range(len(along) - 1) if along[i] <= s) if s < along[-1] else len(along) - 2
    t = (s - along[k]) / (along[k + 1] - along[k]) if along[k + 1] > along[k] else 0
    x = points[k][0] + t * (points[k + 1][0] - points[k][0])
    y = points[k][1] + t * (points[k + 1][1] - points[k][1])
    return x, y


# The true ride, a second at a time: (seconds, metres along, index of the
# stop halted at or heading for, halted).
speed, timeline, s, t, nxt = 14.0, [], 0.0, 0, 0
while True:
    halts = nxt == 0 or nxt == len(calls) - 1 or nxt % 4 == 0
    if s >= along[nxt] - 1e-6:
        if halts:
            # Three minutes at the first stop before it leaves (gpsd takes
            # the first sentences to know its device, and more on a loaded
            # machine), 20 s at the last.
            for _ in range(180 if nxt == 0 else 8 if nxt < len(calls) - 1 else 20):
                timeline.append((t, s, nxt, True))
                t += 1
        if nxt == len(calls) - 1:
            break
        nxt += 1
        continue
    timeline.append((t, s, nxt, False))
    s = min(s + speed, along[nxt]) if (nxt % 4 == 0 or nxt == len(calls) - 1) else s + speed
    s = min(s, along[-1])
    t += 1

start = datetime.datetime.now(datetime.timezone.utc).replace(hour=6, minute=15, second=0, microsecond=0)
gap_from = timeline[len(timeline) // 2][0]
fixes = []
for t, s, stop, halted in timeline:
    if t % every or gap_from <= t < gap_from + 40:
        continue
    x, y = at(s)
    x, y = x + rng.gauss(0, 6), y + rng.gauss(0, 6)
    if rng.random() < 0.04:
        angle = rng.uniform(0, 2 * math.pi)
        x, y = x + 60 * math.cos(angle), y + 60 * math.sin(angle)
    fixes.append((start + datetime.timedelta(seconds=t), y / m_lat, x / m_lon))


def nmea(body):
    sum_ = 0
    for c in body:
        sum_ ^= ord(c)
    return f"${body}*{sum_:02X}\r\n"


def ddmm(value, width):
    d = int(abs(value))
    return f"{d:0{width}d}{(abs(value) - d) * 60:07.4f}"


with open(prefix + ".nmea", "w") as out:
    for when, lat, lon in fixes:
        hms = when.strftime("%H%M%S.00")
        ns, ew = ("N" if lat >= 0 else "S"), ("E" if lon >= 0 else "W")
        out.write(nmea(f"GPGGA,{hms},{ddmm(lat, 2)},{ns},{ddmm(lon, 3)},{ew},1,09,0.9,12.0,M,30.0,M,,"))
        out.write(nmea(f"GPRMC,{hms},A,{ddmm(lat, 2)},{ns},{ddmm(lon, 3)},{ew},27.2,90.0,{when:%d%m%y},,,A"))

with open(prefix + ".gpx", "w") as out:
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n<gpx version="1.1" creator="ride.py" '
              'xmlns="http://www.topografix.com/GPX/1/1">\n<trk><name>ride</name><trkseg>\n')
    for when, lat, lon in fixes:
        out.write(f'<trkpt lat="{lat:.7f}" lon="{lon:.7f}"><time>{when:%Y-%m-%dT%H:%M:%SZ}</time></trkpt>\n')
    out.write("</trkseg></trk>\n</gpx>\n")

with open(prefix + ".json", "w") as out:
    json.dump({"start": int(start.timestamp()), "trip": trip,
               "sequences": [seq for seq, _ in calls],
               "ride": [[t, *[v / m for v, m in zip(at(s)[::-1], (m_lat, m_lon))], stop, halted]
                        for t, s, stop, halted in timeline]}, out)
print(f"{len(fixes)} fixes over {timeline[-1][0]} s, {len(calls)} stops")
