# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The five sounds, synthesised at 11025 Hz to their exact lengths in samples."""
import math
import os
import random

from . import wav

RATE = wav.RATE
LENGTHS = {"GunShot": 2151, "AsteroidBoom": 7748, "ShipBoom": 11360, "LevelDone": 17855, "HighScore": 41926}


class OnePole:
    """A one-pole low-pass filter; cutoff in Hz."""

    def __init__(self, cutoff):
        self.a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.a * (x - self.y)
        return self.y


def _normalize(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def _fade_tail(samples, seconds):
    n = int(seconds * RATE)
    for i in range(n):
        samples[-1 - i] *= i / n
    samples[-1] = 0.0
    return samples


def _saturate(samples, drive):
    return [math.tanh(s * drive) / math.tanh(drive) for s in samples]


def gun_shot(n):
    rng = random.Random(11)
    low, body = OnePole(3200), OnePole(900)
    out = []
    for i in range(n):
        t = i / RATE
        white = rng.uniform(-1, 1)
        crack = (white - low(white) * 0.4) * math.exp(-t / 0.018)  # bright, very short
        thump = body(white) * 2.2 * math.exp(-t / 0.032)
        zap = math.sin(2 * math.pi * (1500 * t - 4200 * t * t)) * 0.25 * math.exp(-t / 0.03)
        attack = min(1.0, t / 0.0008)
        out.append(attack * (crack + thump + zap))
    return _fade_tail(_normalize(_saturate(_normalize(out, 1.0), 1.6), 0.97), 0.04)


def _rumble(n, seed, cutoff, envelope, drive, wobble_rate):
    rng = random.Random(seed)
    f1, f2, f3 = OnePole(cutoff), OnePole(cutoff), OnePole(cutoff * 0.35)
    wobble = OnePole(wobble_rate)
    out = []
    for i in range(n):
        t = i / RATE
        white = rng.uniform(-1, 1)
        rumble = f2(f1(white)) * 3.0 + f3(white) * 2.5
        # Slow random swell gives the roll of a blast.
        swell = 0.7 + 0.6 * abs(wobble(rng.uniform(-1, 1)) * 18)
        crackle = white * 0.25 * math.exp(-t / 0.04)
        out.append(envelope(t) * (rumble * swell + crackle))
    return _saturate(_normalize(out, 1.0), drive)


def asteroid_boom(n):
    length = n / RATE

    def envelope(t):
        hit = min(1.0, t / 0.004)
        return hit * (1.0 if t < 0.06 else math.exp(-(t - 0.06) / 0.17)) * (1 - t / length) ** 0.5

    out = _rumble(n, 23, 260, envelope, 2.2, 9)
    thump = [math.sin(2 * math.pi * (70 * i / RATE - 25 * (i / RATE) ** 2)) * math.exp(-i / RATE / 0.12) * 0.5
             for i in range(n)]
    return _fade_tail(_normalize([a + b for a, b in zip(out, thump)], 0.98), 0.05)


def ship_boom(n):
    def envelope(t):
        hit = min(1.0, t / 0.006)
        if t < 0.7:
            return hit * (1.0 - 0.25 * t / 0.7)
        return 0.75 * math.exp(-(t - 0.7) / 0.09)

    out = _rumble(n, 37, 650, envelope, 2.6, 6)
    return _fade_tail(_normalize(out, 0.98), 0.04)


def _tone(freq, t, brightness):
    """A band-limited square-ish tone: odd harmonics below the Nyquist limit."""
    total, h = 0.0, 1
    while h * freq < RATE / 2 - 200 and h <= 9:
        total += math.sin(2 * math.pi * h * freq * t) / h * brightness ** ((h - 1) / 2)
        h += 2
    return total


def level_done(n):
    # Three bright arpeggio bursts with two short pauses between them.
    bursts = [(0.0, [659.3, 830.6, 987.8]), (0.53, [740.0, 932.3, 1108.7]), (1.06, [880.0, 1108.7, 1318.5, 1760.0])]
    note = 0.13
    out = [0.0] * n
    for start, notes in bursts:
        for k, freq in enumerate(notes):
            begin = start + k * note
            hold = note if k < len(notes) - 1 else (0.42 - k * note if start < 1.0 else 0.56 - k * note)
            for i in range(int(begin * RATE), min(n, int((begin + hold) * RATE))):
                t = i / RATE - begin
                env = min(1.0, t / 0.004) * math.exp(-t / 0.22) * min(1.0, (hold - t) / 0.012)
                vibrato = 1 + 0.004 * math.sin(2 * math.pi * 6 * t)
                s = _tone(freq * vibrato, t, 0.55) + 0.5 * _tone(freq * 1.003, t, 0.4)
                out[i] += env * s
    return _fade_tail(_normalize(out, 0.9), 0.01)


def _brass(freq, t, length):
    attack = min(1.0, t / 0.025)
    release = min(1.0, max(0.0, (length - t) / 0.04))
    bright = 0.35 + 0.45 * math.exp(-t / 0.15)
    total, h = 0.0, 1
    while h * freq < RATE / 2 - 300 and h <= 10:
        total += math.sin(2 * math.pi * h * freq * t + h * 0.3) / h * bright ** (h - 1)
        h += 1
    return attack * release * total


def high_score(n):
    out = [0.0] * n
    # Opening fanfare, about half a second: two short calls and a held chord, at full level.
    fanfare = [(0.0, 0.09, [392.0, 523.3]), (0.1, 0.09, [392.0, 523.3]), (0.2, 0.34, [523.3, 659.3, 784.0])]
    for begin, length, chord in fanfare:
        for freq in chord:
            for i in range(int(begin * RATE), int((begin + length) * RATE)):
                t = i / RATE - begin
                out[i] += _brass(freq, t, length)
    # Then a gentler melody over a held chord that fades away to silence.
    melody = [(523.3, 0.22), (587.3, 0.22), (659.3, 0.22), (784.0, 0.44), (659.3, 0.22), (784.0, 0.22),
              (1046.5, 0.9)]
    begin = 0.53
    for freq, length in melody:
        for i in range(int(begin * RATE), min(n, int((begin + length) * RATE))):
            t = i / RATE - begin
            out[i] += 0.55 * _brass(freq, t, length)
        begin += length
    for freq in (261.6, 329.6, 392.0):
        for i in range(int(0.53 * RATE), n):
            t = i / RATE - 0.53
            out[i] += 0.22 * math.sin(2 * math.pi * freq * t) * min(1.0, t / 0.3) * (1 + 0.3 * math.sin(2 * math.pi * 0.9 * t))
    length = n / RATE
    out = [s * (1.0 if i / RATE < 0.53 else max(0.0, 1 - (i / RATE - 0.53) / (length - 0.53)) ** 1.3)
           for i, s in enumerate(out)]
    return _fade_tail(_normalize(out, 0.97), 0.02)


MAKERS = {"GunShot": gun_shot, "AsteroidBoom": asteroid_boom, "ShipBoom": ship_boom, "LevelDone": level_done,
          "HighScore": high_score}


def write_all(folder):
    for seed, (name, make) in enumerate(MAKERS.items()):
        samples = make(LENGTHS[name])
        assert len(samples) == LENGTHS[name]
        wav.write_u8(os.path.join(folder, name + ".wav"), samples, seed)
