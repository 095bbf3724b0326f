// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "engine/SpriteRect.h"

class TSprite;

// Where the sprites of an engine stand, by cells of the play field, so that a collision pass looks only at
// the sprites near its own rectangle instead of at every sprite. Two rectangles that overlap always share
// a cell, so nothing that overlaps is ever missed; the exact test is still made for each sprite found.
// Places outside the grid fall into its edge cells (a larger field is slower, never wrong).
class TCollisionGrid {
public:
    // Enters the sprites, known by their place in the list.
    void Build(const std::vector<TSprite*>& sprites);
    // The sprite at this place has moved or changed its size.
    void Renew(int index, const SpriteRect& bounds);
    // The places of the entered sprites whose cells meet the rectangle's, ascending, each once.
    void Near(const SpriteRect& rect, std::vector<int>& places) const;
    // How many sprites were entered (the first ones of the list).
    int Entered() const { return static_cast<int>(ranges_.size()); }
    // The rectangle of the sprite at this place, as last entered or renewed: taken once per move, since
    // a sprite changes its place or size only in its own move.
    const SpriteRect& Bounds(int index) const { return bounds_[index]; }

private:
    static constexpr int CellSize = 64;
    static constexpr int Columns = 12, Rows = 9;  // a play field of 768 x 576 at most
    struct Range {
        int Left, Top, Right, Bottom;  // cells, inclusive
        friend bool operator==(const Range&, const Range&) = default;
    };
    static Range CellsOf(const SpriteRect& rect);
    void Enter(int index, const Range& range);
    void Leave(int index, const Range& range);

    std::vector<std::vector<int>> cells_ = std::vector<std::vector<int>>(Columns * Rows);
    std::vector<Range> ranges_;
    std::vector<SpriteRect> bounds_;
};
