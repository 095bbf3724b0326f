# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The backdrop: a seamless star field, a ringed planet on a white key, and the one-pixel "Dot"."""
import math
import random

from . import raster

WHITE = (255, 255, 255)


def star_field(width=320, height=240, count=2600, seed=7):
    """Grey levels of one-pixel stars on black; single pixels on a grid that wraps join without seams."""
    rng = random.Random(seed)
    field = [[0] * width for _ in range(height)]
    for _ in range(count):
        x, y = rng.randrange(width), rng.randrange(height)
        level = 28 + int(100 * rng.random() ** 3)
        if rng.random() < 0.015:
            level = 150 + rng.randrange(70)  # the odd brighter star
        field[y][x] = max(field[y][x], level)
    return field


# The planet, 1 unit = 1 pixel, centred in the picture; the ring plane is tilted towards the viewer
# and the whole planet leans to the left.
PLANET_RADIUS = 43.5
RINGS = [  # inner radius, outer radius, colour, opacity
    (1.24, 1.52, (112, 110, 108), 0.35),
    (1.52, 1.95, (196, 184, 160), 0.92),
    (1.95, 2.02, (60, 58, 56), 0.12),
    (2.02, 2.27, (166, 160, 148), 0.75),
]
ELEVATION = math.radians(21)
LEAN = math.radians(-17)
SUN = (-0.78, -0.2, 0.6)
BANDS = [(-1.0, (150, 162, 178)), (-0.72, (172, 170, 160)), (-0.45, (206, 190, 152)), (-0.25, (186, 164, 124)),
         (-0.05, (222, 208, 172)), (0.12, (198, 176, 136)), (0.3, (214, 198, 160)), (0.55, (176, 160, 128)),
         (0.78, (160, 166, 176)), (1.0, (140, 152, 170))]


def _norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def _axis():
    # Ring-plane normal: starts pointing up the screen (-y), tipped towards the viewer, then leaned.
    ny, nz = -math.cos(ELEVATION), math.sin(ELEVATION)
    c, s = math.cos(LEAN), math.sin(LEAN)
    return (-s * ny, c * ny, nz)


def _ring_at(radius):
    for inner, outer, color, opacity in RINGS:
        if inner * PLANET_RADIUS <= radius < outer * PLANET_RADIUS:
            ripple = 0.88 + 0.12 * math.sin(radius * 2.3) * math.sin(radius * 0.7)
            return tuple(ch * ripple for ch in color), opacity
    return None


def _shadowed_by_planet(p, sun):
    # Does the ray from p towards the sun pass through the planet?
    along = sum(a * b for a, b in zip(p, sun))
    if along > 0:
        return False
    closest = sum(c * c for c in p) - along * along
    return closest < PLANET_RADIUS ** 2


def _sample(x, y, axis, sun):
    """Colour and coverage of the ray through (x, y) looking into the screen."""
    planet = None
    r2 = x * x + y * y
    if r2 < PLANET_RADIUS ** 2:
        z = math.sqrt(PLANET_RADIUS ** 2 - r2)
        n = (x / PLANET_RADIUS, y / PLANET_RADIUS, z / PLANET_RADIUS)
        latitude = sum(a * b for a, b in zip(n, axis))
        base = raster.lerp_color(BANDS, -latitude)
        light = max(0.0, sum(a * b for a, b in zip(n, sun)))
        shade = 0.16 + 0.92 * light ** 0.8
        shade *= 0.75 + 0.25 * n[2]  # darker towards the limb
        # The rings cast their shadow across the globe.
        p = (x, y, z)
        denom = sum(a * b for a, b in zip(axis, sun))
        if abs(denom) > 1e-6:
            t = -sum(a * b for a, b in zip(axis, p)) / denom
            if t > 0:
                hit = tuple(a + t * b for a, b in zip(p, sun))
                ring = _ring_at(math.sqrt(sum(c * c for c in hit)))
                if ring:
                    shade *= 1 - 0.65 * ring[1]
        planet = (tuple(c * shade for c in base), z)
    ring_hit = None
    if abs(axis[2]) > 1e-6:
        z = -(axis[0] * x + axis[1] * y) / axis[2]
        radius = math.sqrt(r2 + z * z)
        ring = _ring_at(radius)
        if ring:
            p = (x, y, z)
            lit = 0.35 if _shadowed_by_planet(p, sun) else 1.0
            ring_hit = (tuple(c * lit for c in ring[0]), ring[1], z)
    if planet and ring_hit and ring_hit[2] > planet[1]:
        color, opacity, _ = ring_hit
        return tuple(c * opacity + p * (1 - opacity) for c, p in zip(color, planet[0])), 1.0
    if planet:
        return planet[0], 1.0
    if ring_hit:
        color, opacity, _ = ring_hit
        return color, opacity
    return None


def saturn(width=204, height=105, samples=3):
    axis = _axis()
    sun = _norm(SUN)
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = cover = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    hit = _sample(px + (sx + 0.5) / samples - width / 2, py + (sy + 0.5) / samples - height / 2,
                                  axis, sun)
                    if hit:
                        (cr, cg, cb), a = hit
                        r, g, b, cover = r + cr * a, g + cg * a, b + cb * a, cover + a
            n = samples * samples
            if cover / n < 0.04:
                row.append(WHITE)  # space: the key colour
            else:
                color = raster.to_rgb((r / n, g / n, b / n))
                row.append(color if color != WHITE else (254, 254, 254))
        rows.append(row)
    return rows
