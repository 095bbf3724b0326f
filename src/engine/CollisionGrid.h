// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/SpriteRect.h"

class TSprite;

// Where the sprites of an engine stand, by cells of the play field and by collision group, so that a
// collision pass looks only at the sprites of the groups it reacts to near its own rectangle instead of at
// every sprite. Two rectangles that overlap always share a cell, so nothing that overlaps is ever missed;
// the exact test is still made for each sprite found. Places outside the grid fall into its edge cells (a
// larger field is slower, never wrong). Keeping the groups apart keeps a pass's cost flat as a field fills
// up with sprites it ignores: a rock looks only at the few missiles near it, not at the other rocks.
class TCollisionGrid {
public:
    // Enters the sprites, known by their place in the list, under each of their groups.
    void Build(const std::vector<TSprite*>& sprites);
    // The sprite at this place has moved, changed its size or its groups.
    void Renew(int index, const SpriteRect& bounds, unsigned groups);
    // The places of the entered sprites in any of `groups` whose cells meet the rectangle's, ascending,
    // each once.
    void Near(const SpriteRect& rect, unsigned groups, std::vector<int>& places) const;
    // How many sprites were entered (the first ones of the list).
    int Entered() const { return static_cast<int>(ranges_.size()); }
    // The rectangle of the sprite at this place, as last entered or renewed: taken once per move, since
    // a sprite changes its place or size only in its own move.
    const SpriteRect& Bounds(int index) const { return bounds_[index]; }

private:
    static constexpr int CellSize = 64;
    static constexpr int Columns = 12, Rows = 9;  // a play field of 768 x 576 at most
    static constexpr int Groups = 32;             // one per bit of a sprite's groups
    struct Range {
        int Left, Top, Right, Bottom;  // cells, inclusive
        friend bool operator==(const Range&, const Range&) = default;
    };
    using Cells = std::vector<std::vector<int>>;
    static Range CellsOf(const SpriteRect& rect);
    // The cells of one group, made when the group is first met.
    Cells& CellsOfGroup(int group);
    void Enter(int index, const Range& range, unsigned groups);
    void Leave(int index, const Range& range, unsigned groups);

    std::array<Cells, Groups> groupCells_;  // empty for a group never met
    std::size_t roomPerCell_ = 0;                // reserved in each cell: the moves that follow allocate nothing
    std::vector<Range> ranges_;
    std::vector<SpriteRect> bounds_;
    std::vector<unsigned> groups_;
};
