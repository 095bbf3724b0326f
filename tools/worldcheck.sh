#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game world alone with clang and libc++ (in ./build-worldcheck) and replays the golden
# recordings with it: they must give their digests exactly, as with the GNU library the game is built
# with. Without clang or libc++ (Debian: libc++-dev libc++abi-dev) it says so and passes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARI_WORLDCHECK_BUILD:-$root/build-worldcheck}"
if ! command -v clang++ >/dev/null || ! echo '#include <vector>' | clang++ -stdlib=libc++ -x c++ -fsyntax-only - 2>/dev/null; then
  echo "worldcheck: no clang++ with libc++, the world is not built with it"
  exit 0
fi
cmake -S "$root/tools/worldcheck" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_EXE_LINKER_FLAGS="-stdlib=libc++" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -- ${KELVARI_WORLDCHECK_JOBS:+-j "$KELVARI_WORLDCHECK_JOBS"}
"$build/kelvari_worldcheck" "$root"/tests/replays/data/*.rec
