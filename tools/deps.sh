#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Kelvari need, when any is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libsdl2-dev libxcb1-dev libxcb-shm0-dev qt6-base-private-dev libwayland-dev libxcb-render0-dev ccache
          clang libclang-rt-14-dev libc++-dev libc++abi-dev
          xvfb xauth xdotool openbox imagemagick x11-utils sox fonts-dejavu-core fonts-liberation2
          desktop-file-utils appstream dpkg-dev debhelper lintian file man-db
          weston qt6-wayland)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -q
  apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi
