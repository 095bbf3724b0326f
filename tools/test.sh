#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kelvari and runs every test. Tests that need a real X server get a private Xvfb with openbox,
# started here and stopped afterwards; the others run on Qt's offscreen platform.
# With KELVARI_SANITIZE=1 the tests without the X server then run again under the sanitizers, the soak
# with them (tools/sanitize.sh); with KELVARI_FUZZ_SECONDS set the fuzz targets run that long each
# (tools/fuzz.sh); with KELVARI_WORLDCHECK=1 the game world is built with clang and libc++ and replays the
# golden recordings (tools/worldcheck.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARI_BUILD:-$root/build}"
"$root/tools/build.sh"
source "$root/tools/xserver.sh"
start_xserver
trap stop_xserver EXIT
# Side by side on every core: the tests on the real X server need its keyboard focus to themselves, so
# they take the lock "xserver_focus" (tests/CMakeLists.txt) and run one at a time, beside the others.
# KELVARI_TEST_JOBS sets how many run at once. The soak runs here unless the sanitizer run follows,
# which runs it under the sanitizers.
exclude=()
[ "${KELVARI_SANITIZE:-0}" = 1 ] && exclude=(-LE soak)
(cd "$build" && ctest --output-on-failure -j "${KELVARI_TEST_JOBS:-$(nproc)}" "${exclude[@]}" "$@")
stop_xserver
trap - EXIT
if [ "${KELVARI_SANITIZE:-0}" = 1 ]; then
  echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer"
  time "$root/tools/sanitize.sh"
fi
if [ -n "${KELVARI_FUZZ_SECONDS:-}" ]; then
  echo "== fuzzing"
  time "$root/tools/fuzz.sh"
fi
if [ "${KELVARI_WORLDCHECK:-0}" = 1 ]; then
  echo "== the game world built with libc++"
  time "$root/tools/worldcheck.sh"
fi
