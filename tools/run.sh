#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Kelvari and starts it in ./run (where HiScores.txt is kept).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/build.sh" kelvari
mkdir -p "$root/run"
cd "$root/run"
exec "${KELVARI_BUILD:-$root/build}/kelvari" "$@"
