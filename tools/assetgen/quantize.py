# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Median-cut colour reduction with a few k-means refinement passes, for the 8-bit sheets."""


def _nearest(color, palette):
    r, g, b = color
    best, best_d = 0, 1 << 30
    for i, (pr, pg, pb) in enumerate(palette):
        d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
        if d < best_d:
            best, best_d = i, d
    return best


def _median_cut(histogram, count):
    boxes = [list(histogram.items())]
    while len(boxes) < count:
        # Split the box with the widest spread weighted by its population.
        def score(box):
            if len(box) < 2:
                return -1
            spread = max(max(c[0][k] for c in box) - min(c[0][k] for c in box) for k in range(3))
            return spread * (sum(n for _, n in box) ** 0.5)
        box = max(boxes, key=score)
        if score(box) <= 0:
            break
        channel = max(range(3), key=lambda k: max(c[0][k] for c in box) - min(c[0][k] for c in box))
        box.sort(key=lambda c: c[0][channel])
        half, running, total = 0, 0, sum(n for _, n in box)
        for half, (_, n) in enumerate(box):
            running += n
            if running * 2 >= total:
                break
        half = max(1, min(len(box) - 1, half + 1))
        boxes.remove(box)
        boxes += [box[:half], box[half:]]
    return boxes


def _mean(box):
    total = sum(n for _, n in box)
    return tuple(int(round(sum(c[k] * n for c, n in box) / total)) for k in range(3))


def reduce_colors(histogram, count, passes=3):
    """Returns up to `count` colours that represent the histogram {(r, g, b): pixels}."""
    if len(histogram) <= count:
        return list(histogram)
    palette = [_mean(box) for box in _median_cut(histogram, count)]
    for _ in range(passes):
        sums = [[0, 0, 0, 0] for _ in palette]
        for color, n in histogram.items():
            s = sums[_nearest(color, palette)]
            for k in range(3):
                s[k] += color[k] * n
            s[3] += n
        palette = [tuple(int(round(s[k] / s[3])) for k in range(3)) if s[3] else p
                   for s, p in zip(sums, palette)]
    return palette


def make_distinct(colors, taken):
    """Nudges colours by the smallest steps until none equals another or one in `taken`."""
    taken = set(taken)
    result = []
    for c in colors:
        step = 0
        candidate = c
        while candidate in taken:
            step += 1
            d = (step + 1) // 2 * (1 if step % 2 else -1)
            candidate = tuple(max(0, min(255, v + d)) for v in c)
            if candidate in taken:
                candidate = (c[0], c[1], max(0, min(255, c[2] + d)))
        taken.add(candidate)
        result.append(candidate)
    return result


def index_image(pixels, palette, exact, excluded=()):
    """Maps each pixel to a palette index. Colours in `exact` {colour: index} keep their index;
    other colours go to the nearest entry that is not in `excluded` (the key colour, so that only
    true background pixels become transparent)."""
    choices = [(i, p) for i, p in enumerate(palette) if i not in excluded]
    sub = [p for _, p in choices]
    cache = dict(exact)
    rows = []
    for row in pixels:
        out = []
        for c in row:
            if c not in cache:
                cache[c] = choices[_nearest(c, sub)][0]
            out.append(cache[c])
        rows.append(out)
    return rows


def histogram_of(pixels, skip=()):
    hist = {}
    for row in pixels:
        for c in row:
            if c not in skip:
                hist[c] = hist.get(c, 0) + 1
    return hist
