# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes 8-bit unsigned mono PCM RIFF WAVE files."""
import random
import wave

RATE = 11025


def write_u8(path, samples, seed=0):
    """samples: floats in -1..1. A little triangular dither keeps quiet fades from turning into
    stair steps; it fades out with the signal so silence stays exactly 128."""
    rng = random.Random(seed)
    data = bytearray()
    for s in samples:
        s = max(-1.0, min(1.0, s))
        dither = (rng.random() - rng.random()) * min(1.0, abs(s) * 40.0)
        data.append(max(0, min(255, int(round(128 + s * 127 + dither)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(data))
