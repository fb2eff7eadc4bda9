# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds of FD40, read over AT-SPI with pyatspi.

  atspi.py wait SECONDS        until FD40's two windows are on the bus
  atspi.py dump                one JSON object: the windows (role, name), the
                               panel's fare cells by name with their texts,
                               the stop name, the ticket preview's text and
                               every control of the options dialog when open
  atspi.py press NAME          the default action of the push button NAME
"""
import json
import sys
import time

import pyatspi

CONTROL_ROLES = {"push button", "check box", "radio button", "combo box", "text", "list",
                 "scroll bar", "toggle button", "spin button", "slider"}


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "FD40":
            return app
    return None


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def text_of(node):
    try:
        t = node.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, -1)


def walk(node, depth=0):
    yield node
    # A combo box's list and a text box's scroll bars are parts of the one
    # control.
    if depth < 40 and node.getRoleName() not in ("combo box", "text"):
        for child in children(node):
            yield from walk(child, depth + 1)


def dump():
    app = application()
    out = {"windows": [], "cells": {}, "stop": None, "preview": None, "dialog": []}
    for window in children(app):
        out["windows"].append([window.getRoleName(), window.name])
        for node in walk(window):
            role, name = node.getRoleName(), node.name
            if window.name.startswith("ミルカ") and name.endswith("番") and name[:-1].isdigit():
                out["cells"][name] = text_of(node)
            elif name == "停留所名":
                out["stop"] = text_of(node)
            elif name == "整理券" and role == "image":
                out["preview"] = text_of(node)
            elif window.getRoleName() == "dialog" and role in CONTROL_ROLES:
                out["dialog"].append([role, name])
    json.dump(out, sys.stdout, ensure_ascii=False)


def wait(seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            app = application()
            if app is not None and app.childCount >= 2:
                return
        except Exception:  # the bus or FD40 coming up
            pass
        time.sleep(0.2)
    sys.exit("atspi: FD40 did not appear on the accessibility bus")


def press(name):
    for node in walk(application()):
        if node.name == name and node.getRoleName() == "push button":
            node.queryAction().doAction(0)
            return
    sys.exit("atspi: no push button " + name)


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "wait":
        wait(float(sys.argv[2]))
    elif command == "dump":
        dump()
    elif command == "press":
        press(sys.argv[2])
    else:
        sys.exit("atspi: unknown command " + command)
