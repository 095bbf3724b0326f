#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Kelvari's nine sprite sheets and its icons and synthesises its five sounds into assets/.

Usage: tools/make_assets.py [sheets|sounds|icons]   (all three when no argument is given)
Python 3 standard library only; the output is deterministic."""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import bmp, craft, explosion, quantize, rocks, space  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")

BLACK, WHITE = (0, 0, 0), (255, 255, 255)
# The eight colours of the game's fixed colour set that the fighter's table repeats; the table's other
# 248 colours are all new, so the shared colour table fills while the fighter is offered.
FIGHTER_FIXED = [BLACK, (128, 0, 0), (0, 0, 128), (128, 128, 128), (192, 192, 192), (255, 0, 0),
                 (0, 0, 255), WHITE]
SYSTEM_FIXED = FIGHTER_FIXED + [(0, 128, 0), (128, 128, 0), (128, 0, 128), (0, 128, 128), (0, 255, 0),
                                (255, 255, 0), (255, 0, 255), (0, 255, 255)]


def _path(name):
    return os.path.join(ASSETS, name)


def fighter():
    pixels = craft.orientation_sheet(6, 6, 32, 32, craft.fighter_shader, 15.5, solid_edges=True)
    hist = quantize.histogram_of(pixels, skip={BLACK})
    new = quantize.reduce_colors(hist, 248)
    new = quantize.make_distinct(new, SYSTEM_FIXED)
    # Pad with unused shades if the picture has fewer colours, so exactly 248 entries are new.
    shade = 1
    while len(new) < 248:
        new += quantize.make_distinct([(shade, shade + 1, shade + 2)], SYSTEM_FIXED + new)
        shade += 3
    # The most used colours first: if the table fills, the ones dropped are the rarest.
    index = quantize.index_image(pixels, FIGHTER_FIXED + new, {BLACK: 0}, excluded={0})
    counts = [0] * 256
    for row in index:
        for i in row:
            counts[i] += 1
    order = sorted(range(8, 256), key=lambda i: -counts[i])
    palette = FIGHTER_FIXED + [new[i - 8] for i in order]
    remap = list(range(8)) + [0] * 248
    for position, old in enumerate(order):
        remap[old] = 8 + position
    bmp.write_indexed(_path("Fighter.bmp"), 192, 192, 8, palette, [[remap[i] for i in row] for row in index])


def keyed_indexed(name, pixels, key, exact_colors):
    """An 8-bit sheet whose key colour sits at the last entry and appears only where the picture is
    background; `exact_colors` keep their exact values."""
    width, height = len(pixels[0]), len(pixels)
    hist = quantize.histogram_of(pixels, skip={key} | set(exact_colors))
    new = quantize.reduce_colors(hist, 255 - len(exact_colors))
    new = quantize.make_distinct(new, [key] + list(exact_colors))
    while len(new) < 255 - len(exact_colors):
        new += quantize.make_distinct([BLACK], [key] + list(exact_colors) + new)
    palette = list(exact_colors) + new + [key]
    exact = {c: i for i, c in enumerate(exact_colors)}
    exact[key] = 255
    index = quantize.index_image(pixels, palette, exact, excluded={255})
    bmp.write_indexed(_path(name), width, height, 8, palette, index)


def sheets():
    os.makedirs(ASSETS, exist_ok=True)
    fighter()
    bmp.write_rgb32(_path("Asteroids.bmp"), 160, 192,
                    rocks.rock_sheet(5, 6, 32, 15.7, seed=1, axis=(0.35, 1.0, 0.25)))
    bmp.write_rgb32(_path("AsteroidsSmall.bmp"), 120, 96,
                    rocks.rock_sheet(5, 4, 24, 11.8, seed=5, axis=(1.0, 0.45, -0.3), style="small"))
    keyed_indexed("Explosion.bmp", explosion.explosion_sheet(), WHITE, [explosion.CORE])
    bmp.write_rgb32(_path("GreenGun.bmp"), 48, 48, craft.orientation_sheet(6, 6, 8, 8, craft.gun_shader, 4.2))
    bmp.write_rgb32(_path("Missle.bmp"), 144, 120,
                    craft.orientation_sheet(6, 6, 24, 20, craft.missile_shader, 9.8, solid_edges=True))
    stars = space.star_field()
    bmp.write_indexed(_path("Stars.bmp"), 320, 240, 8, [(g, g, g) for g in range(256)], stars)
    vga = [BLACK, (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), WHITE]
    bmp.write_indexed(_path("Dot.bmp"), 1, 1, 4, vga, [[vga.index((0, 0, 255))]])
    keyed_indexed("Saturn.bmp", space.saturn(), WHITE, [])


def program_icons():
    from assetgen import icons, png
    folder = os.path.join(ASSETS, "icons")
    os.makedirs(folder, exist_ok=True)
    for size in icons.SIZES:
        png.write_rgba(os.path.join(folder, "kelvari-%d.png" % size), size, size, icons.icon(size))


def sounds():
    from assetgen import sounds as synth
    os.makedirs(ASSETS, exist_ok=True)
    synth.write_all(ASSETS)


if __name__ == "__main__":
    what = sys.argv[1:] or ["sheets", "sounds", "icons"]
    if "sheets" in what:
        sheets()
    if "sounds" in what:
        sounds()
    if "icons" in what:
        program_icons()
