#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the whole program as a player runs it, on a private Xvfb screen with openbox (1920 x 1080, or
# MEASURE_SCREEN=WxH; MEASURE_SCALE sets the desktop's scale, QT_SCALE_FACTOR):
# launch to the menu window shown, CPU per second idle on the menu, playing windowed, paused and playing
# full screen, the process's own memory (private and proportional, from /proc/PID/smaps_rollup) beside its
# peak resident memory, and the spread of the intervals between presented frames. Each line
# carries the machine's load average at the time, as the machine may be shared.
#
# Usage: bench/measure.sh [path/to/kelvari]   (default: build/kelvari; build it first)
# MEASURE_ONLY=launch,click,phases,sound,replay,bare runs only the sections named (all by default);
# MEASURE_PROFILE=DIR records each phase with perf into DIR as well.
# MEASURE_SESSION_BUS=1 runs it all on a session bus of its own, as a desktop session has one: without a
# bus, each program's start has the bus library try to start one (a process forked, about 2 ms of the
# launch, for the game and the bare window alike).
# Needs: Xvfb, openbox, xdotool, xprop, python3 (and dbus-daemon for MEASURE_SESSION_BUS).
set -euo pipefail
if [ -n "${MEASURE_SESSION_BUS:-}" ] && [ -z "${MEASURE_ON_SESSION_BUS:-}" ]; then
  MEASURE_ON_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/kelvari}")"
# A bare Qt + SDL window, launched the same way: the launch figure's reference on a shared machine.
bare="$(dirname "$program")/bench/bench_bare_window"
phase_seconds="${MEASURE_SECONDS:-10}"
launches="${MEASURE_LAUNCHES:-5}"
screen="${MEASURE_SCREEN:-1920x1080}"
[ -n "${MEASURE_SCALE:-}" ] && export QT_SCALE_FACTOR="$MEASURE_SCALE"

