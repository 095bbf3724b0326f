# Sourced: start_xserver / stop_xserver run a private Xvfb display with the openbox window manager
# (without a window manager no window is ever activated) and export KELVARI_TEST_DISPLAY for the tests
# that need a real X server.
start_xserver() {
  local n
  for n in $(seq 91 120); do
    [ -e "/tmp/.X${n}-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/tmp/kelvari-xvfb-$n.log 2>&1 &
  XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=":$n" openbox >/tmp/kelvari-openbox-$n.log 2>&1 &
  OPENBOX_PID=$!
  for i in $(seq 1 100); do
    DISPLAY=":$n" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  export KELVARI_TEST_DISPLAY=":$n"
}
stop_xserver() {
  [ -n "${OPENBOX_PID:-}" ] && kill "$OPENBOX_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
}
