#!/bin/sh
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a Debian package of FD40 (build-deb/fd40_<version>_<arch>.deb) with
# Debian's hardening flags, and checks it with lintian.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_BUILD_MAINT_OPTIONS
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
sh scripts/build.sh build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DFD40_TESTS=OFF -DFD40_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
cd build-deb
rm -f fd40_*.deb
cpack
# Informational tags are shown; an error or a warning fails the build.
lintian -I --fail-on error,warning fd40_*.deb
