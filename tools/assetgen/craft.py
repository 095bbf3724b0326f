# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The fighter, missile and gun-bolt sheets: 36 orientations each, cell 0 nose up, 10 degrees
clockwise per cell, drawn from above over black."""
import math

from . import raster

LIGHT = (-0.55, -0.6, 0.58)  # from the top left of the screen, towards the viewer


def _local_light(c, s):
    lx, ly, lz = LIGHT
    return (c * lx + s * ly, -s * lx + c * ly, lz)


def _lit(base, normal, light, ambient=0.38, specular=0.0, shine=16):
    nx, ny, nz = normal
    length = math.sqrt(nx * nx + ny * ny + nz * nz)
    nx, ny, nz = nx / length, ny / length, nz / length
    diffuse = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
    # Half vector between the light and the viewer (0, 0, 1).
    hx, hy, hz = light[0], light[1], light[2] + 1.0
    hl = math.sqrt(hx * hx + hy * hy + hz * hz)
    highlight = max(0.0, (nx * hx + ny * hy + nz * hz) / hl) ** shine * specular
    k = ambient + (1.0 - ambient) * 1.25 * diffuse
    return tuple(min(254.0, ch * k + 255 * highlight) for ch in base)


# The fighter, nose towards -y, 1 unit = 1 pixel.
FUSELAGE = [(0.0, -15.0), (0.9, -13.0), (1.7, -10.0), (2.3, -6.0), (2.5, 0.0), (2.4, 6.0),
            (2.0, 11.0), (1.5, 13.3), (-1.5, 13.3), (-2.0, 11.0), (-2.4, 6.0), (-2.5, 0.0),
            (-2.3, -6.0), (-1.7, -10.0), (-0.9, -13.0)]
WING = [(2.0, -3.5), (12.8, 4.6), (12.8, 7.2), (2.0, 5.8)]
TAIL = [(1.8, 7.8), (7.0, 11.6), (7.0, 13.4), (1.6, 12.8)]
SILVER = (206, 210, 216)
WING_GREY = (182, 186, 194)
RED = (226, 34, 30)
GLASS = (34, 80, 214)


def _half_width(y):
    right = [p for p in FUSELAGE if p[0] >= 0]
    for (x0, y0), (x1, y1) in zip(right, right[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return 0.1


def fighter_shader(x, y, c, s):
    light = _local_light(c, s)
    side = 1 if x >= 0 else -1
    ax = abs(x)
    if raster.inside_polygon(x, y, FUSELAGE):
        hw = max(0.3, _half_width(y))
        a = max(-1.0, min(1.0, x / hw)) * 1.25
        slope = -0.55 if y < -9 else 0.0
        normal = (math.sin(a), slope, math.cos(a))
        if -11.5 < y < -2.5:  # canopy
            t = (y + 11.5) / 9.0
            cw = 1.45 * math.sin(math.pi * t) ** 0.6
            if ax < cw:
                ca = (x / cw) * 1.3
                return _lit(GLASS, (math.sin(ca), -0.3, math.cos(ca)), light, 0.45, 0.9, 12) + (1.0,)
        if ax < 0.55 and -2.5 <= y < 10.0:  # stripe along the spine
            return _lit((40, 88, 210), normal, light, 0.5) + (1.0,)
        if y > 11.6 and ax < 1.3:  # jet nozzle
            return _lit((78, 78, 86), normal, light, 0.5) + (1.0,)
        return _lit(SILVER, normal, light, 0.42, 0.35) + (1.0,)
    if raster.inside_polygon(ax, y, TAIL):
        return _lit(RED, (0.12 * side, 0.0, 1.0), light, 0.5, 0.2) + (1.0,)
    if raster.inside_polygon(ax, y, WING):
        # Slight dihedral, and the leading edge catches more light than the trailing edge.
        chord = (y - (-3.5 + (ax - 2.0) * 8.1 / 10.8)) / 9.0
        base = RED if ax > 10.4 else tuple(ch * (1.06 - 0.16 * chord) for ch in WING_GREY)
        if 0.0 <= chord < 0.07 or abs(ax - 6.6) < 0.22:  # panel lines
            base = tuple(ch * 0.8 for ch in base)
        return _lit(base, (0.2 * side, -0.05, 1.0), light, 0.45, 0.25) + (1.0,)
    return None


def missile_shader(x, y, c, s):
    light = _local_light(c, s)
    ax = abs(x)
    normal = (math.sin(max(-1.0, min(1.0, x / 1.05)) * 1.2), 0.0, 1.0)
    if -9.3 <= y < -5.4 and ax < 1.05 * min(1.0, (y + 9.3) / 2.6):
        return _lit((255, 255, 255), normal, light, 0.9, 0.4) + (1.0,)
    if -1.5 <= y < 3.2 and 1.0 <= ax < 1.0 + 2.2 * (y + 1.5) / 4.7:
        return _lit(RED, (0.1 * (1 if x > 0 else -1), 0, 1), light, 0.6) + (1.0,)
    if -5.4 <= y < 4.0 and ax < 1.0:
        return _lit((188, 192, 204), normal, light, 0.5, 0.3) + (1.0,)
    if 4.0 <= y < 7.0 and ax < 1.0:
        return _lit((40, 96, 255), normal, light, 0.6) + (1.0,)
    if 7.0 <= y < 9.6 and ax < 1.1:
        a = (1.0 - (y - 7.0) / 2.6) * (1.0 - ax / 1.1)
        return (150, 200, 255, max(0.0, min(1.0, a * 1.6)))
    return None


def gun_shader(x, y, c, s):
    ax, ay = abs(x), abs(y)
    if ay > 3.0:  # rounded ends
        if math.hypot(ax, ay - 3.0) >= 1.0:
            return None
    elif ax >= 1.0:
        return None
    core = max(0.0, 1.0 - ax / 1.0)
    return (40 + 150 * core, 255, 40 + 150 * core, 1.0)


def _solid(pixel, least):
    """A pixel of a keyed sheet: the shape's own colour where it covers at least `least` of the pixel,
    otherwise the black key. Blending the edge with black instead would draw a dark outline round the
    craft wherever it passes over something bright."""
    r, g, b, cover = pixel
    if cover < least:
        return (0, 0, 0)
    color = raster.to_rgb((r / cover, g / cover, b / cover))
    return color if color != (0, 0, 0) else (1, 1, 1)


def orientation_sheet(columns, rows, cell_w, cell_h, shader, reach, samples=4, solid_edges=False):
    """Rows of (r, g, b) for the whole sheet; cell k is turned 10k degrees clockwise. With solid_edges
    the edge pixels keep the craft's colour instead of fading into the black play field."""
    sheet = raster.blank(columns * cell_w, rows * cell_h, (0, 0, 0))
    for k in range(columns * rows):
        cell = raster.render_rotated(cell_w, cell_h, 10 * k, shader, reach, samples)
        if solid_edges:
            colors = [[_solid(p, 0.45) for p in row] for row in cell]
        else:
            colors = [[raster.to_rgb(p) for p in row] for row in cell]
        raster.paste(sheet, colors, (k % columns) * cell_w, (k // columns) * cell_h)
    return sheet
