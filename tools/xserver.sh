# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: start_xserver / stop_xserver run a private Xvfb display with the openbox window manager
# (without a window manager no window is ever activated) and export KELVARI_TEST_DISPLAY for the tests
# that need a real X server.
start_xserver() {
  local fifo n i
  # Xvfb picks a free display number itself, so several test runs on one machine never share a display.
  fifo="$(mktemp -u /tmp/kelvari-xvfb-XXXXXX)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/tmp/kelvari-xvfb.log 2>&1 &
  XVFB_PID=$!
  read -r -t 20 n <"$fifo" || { echo "Xvfb did not start" >&2; rm -f "$fifo"; return 1; }
  rm -f "$fifo"
  for i in $(seq 1 300); do
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  # On a loaded machine openbox can fail to start or come up slowly: start it again until the display
  # names its window manager, and say so plainly when it never does.
  local try
  for try in 1 2 3; do
    DISPLAY=":$n" openbox >/tmp/kelvari-openbox-$n.log 2>&1 &
    OPENBOX_PID=$!
    for i in $(seq 1 300); do
      if DISPLAY=":$n" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        export KELVARI_TEST_DISPLAY=":$n"
        return 0
      fi
      kill -0 "$OPENBOX_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$OPENBOX_PID" 2>/dev/null || true
  done
  echo "openbox did not start on :$n (see /tmp/kelvari-openbox-$n.log)" >&2
  export KELVARI_TEST_DISPLAY=":$n"
}
stop_xserver() {
  [ -n "${OPENBOX_PID:-}" ] && kill "$OPENBOX_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
