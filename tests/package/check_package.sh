#!/bin/bash
# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs this build tree as a Debian package and checks it as a distribution
# would: lintian without errors or warnings, the manual pages, icons, menu
# entry and software-centre entry where desktops and man look for them, and
# both entries valid. $1: the build folder.
set -euo pipefail
build="$(readlink -f "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A test build may be configured for /usr/local; a package always installs into /usr.
if ! cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_PACKAGING_INSTALL_PREFIX=/usr \
        >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb=$(echo "$work"/fd40_*.deb)
fail=0

lintian -I --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail=1
grep -v '^running with root' "$work/lintian.log" || true
if grep -q '^[EW]: ' "$work/lintian.log"; then fail=1; fi

root="$work/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"
expect=(
    usr/bin/FD40 usr/bin/faretool usr/bin/fd40-start usr/bin/fd40ctl
    usr/share/man/man1/FD40.1.gz usr/share/man/man1/faretool.1.gz usr/share/man/man1/fd40-start.1.gz
    usr/share/man/man1/fd40ctl.1.gz
    usr/share/man/ja/man1/FD40.1.gz usr/share/man/ja/man1/faretool.1.gz usr/share/man/ja/man1/fd40ctl.1.gz
    usr/share/dbus-1/interfaces/example.c_seed_7898c61b.fd40.Console.xml
    usr/share/doc/fd40/copyright usr/share/doc/fd40/changelog.gz
    usr/share/applications/fd40.desktop usr/share/icons/hicolor/scalable/apps/fd40.svg
)
for size in 16 32 48 64 128 256; do
    png="usr/share/icons/hicolor/${size}x${size}/apps/fd40.png"
    expect+=("$png")
    if [ -f "$root/$png" ] && [ "$(identify -format '%wx%h' "$root/$png")" != "${size}x${size}" ]; then
        echo "FAIL: $png is $(identify -format '%wx%h' "$root/$png")"
        fail=1
    fi
    [ -f "$root/$png" ] || continue
    # 16 and 32 px are drawn on the pixel grid: a few colours, each pixel
    # opaque or clear. From 48 px up the smooth drawing: its edges blend.
    colours=$(identify -format '%k' "$root/$png")
    alphas=$(convert "$root/$png" -alpha extract -format '%k' info:)
    if [ "$size" -le 32 ] && { [ "$colours" -gt 16 ] || [ "$alphas" -gt 2 ]; }; then
        echo "FAIL: $png is not drawn on the pixel grid ($colours colours, $alphas alpha levels)"; fail=1
    elif [ "$size" -gt 32 ] && [ "$colours" -lt 64 ]; then
        echo "FAIL: $png has $colours colours: an upscale, not the smooth drawing"; fail=1
    fi
done
for path in "${expect[@]}"; do
    [ -e "$root/$path" ] || { echo "FAIL: the package has no $path"; fail=1; }
done

# The manual pages render, the English ones without a single warning (groff
# cannot break Japanese lines, which have no spaces, and says so).
for page in "$share"/man/man1/FD40.1.gz "$share"/man/man1/faretool.1.gz "$share"/man/man1/fd40ctl.1.gz \
    "$share"/man/ja/man1/*.1.gz; do
    if ! out=$(zcat "$page" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l - 2>&1 >/dev/null); then
        echo "FAIL: man cannot show $page"; fail=1
    elif [ -n "$out" ] && [[ "$page" != */ja/* ]]; then
        echo "FAIL: $page: $out"; fail=1
    fi
done

# Every library the program opens at run time is a dependency of the package.
depends=$(dpkg-deb -f "$deb" Depends)
while read -r soname; do
    owner=$(dpkg -S "*/$soname" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -z "$owner" ] || ! grep -qE "(^|, )$owner( |,|$)" <<<"$depends"; then
        echo "FAIL: $soname (${owner:-no package}) is not among the dependencies: $depends"; fail=1
    fi
done <"$build/package/runtime-sonames"

# A session without XWayland can start it: the package that has Qt's Wayland
# plugin comes with it.
recommends=$(dpkg-deb -f "$deb" Recommends)
plugin=$(dpkg -S '*/qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null | head -n 1 | cut -d: -f1)
if [ -z "$plugin" ] || ! grep -qE "(^|, )$plugin( |,|$)" <<<"$recommends"; then
    echo "FAIL: Qt's Wayland plugin (${plugin:-no package}) is not recommended: $recommends"; fail=1
fi

desktop-file-validate "$share/applications/fd40.desktop" || fail=1
metainfo=$(echo "$share"/metainfo/*.metainfo.xml)
# Valid offline without an error or a warning (its notes are shown).
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 || fail=1
cat "$work/appstream.log"
if grep -q '^[EW]: ' "$work/appstream.log"; then fail=1; fi
# No address that cannot exist: the names reserved for examples and tests
# stand for a home page or a screenshot nobody will find.
reserved='https?://([^/"<]*\.)?(example|test|invalid|localhost|example\.(com|net|org))(/|:|<|"|$)'
if grep -qE "$reserved" "$metainfo"; then
    echo "FAIL: a placeholder address in the software-centre entry: $(grep -oE "$reserved" "$metainfo")"; fail=1
fi
homepage=$(dpkg-deb -f "$deb" Homepage)
if grep -qE "$reserved" <<<"$homepage"; then echo "FAIL: a placeholder home page: $homepage"; fail=1; fi
# The software centre finds the menu entry and the icon the metainfo names.
grep -q '<launchable type="desktop-id">fd40.desktop</launchable>' "$metainfo" || { echo "FAIL: no launchable"; fail=1; }

[ "$fail" -eq 0 ] && echo "package checks passed"
exit "$fail"
