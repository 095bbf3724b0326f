# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's icon: the game's fighter, nose up, on a round patch of night sky with a few stars, so
it reads on light and dark desktops alike. Drawn at each size rather than scaled, so the small icons stay
sharp."""
import math

from . import craft

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SKY_INNER = (22, 30, 58)
SKY_OUTER = (4, 6, 16)
RIM = (96, 112, 150)
# Stars as (x, y, radius) in units of the icon's size, centre (0, 0); only drawn where they show.
STARS = [(-0.30, -0.26, 0.012), (0.27, -0.31, 0.010), (0.33, 0.12, 0.013), (-0.34, 0.17, 0.010),
         (0.12, 0.36, 0.009), (-0.16, -0.38, 0.008), (0.38, -0.08, 0.008)]
SHIP_SPAN = 29.0  # the fighter's length in its own units (nose to nozzle)


def _sky(u, v, size):
    """Colour and coverage of the round backdrop at (u, v), in units of the icon's size."""
    r = math.hypot(u, v)
    if r > 0.48:
        return None
    if r > 0.48 - max(0.02, 1.0 / size):
        return RIM
    for sx, sy, sr in STARS:
        if size >= 32 and math.hypot(u - sx, v - sy) < max(sr, 0.6 / size):
            return (200, 210, 230)
    t = r / 0.48
    return tuple(a + (b - a) * t * t for a, b in zip(SKY_INNER, SKY_OUTER))


def icon(size):
    """Rows of (r, g, b, a)."""
    samples = 8 if size <= 32 else 4 if size <= 64 else 2
    ship_scale = SHIP_SPAN / (0.74 * size)  # fighter units per icon pixel
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = cover = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples - size / 2.0
                    y = py + (sy + 0.5) / samples - size / 2.0
                    hit = craft.fighter_shader(x * ship_scale, y * ship_scale + 0.9, 1.0, 0.0)
                    if hit:
                        color = hit[:3]
                    else:
                        color = _sky(x / size, y / size, size)
                        if color is None:
                            continue
                    r, g, b, cover = r + color[0], g + color[1], b + color[2], cover + 1.0
            if cover == 0.0:
                row.append((0, 0, 0, 0))
                continue
            alpha = cover / (samples * samples)
            row.append(tuple(max(0, min(255, int(round(ch / cover)))) for ch in (r, g, b))
                       + (int(round(alpha * 255)),))
        rows.append(row)
    return rows
