// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A rectangle with exclusive right and bottom edges.
struct SpriteRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Overlaps(const SpriteRect& o) const
    {
        return Left < o.Right && Right > o.Left && Top < o.Bottom && Bottom > o.Top;
    }
};
