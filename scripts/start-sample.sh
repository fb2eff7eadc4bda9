#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the given FD40 in the sample data folder.
set -eu
exe="$(realpath "$1")"
cd "$(dirname "$0")/../examples"
exec "$exe"
