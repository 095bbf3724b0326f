#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes src/game/HeadingTable.inc: for every whole-degree heading a, the cosines a game object moves by,
cos(t) down the screen and cos(t + pi/2) across it, where t = a * pi / 180 as the game computes it in
64-bit floats. Each cosine is computed to 75 digits and rounded once to the nearest 64-bit float, so the
table is the same whatever machine or maths library built it.

    tools/headings/make_heading_table.py > src/game/HeadingTable.inc
"""
import math
from decimal import Decimal, getcontext

getcontext().prec = 90
PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803482534211706798")


def cosine(x: float) -> float:
    """cos of the binary float x, rounded to the nearest float."""
    r = Decimal(x)  # exact: a float is a binary fraction
    r -= (r / (2 * PI)).to_integral_value() * 2 * PI
    total, term, n, r2 = Decimal(1), Decimal(1), 0, r * r
    while abs(term) > Decimal(10) ** -80:
        n += 2
        term = -term * r2 / (n * (n - 1))
        total += term
    return float(total)  # correctly rounded


print("// Written by tools/headings/make_heading_table.py: {down, across} for headings 0 .. 359.")
for a in range(360):
    t = a * math.pi / 180.0  # the float the game's rules take the cosine of
    print("{%s, %s}," % (cosine(t).hex(), cosine(t + math.pi / 2.0).hex()))
