#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds FD40 and runs the GUI soak for a minute (or the given seconds) under
# its own X server. SOAK_SEED repeats a run. Usage: scripts/soak.sh [seconds]
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/build.sh build
SDL_AUDIODRIVER=dummy exec bash tests/e2e/soak.sh build/FD40 . "${1:-60}"
