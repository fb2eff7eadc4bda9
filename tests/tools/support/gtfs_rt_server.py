# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A GTFS-Realtime VehiclePositions feed of one bus on a ride, on 127.0.0.1.

The ride (ride.py's timeline) runs SPEED times faster than real time from
the first request on: each request gets the bus where it is then, with its
current_stop_sequence and current_status. Writes the port it listens on to
PORT_FILE. Ends by itself after LIFETIME seconds.

    gtfs_rt_server.py PROTO_DIR RIDE_JSON PORT_FILE SPEED LIFETIME
"""
import http.server
import json
import sys
import threading
import time

sys.path.insert(0, sys.argv[1])
import VehiclePositions_pb2 as pb  # noqa: E402  generated from our .proto by protoc

ride = json.load(open(sys.argv[2]))
speed, lifetime = float(sys.argv[4]), float(sys.argv[5])
first = []


def message():
    now = time.monotonic()
    if not first:
        first.append(now)
    t = min(int((now - first[0]) * speed), ride["ride"][-1][0])
    _, lat, lon, stop, halted = ride["ride"][min(t, len(ride["ride"]) - 1)]
    m = pb.FeedMessage()
    m.header.gtfs_realtime_version = "2.0"
    m.header.timestamp = ride["start"] + t
    e = m.entity.add()
    e.id = "bus-1"
    v = e.vehicle
    v.trip.trip_id = ride["trip"]
    v.vehicle.id = "7"
    v.position.latitude, v.position.longitude = lat, lon
    v.current_stop_sequence = ride["sequences"][stop]
    v.current_status = pb.VehiclePosition.STOPPED_AT if halted else pb.VehiclePosition.IN_TRANSIT_TO
    v.timestamp = ride["start"] + t
    # Another bus on another trip, which is not the one followed.
    o = m.entity.add()
    o.id = "bus-2"
    o.vehicle.trip.trip_id = "another"
    o.vehicle.current_stop_sequence = 1
    return m.SerializeToString()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = message()
        self.send_response(200)
        self.send_header("Content-Type", "application/x-protobuf")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[3] + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
import os  # noqa: E402
os.rename(sys.argv[3] + ".tmp", sys.argv[3])
threading.Timer(lifetime, server.shutdown).start()
server.serve_forever()