work="$(mktemp -d /tmp/kelvari-measure-XXXXXX)"
xvfb_pid="" openbox_pid="" game_pid="" sound_pid=""
cleanup() {
  for pid in $game_pid $sound_pid $openbox_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${MEASURE_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# ---- the X server and window manager ----
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 display_number <"$work/displayfd"
export DISPLAY=":$display_number"
openbox >"$work/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Settings and scores of the run's own: a kept full-screen choice would otherwise start the next run full
# screen, and its "windowed" figures would be full screen's.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"

load() { cut -d' ' -f1-3 /proc/loadavg; }
wants() { [ -z "${MEASURE_ONLY:-}" ] || [[ ",$MEASURE_ONLY," == *",$1,"* ]]; }
report() { printf '%-44s %-28s load %s\n' "$1" "$2" "$(load)"; }

now_ns() { date +%s%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The program's own share: what is private to it (USS: pages no other process maps, the shared libraries'
# pages left out) and its proportional share of everything it maps (PSS); and of the private pages, those
# it wrote itself (private dirty: heap, buffers), which no other program's start could share. A library no
# other process on this display maps counts as private here, though a desktop shares it. Peak RSS counts
# every library page it ever touched as its own.
own_memory() {
  awk '/^Pss:/ {pss = $2} /^Private_(Clean|Dirty):/ {uss += $2} /^Private_Dirty:/ {dirty = $2}
       END {printf "USS %.1f MB, PSS %.1f MB, private dirty %.1f MB", uss / 1024, pss / 1024, dirty / 1024}' \
    /proc/"$game_pid"/smaps_rollup
}
# Per cent of one core used by the process over the next N seconds. Each thread's CPU time is read every
# fifth of a second and its last reading kept, so a thread that ends meanwhile (the sound device's, when
# it closes) still counts up to its end instead of taking its whole past time off the sum. The loop starts
# no process of its own (bash's clock, a read that times out on a FIFO as its sleep): on two cores every
# fork would take time from the program being measured and delay its frames.
mkfifo "$work/sleeper"
exec {sleeper}<>"$work/sleeper"
cpu_time() {  # sets cpu_ns (the process's CPU time) and wall_us (the time it was measured over)
  local pid="$1" seconds="$2" t tid ns started ended now total=0
  local -A first=() last=()
  for t in /proc/"$pid"/task/*; do
    read -r ns _ <"$t/schedstat" 2>/dev/null || continue
    first[${t##*/}]=$ns last[${t##*/}]=$ns
  done
  started=${EPOCHREALTIME/./}
  ended=$((started + seconds * 1000000))
  while now=${EPOCHREALTIME/./}; [ "$now" -lt "$ended" ]; do
    read -r -t 0.2 -u "$sleeper" _ || true
    for t in /proc/"$pid"/task/*; do
      read -r ns _ <"$t/schedstat" 2>/dev/null || continue
      tid=${t##*/}
      [ -n "${first[$tid]:-}" ] || first[$tid]=0  # born meanwhile: all of its time is in the window
      last[$tid]=$ns
    done
  done
  ended=${EPOCHREALTIME/./}
  for tid in "${!last[@]}"; do total=$((total + last[$tid] - first[$tid])); done
  cpu_ns=$total wall_us=$((ended - started))
}
# Wake-ups: each thread's context switches from /proc, voluntary (it slept and was woken) and not (it was
# preempted: on a loaded machine these grow with the load, not with the program).
switches() {  # prints "<tid> <name> <voluntary> <nonvoluntary>" per thread of $1
  local t name v n
  for t in /proc/"$1"/task/*; do
    read -r name <"$t/comm" 2>/dev/null || continue
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null) || continue
    n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null) || continue
    echo "${t##*/} ${name// /_} $v $n"
  done
}
ticks_per_second=$(getconf CLK_TCK)
server_cpu_ticks() { awk '{print $14 + $15}' "/proc/$xvfb_pid/stat"; }  # user + system
frames_between() { awk -v a="$1" -v b="$2" '/^present/ && $2 >= a && $2 <= b {n++} END {print n+0}' "$log"; }
# Measures one phase: its CPU use, with the frames presented per second beside it.
phase() {
  local name="$1" a b cpu
  a=$((${EPOCHREALTIME/./} * 1000))
  local profiler=""
  if [ -n "${MEASURE_PROFILE:-}" ]; then  # a profile of the phase beside its figure (which it then inflates)
    mkdir -p "$MEASURE_PROFILE"
    perf record -q -e cpu-clock -g -p "$game_pid" -o "$MEASURE_PROFILE/${name//[^A-Za-z0-9]/-}.data" \
      -- sleep "$phase_seconds" >/dev/null 2>&1 &
    profiler=$!
  fi
  local server_ticks
  server_ticks=$(server_cpu_ticks)
  cpu_time "$game_pid" "$phase_seconds"
  server_ticks=$(( $(server_cpu_ticks) - server_ticks ))
  [ -z "$profiler" ] || wait "$profiler" || true
  b=$((${EPOCHREALTIME/./} * 1000))
  # Worked out only now: a program started inside the phase would take its time from the frames.
  cpu=$(python3 -c "print(f'{$cpu_ns / ($wall_us * 1000) * 100:.2f} % of a core')")
  sleep 0.6  # the program hands its frames' lines to the log half a second at a time
  report "$name" "$cpu, $(( $(frames_between "$a" "$b") * 1000000000 / (b - a) )) fps"
  # What the program has the X server do for it (it is the only client drawing): work moved into the
  # server is still the player's machine's work.
  report "  the X server meanwhile" \
    "$(python3 -c "print(f'{$server_ticks / $ticks_per_second / ($wall_us / 1e6) * 100:.2f} % of a core')")"
  begin=$a end=$b
}

start_game() {  # starts the program logging to $1, waits for its first painted window; sets launch_us
  local log="$1" started
  local line shown_ns=""
  : >"$log"
  started=$((${EPOCHREALTIME/./} * 1000))
  (cd "$work" && KELVARI_FRAME_LOG="$log" exec "${launched:-$program}" ${launch_args:-} >>"$work/program.log" 2>&1) &
  game_pid=$!
  # Watched with bash's own reading and a read that times out as its sleep: a grep and a sleep forked every
  # few milliseconds would take their time from the program being launched.
  local tries=0
  while [ -z "$shown_ns" ] && ((tries++ < 2000)); do
    while IFS= read -r line; do
      [[ $line == shown* ]] && { shown_ns=${line#shown }; shown_ns=${shown_ns%% *}; break; }
    done <"$log"
    [ -n "$shown_ns" ] || read -r -t 0.005 -u "$sleeper" _ || true
  done
  [ -n "$shown_ns" ] || { echo "the menu window never showed" >&2; exit 1; }
  launch_us=$(( (shown_ns - started) / 1000 ))
}
stop_game() {
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}
window_of() {  # the id of the window whose whole title matches the pattern
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.05
  done
  echo "no window matches $1" >&2
  exit 1
}
focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.3
}

# ---- launch to the menu window shown, the game and the bare window launched by turns ----
if wants launch; then
start_game "$work/launch.log"  # one cold-ish start first
stop_game
samples=() bare_samples=()
for _ in $(seq 1 "$launches"); do
  start_game "$work/launch.log"
  samples+=("$launch_us")
  stop_game
  if [ -x "$bare" ]; then
    launched="$bare" start_game "$work/launch.log"
    bare_samples+=("$launch_us")
    stop_game
  fi
done
median_us=$(printf '%s\n' "${samples[@]}" | median)
report "launch to menu window shown (median of $launches)" "$(python3 -c "print(f'{$median_us/1000:.0f} ms')")"
report "  all launches" "$(printf '%s ' "${samples[@]}" | python3 -c "import sys; print(' '.join(f'{int(v)/1000:.0f}' for v in sys.stdin.read().split()) + ' ms')")"
if [ -x "$bare" ]; then
  bare_us=$(printf '%s\n' "${bare_samples[@]}" | median)
  report "  a bare Qt + SDL window, launched by turns" "$(python3 -c "print(f'{$bare_us/1000:.0f} ms (game: {$median_us/$bare_us:.2f} x)')")"
fi

fi

# ---- a click on Play at moments after the menu window shows, to the play window painted ----
if wants click; then
# The Play button's middle inside the menu window, from the window's size (designed 393 x 301, the button
# at 108, 187, 174 x 36, the menu bar above the panel).
play_button() {
  local menu="$1" WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$menu" | grep -E '^(WIDTH|HEIGHT)=')"
  echo "$((WIDTH * 195 / 393)) $((HEIGHT - (301 - 205) * WIDTH / 393))"
}
click_waits=() click_cpu=()
for delay_ms in ${MEASURE_CLICK_DELAYS:-0 50 100 150 200 300 500}; do
  start_game "$work/click.log"
  shown_at=$((${EPOCHREALTIME/./} * 1000))
  menu=$(window_of '^Menu For Kelvari$')
  read -r bx by < <(play_button "$menu")
  xdotool mousemove --window "$menu" "$bx" "$by"
  wait_until=$((shown_at + delay_ms * 1000000))
  while [ $((${EPOCHREALTIME/./} * 1000)) -lt "$wait_until" ]; do read -r -t 0.002 -u "$sleeper" _ || true; done
  read -r main_before _ <"/proc/$game_pid/schedstat"
  clicked=$((${EPOCHREALTIME/./} * 1000))
  xdotool click 1
  opened=""
  for _ in $(seq 1 1000); do
    opened=$(awk '$1 == "window" && $3 == "Kelvari" {print $2; exit}' "$work/click.log")
    [ -n "$opened" ] && break
    read -r -t 0.005 -u "$sleeper" _ || true
  done
  # The main thread's own CPU time meanwhile: what the click waits for on a quiet machine.
  read -r main_after _ <"/proc/$game_pid/schedstat"
  stop_game
  [ -n "$opened" ] || { report "  click ${delay_ms} ms after shown" "the play window never showed"; continue; }
  click_waits+=("$(( (opened - clicked) / 1000 ))")
  click_cpu+=("$(( (main_after - main_before) / 1000 ))")
  report "  click ${delay_ms} ms after the menu window shown" "painted $(( (opened - clicked) / 1000000 )) ms later, main thread $(( (main_after - main_before) / 1000000 )) ms CPU"
done
if [ "${#click_waits[@]}" -gt 0 ]; then
  worst=$(printf '%s\n' "${click_waits[@]}" | sort -n | tail -1)
  report "click on Play to play window painted" "median $(( $(printf '%s\n' "${click_waits[@]}" | median) / 1000 )) ms, worst $((worst / 1000)) ms"
  worst=$(printf '%s\n' "${click_cpu[@]}" | sort -n | tail -1)
  report "  main thread CPU meanwhile" "median $(( $(printf '%s\n' "${click_cpu[@]}" | median) / 1000 )) ms, worst $((worst / 1000)) ms"
fi

fi

log="$work/frames.log"
# ---- one run through the phases a player goes through ----
if wants phases; then
start_game "$log"
sleep 1
phase "idle on the menu window"

menu=$(window_of '^Menu For Kelvari$')
focus "$menu"
xdotool key ctrl+g
play=$(window_of '^Kelvari( \[.*\])?$')
focus "$play"
xdotool key ctrl+s
[ -n "${MEASURE_SHOTS:-}" ] && import -window root "$MEASURE_SHOTS/playing-start.png"
sleep 0.5
xdotool keydown space keydown Left  # firing while turning: missiles in flight and hitting
sleep 1
switches "$game_pid" >"$work/switches-before"
switches_from=${EPOCHREALTIME/./}
phase "playing windowed (level 1, firing)"
# Counted over the time between the two readings, which is longer than the phase: its report waits for
# the frames' log.
switches_seconds=$(( ${EPOCHREALTIME/./} - switches_from ))e-6
switches "$game_pid" >"$work/switches-after"
windowed_rss=$(awk '/VmHWM/ {print $2}' /proc/"$game_pid"/status)
python3 - "$work/switches-before" "$work/switches-after" "$switches_seconds" "$(load)" <<'EOF'
import sys
def read(path):
    return {tid: (name, int(v), int(n)) for tid, name, v, n in (l.split() for l in open(path))}
before, after, seconds = read(sys.argv[1]), read(sys.argv[2]), float(sys.argv[3])
by_name = {}
for tid, (name, v, n) in after.items():
    _, v0, n0 = before.get(tid, (name, 0, 0))
    old = by_name.get(name, (0, 0))
    by_name[name] = (old[0] + v - v0, old[1] + n - n0)
voluntary = sum(v for v, _ in by_name.values()) / seconds
both = sum(v + n for v, n in by_name.values()) / seconds
detail = ", ".join(f"{name} {(v + n) / seconds:.0f} ({v / seconds:.0f} woken)"
                   for name, (v, n) in sorted(by_name.items(), key=lambda x: -sum(x[1])) if v + n)
print(f"{'context switches a second playing windowed':44} {f'{both:.0f}, {voluntary:.0f} of them wake-ups':28} load {sys.argv[4]}")
print(f"{'  by thread':44} {detail}")
EOF
windowed_own=$(own_memory)
xdotool keyup Left keyup space

python3 - "$log" "$begin" "$end" <<'EOF'
import sys
path, begin, end = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
times = [int(l.split()[1]) for l in open(path) if l.startswith("present")]
times = [t for t in times if begin <= t <= end]
gaps = sorted((b - a) / 1e6 for a, b in zip(times, times[1:]))
if not gaps:
    print("no frames presented while playing"); sys.exit()
pick = lambda q: gaps[min(len(gaps) - 1, int(q * len(gaps)))]
over = sum(g > 34 for g in gaps)
load = " ".join(open("/proc/loadavg").read().split()[:3])
print(f"{'frame intervals windowed (%d frames)' % len(times):44} "
      f"{'p50 %.2f p99 %.2f max %.2f ms' % (pick(.5), pick(.99), gaps[-1]):28} load {load}")
print(f"{'  intervals over 34 ms':44} {over:<28} load {load}")
EOF

xdotool key ctrl+p
sleep 1
phase "paused"
xdotool key ctrl+p

xdotool key ctrl+f
sleep 0.5
xdotool key Return  # "Yes": change the screen mode
sleep 1
play=$(window_of '^Kelvari( \[.*\])?$')
focus "$play"
xdotool keydown space keydown Left
sleep 1
phase "playing full screen $screen${MEASURE_SCALE:+ at $MEASURE_SCALE} (firing)"
xdotool keyup Left keyup space
report "own memory, playing windowed" "$windowed_own"
report "own memory, after full screen" "$(own_memory)"
report "peak resident memory, windowed" "$(python3 -c "print(f'{$windowed_rss/1024:.1f} MB')")"
report "peak resident memory, after full screen" \
  "$(awk '/VmHWM/ {printf "%.1f MB", $2/1024}' /proc/"$game_pid"/status)"
frames=$(grep -c '^present' "$log")
report "frames presented in the whole run" "$frames"
stop_game

fi

# ---- from a key to its sound: "GunShot" through SDL's disk driver writing into a FIFO ----
if wants sound; then
mkfifo "$work/sound.fifo" "$work/go.fifo"
exec {go}<>"$work/go.fifo"
python3 "$root/bench/key_to_sound.py" "$work/sound.fifo" 48000 "${MEASURE_SHOTS_FIRED:-9}" 1.3 <&$go >"$work/sound.txt" 2>&1 &
sound_pid=$!
# SDL's disk driver writes through stdio, which would hold every other block back until the next: the
# preloaded module opens its file unbuffered, so each block reaches the FIFO when the game hands it over.
unbuffered="$(dirname "$program")/bench/libbench_unbuffered_disk_audio.so"
[ -f "$unbuffered" ] || { echo "measure.sh: $unbuffered is missing; the sound figure is up to a block late" >&2; unbuffered=""; }
LD_PRELOAD="$unbuffered" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.fifo" start_game "$work/sound.log"
focus "$(window_of '^Menu For Kelvari$')"
xdotool key ctrl+g
play=$(window_of '^Kelvari( \[.*\])?$')
focus "$play"
xdotool key ctrl+s
sleep 4  # both "LevelDone" of the start have played
echo go >&$go
wait "$sound_pid" || true
stop_game
sed 's/^/  /' "$work/sound.txt" | grep -v RESULT || true
report "key to first GunShot sample handed over" "$(sed -n 's/^RESULT //p' "$work/sound.txt")"

fi

# ---- long recordings replayed without a window: frames per second, and memory that stays flat ----
maker="$(dirname "$program")/bench/bench_long_recording"
if wants replay && [ -x "$maker" ]; then
for frames in ${MEASURE_REPLAY_FRAMES:-1000000 10000000}; do
  "$maker" "$work/long.rec" "$frames" >/dev/null
  bytes=$(stat -c %s "$work/long.rec")
  # Timed alone, then run again with its memory read every half second.
  start=$(now_ns)
  "$program" --replay "$work/long.rec" --headless >"$work/replay.txt"
  elapsed_ns=$(( $(now_ns) - start ))
  "$program" --replay "$work/long.rec" --headless >"$work/replay.txt" &
  game_pid=$!
  own="" hwm=""
  while kill -0 "$game_pid" 2>/dev/null; do
    # the last reading before the end, once the replay is well under way
    # (a replay that has just ended, not yet waited for, has neither)
    peak=$(awk '/VmHWM/ {printf "%.1f MB", $2/1024}' /proc/"$game_pid"/status 2>/dev/null) || peak=""
    [ -n "$peak" ] && now=$(own_memory 2>/dev/null) && own=$now hwm=$peak
    sleep 0.5
  done
  wait "$game_pid"
  game_pid=""
  report "replay without a window, $frames frames" \
    "$(python3 -c "print(f'{$frames / ($elapsed_ns / 1e9) / 1000:.0f} k frames/s, {$bytes / 1e6:.1f} MB file')")"
  report "  its own memory near the end" "$own, peak resident $hwm"
done
fi

# ---- the playing figure's reference: the bare window repainting a small square 60 times a second ----
if wants bare && [ -x "$bare" ]; then
  launched="$bare" launch_args=--repaint start_game "$work/bare-repaint.log"
  sleep 1
  cpu_time "$game_pid" "$phase_seconds"
  report "a bare Qt window repainting 32 x 32 at 60 Hz" \
    "$(python3 -c "print(f'{$cpu_ns / ($wall_us * 1000) * 100:.2f} % of a core')")"
  stop_game
fi
