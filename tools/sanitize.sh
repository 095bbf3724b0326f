#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game and its tests with AddressSanitizer + UndefinedBehaviorSanitizer (in ./build-sanitize)
# and runs the tests that need no real X server under them, the soak included. The tests on the real X
# server are the normal build's: without KELVARI_TEST_DISPLAY they skip here, which keeps this run short.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARI_SANITIZE_BUILD:-$root/build-sanitize}"
"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARI_SANITIZE=ON -DKELVARI_BENCH=OFF >/dev/null
cmake --build "$build"
source "$root/tools/sanitize/env.sh"
unset KELVARI_TEST_DISPLAY DISPLAY WAYLAND_DISPLAY
cd "$build"
# The package is built and checked once, by the normal run; the sanitizers add nothing to it. Side by
# side on every core, as in tools/test.sh.
ctest --output-on-failure -j "${KELVARI_TEST_JOBS:-$(nproc)}" -LE "xserver|e2e" "$@"
