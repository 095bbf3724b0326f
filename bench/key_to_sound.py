#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Time from a key press to the first sample of the sound it starts, as handed to the sound device.

The game runs with SDL's disk driver writing into a FIFO; this reads the FIFO on a thread of its own and
stamps every block as it arrives (the driver writes each block the moment the game has mixed it). Keys are
pressed through XTEST, as xdotool does, stamped right after they are flushed to the X server. For each
press the first sounding sample after it, in silence before it, gives the delay: when its block was handed
over, and when the sample itself is due to play (its place in the block added).

Usage: key_to_sound.py FIFO RATE PRESSES GAP_SECONDS [KEYSYM]   (DISPLAY names the X server)
Reads the FIFO at once, and begins pressing when a line arrives on its input. Prints one line per press,
then the median and spread.
"""
import ctypes
import os
import struct
import sys
import threading
import time

fifo, rate, presses, gap = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
keysym_name = sys.argv[5] if len(sys.argv) > 5 else "space"
SOUNDING = 256  # louder than a whisper, as the sound tests count it

blocks = []  # (arrival ns, first sample index, samples)
lock = threading.Lock()


def reader():
    # Opened for reading and writing: a writer that closes (the game closes its device after a silence)
    # never ends the reading, and the next opening of the device is read on.
    fd = os.open(fifo, os.O_RDWR)
    index = 0
    pending = b""
    while True:
        data = os.read(fd, 65536)
        now = time.monotonic_ns()
        data = pending + data
        usable = len(data) - len(data) % 2
        pending = data[usable:]
        samples = struct.unpack(f"<{usable // 2}h", data[:usable])
        with lock:
            blocks.append((now, index, samples))
        index += len(samples)


threading.Thread(target=reader, daemon=True).start()

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("key_to_sound: cannot open the X display")
keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(keysym_name.encode()))


def press(down):
    xtst.XTestFakeKeyEvent(display, keycode, 1 if down else 0, 0)
    x11.XSync(display, 0)  # the server has the key when this returns
    return time.monotonic_ns()


def first_sound_after(t_ns):
    """(block arrival, sample due) of the first sounding sample in a block that arrived after t_ns, or None
    when the blocks just before t_ns were not silent."""
    with lock:
        snapshot = list(blocks)
    before = [b for b in snapshot if b[0] <= t_ns][-3:]
    if any(abs(s) > SOUNDING for b in before for s in b[2]):
        return None  # something else still sounded: no clean measurement
    for arrival, _, samples in (b for b in snapshot if b[0] > t_ns):
        for k, s in enumerate(samples):
            if abs(s) > SOUNDING:
                return arrival, arrival + k * 1_000_000_000 // rate
    return None


sys.stdin.readline()  # the game is playing and quiet: begin
handed, due, skipped = [], [], 0
for _ in range(presses):
    t = press(True)
    time.sleep(0.12)
    press(False)
    time.sleep(gap)
    found = first_sound_after(t)
    if found is None:
        skipped += 1
        print("press: no clean measurement (another sound, or no shot)")
        continue
    handed.append((found[0] - t) / 1e6)
    due.append((found[1] - t) / 1e6)
    print(f"press: first sample handed over after {handed[-1]:.1f} ms, due to play after {due[-1]:.1f} ms")


def median(values):
    v = sorted(values)
    return v[len(v) // 2] if len(v) % 2 else (v[len(v) // 2 - 1] + v[len(v) // 2]) / 2


# The block the device took at a time, as the FIFO received them (one write a block when unbuffered).
with lock:
    block = median([len(b[2]) for b in blocks]) if blocks else 0
if handed:
    print(f"RESULT handed median {median(handed):.1f} ms ({min(handed):.1f}-{max(handed):.1f}), "
          f"due median {median(due):.1f} ms, {len(handed)} presses, {skipped} skipped, blocks of {block:.0f} samples")
else:
    print(f"RESULT no clean measurement ({skipped} skipped)")
