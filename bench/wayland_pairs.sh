#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What playing costs in a Wayland session against X11, in alternating runs so that a shared machine's load
# falls on both alike: each run starts a private Xvfb, then either openbox and the program on X11 (frames in
# their own window, or painted by Qt with KELVARI_FRAME_OUTPUT=qt), or Weston (its X11 backend, the pixman
# renderer, as the tests run it) and the program on Wayland; it starts a game, fires while turning for a
# second, then reads the program's CPU time over the next PAIRS_SECONDS (10). Each line carries the load,
# and below it each thread's share and wake-ups.
#
# Usage: bench/wayland_pairs.sh [path/to/kelvari]   (default: build/kelvari)
# PAIRS=N rounds (3); PAIRS_OUTPUTS="x11 weston" the runs of a round, in order (x11, x11qt, x11full,
# weston, westonqt, westonfull: qt has Qt paint the frames, full plays full screen);
# PAIRS_PROFILE=DIR records each run with perf into DIR as well (which inflates its figure).
# Needs: Xvfb, openbox, weston, qt6-wayland, xdotool, xprop, python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/kelvari}")"
rounds="${PAIRS:-3}"
outputs="${PAIRS_OUTPUTS:-x11 weston}"
seconds="${PAIRS_SECONDS:-10}"
ticks_per_second=$(getconf CLK_TCK)

load() { cut -d' ' -f1-3 /proc/loadavg; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, all threads
# One line a thread: id, name, CPU time in ns, times switched out (woken again each time it slept).
threads() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' '_' <"$t/comm")" "$(cut -d' ' -f1 "$t/schedstat")" \
      "$(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status")"
  done 2>/dev/null
}
# Where the time went: each thread's share of a core and its wake-ups a second between two readings (a
# thread that ended meanwhile is left out). On Wayland Qt's two event threads are the difference.
thread_lines() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
before = {l.split()[0]: l.split() for l in open(sys.argv[1])}
seconds = float(sys.argv[3])
for line in open(sys.argv[2]):
    tid, name, ns, switches = line.split()
    if tid in before:
        cpu = (int(ns) - int(before[tid][2])) / 1e9 / seconds * 100
        wakes = (int(switches) - int(before[tid][3])) / seconds
        if cpu >= 0.01 or wakes >= 1:
            print(f'           {name:18} {cpu:5.2f} % {wakes:5.0f} wake-ups/s')
PY
}

run() {  # one run on output $1, prints its line
  local output="$1" work pids=() display_number game wid=""
  work="$(mktemp -d /tmp/kelvari-pairs-XXXXXX)"
  # shellcheck disable=SC2064  # the run's own processes and folder, as they are now
  trap "kill \${pids[*]} 2>/dev/null; wait 2>/dev/null; rm -rf '$work'" RETURN
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
  pids+=($!)
  read -r -t 20 display_number <"$work/displayfd"
  export DISPLAY=":$display_number" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  if [[ $output == weston* ]]; then
    mkdir -m 700 "$work/runtime"
    XDG_RUNTIME_DIR="$work/runtime" weston --backend=x11-backend.so --use-pixman --socket=wl-pairs --idle-time=0 \
      --width=1024 --height=768 >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do [ -e "$work/runtime/wl-pairs" ] && break; sleep 0.1; done
    sleep 1  # Weston's window mapped and given the keys
    local frames=own
    [ "$output" = westonqt ] && frames=qt
    (cd "$work" && exec env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=wl-pairs \
      QT_QPA_PLATFORM=wayland KELVARI_FRAME_OUTPUT=$frames "$program" >"$work/program.log" 2>&1) &
  else
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    local frames=own
    [ "$output" = x11qt ] && frames=qt
    (cd "$work" && KELVARI_FRAME_OUTPUT=$frames exec "$program" >"$work/program.log" 2>&1) &
  fi
  game=$!
  pids+=("$game")
  sleep 3
  xdotool key ctrl+g  # the menu window has the keys: Play
  sleep 2
  if [[ $output != weston* ]]; then
    wid=$(xdotool search --onlyvisible --name '^Kelvari( \[.*\])?$' | head -1)
    xdotool windowactivate --sync "$wid" 2>/dev/null || true
  fi
  xdotool key ctrl+s  # a new game
  sleep 1
  if [[ $output == *full ]]; then
    xdotool key ctrl+f  # full screen, and Yes in the box that asks
    sleep 1
    xdotool key Return
    sleep 1
  fi
  xdotool keydown space keydown Left  # firing while turning: missiles in flight and hitting
  sleep 1
  local before after started ended
  threads "$game" >"$work/threads-before"
  before=$(cpu_ticks "$game") started=${EPOCHREALTIME/./}
  if [ -n "${PAIRS_PROFILE:-}" ]; then
    mkdir -p "$PAIRS_PROFILE"
    perf record -q -e cpu-clock -g -p "$game" -o "$PAIRS_PROFILE/$output-$round.data" -- sleep "$seconds" >/dev/null 2>&1
  else
    sleep "$seconds"
  fi
  after=$(cpu_ticks "$game") ended=${EPOCHREALTIME/./}
  threads "$game" >"$work/threads-after"
  xdotool keyup Left keyup space
  python3 -c "print(f'{\"$output\":8} {($after - $before) / $ticks_per_second / (($ended - $started) / 1e6) * 100:5.2f} % of a core   load $(load)')"
  thread_lines "$work/threads-before" "$work/threads-after" "$(( (ended - started) / 1000000 ))"
}

for round in $(seq 1 "$rounds"); do
  for output in $outputs; do run "$output"; done
done
