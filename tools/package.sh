#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages kelvari and kelvari-dbgsym from debian/, as a distribution builds them
# (dpkg-buildpackage -us -uc -b), in a copy of this tree: the packages land in build/debian-package, or
# in the folder given. DEB_BUILD_OPTIONS=nocheck leaves the package's own test run out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/debian-package}"
if ! command -v dpkg-buildpackage >/dev/null || ! command -v dh >/dev/null; then
  echo "package.sh: dpkg-dev and debhelper are needed (tools/deps.sh installs them)" >&2
  exit 77
fi
version="$(cd "$root" && dpkg-parsechangelog -S Version)"
tree="$out/kelvari-${version%-*}"
rm -rf "$out"
mkdir -p "$tree"
tar -C "$root" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
# debhelper gives the build a home of its own: ccache's folder is named outright, so that the objects of
# an earlier build of the package are found again, and the paths below the copy are taken as relative
# to it, so that a copy elsewhere finds them too.
if command -v ccache >/dev/null; then
  CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"
  CCACHE_BASEDIR="$tree"
  export CCACHE_DIR CCACHE_BASEDIR
fi
cd "$tree"
dpkg-buildpackage -us -uc -b
echo "Built in $out:"
ls -1 "$out"/*.deb
