#!/usr/bin/env bash
# Builds Kelvari and runs every test. Tests that need a real X server get a private Xvfb with openbox,
# started here and stopped afterwards; the others run on Qt's offscreen platform.
# With KELVARI_SANITIZE=1 (CI sets it) the tests then run again under the sanitizers with the soak
# (tools/sanitize.sh), and the fuzz targets run for KELVARI_FUZZ_SECONDS each (tools/fuzz.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARI_BUILD:-$root/build}"
"$root/tools/build.sh"
source "$root/tools/xserver.sh"
start_xserver
trap stop_xserver EXIT
# One test at a time: the tests on the real X server need the keyboard focus to themselves. The soak
# runs in the sanitizer build only.
(cd "$build" && ctest --output-on-failure -LE soak "$@")
stop_xserver
trap - EXIT
if [ "${KELVARI_SANITIZE:-0}" = 1 ]; then
  echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer"
  time "$root/tools/sanitize.sh"
  echo "== fuzzing"
  time "$root/tools/fuzz.sh"
fi
