#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang (in ./build-fuzz) and runs each for KELVARI_FUZZ_SECONDS
# (default 60) from its committed seed corpus in fuzz/corpus, printing its run count. New inputs the
# fuzzer finds go to a scratch folder, never into the committed corpus. Without clang it says so and
# passes, as the game itself builds with g++.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARI_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${KELVARI_FUZZ_SECONDS:-60}"
if ! command -v clang++ >/dev/null; then
  echo "fuzz: no clang++, the fuzz targets are not built"
  exit 0
fi
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
for target in scorefile scoremerge wave recording; do
  mkdir -p "$scratch/$target"
  echo "fuzz: $target for ${seconds}s"
  # The first folder takes what the fuzzer finds; the committed seeds are only read.
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$scratch/" \
       "$scratch/$target" "$root/fuzz/corpus/$target" >"$scratch/$target.log" 2>&1; then
    status=1
    tail -n 60 "$scratch/$target.log"
    for crash in "$scratch"/crash-* "$scratch"/leak-* "$scratch"/oom-* "$scratch"/timeout-*; do
      [ -e "$crash" ] && { echo "fuzz: failing input $(basename "$crash"):"; xxd "$crash" | head -20; }
    done
  fi
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$target.log" | grep -o '[0-9]*$' || true)"
  echo "fuzz: $target: ${runs:-?} runs, $(grep -c . <(ls "$scratch/$target")) new inputs"
done
exit "$status"
