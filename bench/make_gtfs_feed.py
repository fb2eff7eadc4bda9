#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a synthetic GTFS-JP feed of ROUTES routes into FOLDER.

Each route has 44 trips over 38 stops, half of them each way, and a fare
rule for every pair of its stops, zoned by stop the way Japanese operators
publish them. At 1,000 routes the feed is about 100 MB, 65 MB of it stop
times. With --long-trip N one more route has a single trip of N calls.

usage: make_gtfs_feed.py ROUTES FOLDER [--long-trip N]
"""
import argparse
import os

TRIPS, STOPS, SHARED_STOPS = 44, 38, 20000

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("routes", type=int)
    ap.add_argument("folder")
    ap.add_argument("--long-trip", type=int, default=0)
    a = ap.parse_args()
    os.makedirs(a.folder, exist_ok=True)
    path = lambda name: os.path.join(a.folder, name)
    stop_count = max(SHARED_STOPS * a.routes // 1000, STOPS * 2, a.long_trip)
    stop_of = lambda r, s: (r * 17 + s) % stop_count

    with open(path("agency.txt"), "w", encoding="utf-8") as f:
        f.write("agency_id,agency_name,agency_url,agency_timezone\nA1,合成バス,http://example.jp,Asia/Tokyo\n")
    with open(path("stops.txt"), "w", encoding="utf-8") as f:
        f.write("stop_id,stop_name,stop_lat,stop_lon,zone_id\n")
        for s in range(stop_count):
            f.write(f"S{s},停留所{s},42.{s % 1000:03d},140.{s // 1000:03d},S{s}\n")
    with open(path("routes.txt"), "w", encoding="utf-8") as f:
        f.write("route_id,agency_id,route_short_name,route_long_name,route_type\n")
        for r in range(a.routes):
            f.write(f"{10000 + r},A1,{r},合成線{r}系統,3\n")
        if a.long_trip:
            f.write(f"LONG,A1,,長い系統,3\n")
    with open(path("trips.txt"), "w", encoding="utf-8") as f:
        f.write("route_id,service_id,trip_id,direction_id\n")
        for r in range(a.routes):
            for t in range(TRIPS):
                f.write(f"{10000 + r},W,T{r}_{t},{t % 2}\n")
        if a.long_trip:
            f.write("LONG,W,TLONG,0\n")
    with open(path("stop_times.txt"), "w", encoding="utf-8") as f:
        f.write("trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\n")
        for r in range(a.routes):
            rows = []
            for t in range(TRIPS):
                order = range(STOPS) if t % 2 == 0 else range(STOPS - 1, -1, -1)
                for i, s in enumerate(order):
                    at = f"{6 + t // 3:02d}:{(i * 2) % 60:02d}:00"
                    rows.append(f"T{r}_{t},{at},{at},S{stop_of(r, s)},{i + 1},0,0\n")
            f.write("".join(rows))
        if a.long_trip:
            for i in range(a.long_trip):
                f.write(f"TLONG,08:00:00,08:00:00,S{i % stop_count},{i + 1},0,0\n")
    prices = range(150, 1500, 10)
    with open(path("fare_attributes.txt"), "w", encoding="utf-8") as f:
        f.write("fare_id,price,currency_type,payment_method,transfers\n")
        for p in prices:
            f.write(f"F{p},{p},JPY,0,0\n")
    with open(path("fare_rules.txt"), "w", encoding="utf-8") as f:
        f.write("fare_id,route_id,origin_id,destination_id,contains_id\n")
        for r in range(a.routes):
            rows = []
            for i in range(STOPS):
                for j in range(i + 1, STOPS):
                    price = 150 + 10 * min(j - i, len(prices) - 1)
                    rows.append(f"F{price},{10000 + r},S{stop_of(r, i)},S{stop_of(r, j)},\n")
                    rows.append(f"F{price},{10000 + r},S{stop_of(r, j)},S{stop_of(r, i)},\n")
            f.write("".join(rows))
        if a.long_trip:
            f.write("F200,LONG,,,\n")

if __name__ == "__main__":
    main()
