#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a Debian package of FD40 (build-deb/fd40_<version>_<arch>.deb).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/build.sh build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DFD40_TESTS=OFF -DFD40_BENCH=OFF
cd build-deb && cpack
