# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tumbling asteroids: a lumpy, ridged, cratered mesh turned a step further about a fixed axis in every
cell (a true rotation of the same rock), lit from the top left of the screen in every cell alike and
drawn in greys from black to about 170 on a pure white key."""
import math
import random

WHITE = (255, 255, 255)
BRIGHTEST = 170
LIGHT = (-0.58, -0.62, 0.53)


def _normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def _icosphere(levels):
    t = (1 + 5 ** 0.5) / 2
    verts = [_normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                      (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
             (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(levels):
        cache = {}

        def middle(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                verts.append(_normalize(tuple((p + q) / 2 for p, q in zip(verts[a], verts[b]))))
                cache[key] = len(verts) - 1
            return cache[key]
        new_faces = []
        for a, b, c in faces:
            ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
            new_faces += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = new_faces
    return verts, faces


# Two different rocks: the large one a long, lumpy potato with broad craters, the small one a blocky
# chip, cut flat by a few fractures, with small pits.
STYLES = {
    "large": dict(levels=3, squash=(1.0, 0.95, 0.9), lumps=16, lump_amp=0.13, craters=9, crater_size=(0.2, 0.42),
                  cuts=0, ridges=0.06),
    "small": dict(levels=2, squash=(1.0, 0.95, 0.9), lumps=10, lump_amp=0.1, craters=5, crater_size=(0.16, 0.3),
                  cuts=5, ridges=0.05),
}


def _ridges(v, waves):
    """Sharp crests where sine waves across the surface turn: ridges and grooves in the rock."""
    total = 0.0
    for d, freq, phase, amp in waves:
        total += amp * (1.0 - 2.0 * abs(math.sin(freq * sum(a * b for a, b in zip(v, d)) + phase)))
    return total


def make_rock(seed, style="large"):
    """A rough rock: vertices pushed in and out by lumps, ridges and craters, and cut flat where it has
    split; each vertex has a shade of its own (darker in the craters, lighter on their rims)."""
    rng = random.Random(seed)
    st = STYLES[style]
    verts, faces = _icosphere(st["levels"])
    squash = st["squash"]

    def direction():
        return _normalize((rng.gauss(0, 1), rng.gauss(0, 1), rng.gauss(0, 1)))

    lumps = [(direction(), rng.uniform(-st["lump_amp"], st["lump_amp"]), rng.uniform(0.3, 0.9))
             for _ in range(st["lumps"])]
    craters = [(direction(), rng.uniform(*st["crater_size"])) for _ in range(st["craters"])]
    waves = [(direction(), rng.uniform(3.0, 6.0), rng.uniform(0, math.pi), st["ridges"] / (i + 1))
             for i in range(4)]
    cuts = [(direction(), rng.uniform(0.76, 0.86)) for _ in range(st["cuts"])]
    shaped, albedo = [], []
    for v in verts:
        r = 1.0 + _ridges(v, waves)
        for d, amp, width in lumps:
            dot = sum(a * b for a, b in zip(v, d))
            r += amp * math.exp(-((1 - dot) / (width * width * 0.5)))
        shade = 0.8 + 0.35 * rng.random()
        for d, size in craters:
            angle = math.acos(max(-1.0, min(1.0, sum(a * b for a, b in zip(v, d)))))
            x = angle / size
            if x < 1.0:
                r -= 0.16 * size * 3 * (1 - x * x)  # bowl
                shade *= 0.62 + 0.3 * x
            elif x < 1.45:
                r += 0.05 * size * 3 * math.sin((x - 1.0) / 0.45 * math.pi)  # raised rim
                shade *= 1.12
        for n, depth in cuts:  # a flat fracture face: the rock ends at that plane
            along = sum(a * b for a, b in zip(v, n))
            if along > 0 and r * along > depth:
                r = depth / along
                shade *= 1.05
        r += rng.uniform(-0.02, 0.02)  # grit
        shaped.append(tuple(c * r * k for c, k in zip(v, squash)))
        albedo.append(shade)
    largest = max(math.sqrt(sum(c * c for c in v)) for v in shaped)
    shaped = [tuple(c / largest for c in v) for v in shaped]
    return shaped, faces, albedo


def _rotation(axis, angle):
    x, y, z = _normalize(axis)
    c, s = math.cos(angle), math.sin(angle)
    t = 1 - c
    return ((t * x * x + c, t * x * y - s * z, t * x * z + s * y),
            (t * x * y + s * z, t * y * y + c, t * y * z - s * x),
            (t * x * z - s * y, t * y * z + s * x, t * z * z + c))


def render_rock(rock, size, radius, angle, axis, samples=3):
    """One cell: rows of (r, g, b); uncovered pixels are pure white."""
    verts, faces, albedo = rock
    m = _rotation(axis, angle)
    big = size * samples
    scale = radius * samples
    centre = big / 2.0
    turned = [tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3)) for v in verts]
    screen = [(centre + v[0] * scale, centre + v[1] * scale, v[2]) for v in turned]
    depth = [[-1e9] * big for _ in range(big)]
    shade = [[None] * big for _ in range(big)]
    light = _normalize(LIGHT)
    for a, b, c in faces:
        pa, pb, pc = turned[a], turned[b], turned[c]
        u = tuple(q - p for p, q in zip(pa, pb))
        w = tuple(q - p for p, q in zip(pa, pc))
        n = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        if sum(nc * pc_ for nc, pc_ in zip(n, pa)) < 0:
            n = tuple(-nc for nc in n)
        if n[2] <= 0:
            continue  # facing away
        n = _normalize(n)
        diffuse = max(0.0, sum(p * q for p, q in zip(n, light)))
        grey = (0.1 + 0.95 * diffuse) * (albedo[a] + albedo[b] + albedo[c]) / 3
        (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = screen[a], screen[b], screen[c]
        area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
        if abs(area) < 1e-9:
            continue
        for py in range(max(0, int(min(y0, y1, y2))), min(big, int(max(y0, y1, y2)) + 1)):
            for px in range(max(0, int(min(x0, x1, x2))), min(big, int(max(x0, x1, x2)) + 1)):
                sx, sy = px + 0.5, py + 0.5
                l0 = ((x1 - sx) * (y2 - sy) - (x2 - sx) * (y1 - sy)) / area
                l1 = ((x2 - sx) * (y0 - sy) - (x0 - sx) * (y2 - sy)) / area
                l2 = 1 - l0 - l1
                if l0 < 0 or l1 < 0 or l2 < 0:
                    continue
                z = l0 * z0 + l1 * z1 + l2 * z2
                if z > depth[py][px]:
                    depth[py][px] = z
                    shade[py][px] = grey
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total, covered = 0.0, 0
            for sy in range(samples):
                for sx in range(samples):
                    g = shade[y * samples + sy][x * samples + sx]
                    if g is not None:
                        total += g
                        covered += 1
            # A pixel is rock when the rock covers most of it, in the rock's own shade: a sheet drawn
            # with a key colour cannot blend, and fading the edge to black would outline the rock
            # wherever it passes over something bright.
            if covered * 2 <= samples * samples:
                row.append(WHITE)
            else:
                v = int(round(min(1.0, total / covered) * BRIGHTEST))
                row.append((v, v, v))
        rows.append(row)
    return rows


def rock_sheet(columns, rows, cell, radius, seed, axis, style="large"):
    rock = make_rock(seed, style)
    sheet = [[WHITE] * (columns * cell) for _ in range(rows * cell)]
    count = columns * rows
    for k in range(count):
        # One whole turn over the cells, so the last cell leads back into the first.
        pixels = render_rock(rock, cell, radius, 2 * math.pi * k / count, axis)
        for y, row in enumerate(pixels):
            sheet[(k // columns) * cell + y][(k % columns) * cell:(k % columns + 1) * cell] = row
    return sheet
