# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The explosion: eight cells on a pure white key, from a spark through a fireball with a pale yellow
core to a dark red ember."""
import math

from . import raster

CORE = (255, 255, 204)
WHITE = (255, 255, 255)
HEAT = [(0.0, (52, 6, 4)), (0.18, (120, 18, 8)), (0.38, (196, 48, 10)), (0.56, (240, 112, 22)),
        (0.7, (255, 170, 48)), (0.8, (255, 222, 110)), (0.86, CORE)]

# Per cell: radius, heat of the centre, share of the fire torn away, spikes of the first spark.
# A small spark of a few pixels first, the fireball growing until it fills the cell by cell 4, then
# breaking up and dying down to an ember.
CELLS = [(2.6, 1.15, 0.0, 0.5), (6.0, 1.1, 0.0, 0.15), (9.8, 1.08, 0.0, 0.0), (13.0, 1.05, 0.0, 0.0),
         (15.6, 0.98, 0.05, 0.0), (15.2, 0.74, 0.3, 0.0), (11.5, 0.5, 0.45, 0.0), (6.0, 0.28, 0.3, 0.0)]


def _sample(x, y, k):
    radius, hot, torn, spikes = CELLS[k]
    d = math.hypot(x, y)
    angle = math.atan2(y, x)
    billow = raster.fbm(math.cos(angle) * 2.2 + 7, math.sin(angle) * 2.2 + k * 0.37, 11, 3)
    edge = radius * (0.78 + 0.4 * billow)
    if spikes:
        ray = abs(math.cos(angle * 4 + 0.4)) ** 12
        edge = max(edge, radius * (0.5 + 1.9 * ray * spikes))
    if d >= edge:
        return None
    swirl = raster.fbm(x * 0.22 + 3.1, y * 0.22 + k * 1.7, 5, 4)
    if torn and swirl < torn * 0.95 + 0.12 * (d / edge):
        return None
    heat = hot * (1.0 - (d / edge) ** 1.6) + 0.35 * (swirl - 0.5)
    if k == 0:
        heat += 0.3
    heat = max(0.0, min(1.0, heat))
    return heat


def cell_pixels(k, size=32, samples=4):
    rows = []
    half = size / 2.0
    for py in range(size):
        row = []
        for px in range(size):
            heats = []
            for sy in range(samples):
                for sx in range(samples):
                    h = _sample(px + (sx + 0.5) / samples - half, py + (sy + 0.5) / samples - half, k)
                    if h is not None:
                        heats.append(h)
            if not heats:
                row.append(WHITE)
                continue
            if len(heats) == samples * samples and min(heats) >= HEAT[-1][0]:
                row.append(CORE)  # the core is exactly pale yellow
                continue
            # Fire where it covers most of the pixel, in the fire's own colour: a keyed sheet cannot
            # blend its edge, and darkening it would ring the fireball in black over bright things.
            if len(heats) * 2 <= samples * samples:
                row.append(WHITE)
                continue
            colors = [raster.lerp_color(HEAT, h) for h in heats]
            mean = [sum(c[i] for c in colors) / len(colors) for i in range(3)]
            color = raster.to_rgb(mean)
            row.append(color if color != WHITE else CORE)
        rows.append(row)
    return rows


def explosion_sheet():
    sheet = raster.blank(256, 32, WHITE)
    for k in range(8):
        raster.paste(sheet, cell_pixels(k), 32 * k, 0)
    return sheet
