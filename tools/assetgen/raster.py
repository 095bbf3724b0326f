# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Small software renderer: supersampled shapes in a rotated local frame, composited over black."""
import math


def inside_polygon(x, y, points):
    hit = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def mirrored(points):
    """The polygon and its mirror image across the local y axis."""
    return [(-x, y) for (x, y) in reversed(points)]


def render_rotated(width, height, angle_deg, shader, reach, samples=4):
    """Renders shader(x, y, cos, sin) -> (r, g, b, a) or None in a frame whose -y axis (the nose)
    is turned clockwise on screen by angle_deg, centred in the cell. Returns rows of (r, g, b, coverage);
    uncovered samples count as black so edges fade into the dark play field."""
    c = math.cos(math.radians(angle_deg))
    s = math.sin(math.radians(angle_deg))
    cx, cy = width / 2.0, height / 2.0
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            if math.hypot(px + 0.5 - cx, py + 0.5 - cy) > reach + 1.0:
                row.append((0, 0, 0, 0.0))
                continue
            r = g = b = cover = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    wx = px + (sx + 0.5) / samples - cx
                    wy = py + (sy + 0.5) / samples - cy
                    # Screen -> local: undo the clockwise turn.
                    lx = c * wx + s * wy
                    ly = -s * wx + c * wy
                    hit = shader(lx, ly, c, s)
                    if hit:
                        a = hit[3]
                        r += hit[0] * a
                        g += hit[1] * a
                        b += hit[2] * a
                        cover += a
            n = samples * samples
            row.append((r / n, g / n, b / n, cover / n))
        rows.append(row)
    return rows


def to_rgb(value):
    return tuple(max(0, min(255, int(round(v)))) for v in value[:3])


def paste(sheet, cell_rows, left, top):
    for y, row in enumerate(cell_rows):
        for x, p in enumerate(row):
            sheet[top + y][left + x] = p


def blank(width, height, color):
    return [[color] * width for _ in range(height)]


def _hash(ix, iy, seed):
    h = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def value_noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx = fx * fx * (3 - 2 * fx)
    fy = fy * fy * (3 - 2 * fy)
    a = _hash(ix, iy, seed) + (_hash(ix + 1, iy, seed) - _hash(ix, iy, seed)) * fx
    b = _hash(ix, iy + 1, seed) + (_hash(ix + 1, iy + 1, seed) - _hash(ix, iy + 1, seed)) * fx
    return a + (b - a) * fy


def fbm(x, y, seed, octaves=4):
    total, amplitude, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += value_noise(x, y, seed + o * 101) * amplitude
        norm += amplitude
        x, y, amplitude = x * 2.03, y * 2.03, amplitude * 0.5
    return total / norm


def lerp_color(stops, t):
    """stops: [(t, (r, g, b))] ascending."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            f = (t - t0) / (t1 - t0)
            return tuple(a + (b - a) * f for a, b in zip(c0, c1))
    return stops[-1][1]
