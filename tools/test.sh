#!/usr/bin/env bash
# Builds Kelvari and runs every test. Tests that need a real X server get a private Xvfb with openbox,
# started here and stopped afterwards; the others run on Qt's offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARI_BUILD:-$root/build}"
"$root/tools/build.sh"
source "$root/tools/xserver.sh"
start_xserver
trap stop_xserver EXIT
cd "$build"
# One test at a time: the tests on the real X server need the keyboard focus to themselves.
ctest --output-on-failure "$@"
