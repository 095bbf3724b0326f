// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CollisionGrid.h"

#include <algorithm>

#include "engine/Sprites.h"

TCollisionGrid::Range TCollisionGrid::CellsOf(const SpriteRect& rect)
{
    // The right and bottom edges are exclusive; an empty rectangle still stands in the cell of its corner,
    // as it can still lie inside another rectangle. Division and clamping keep the order of places, so
    // ranges of overlapping rectangles always meet.
    const auto column = [](int x) { return std::clamp(x / CellSize, 0, Columns - 1); };
    const auto row = [](int y) { return std::clamp(y / CellSize, 0, Rows - 1); };
    return {column(rect.Left), row(rect.Top), column(std::max(rect.Left, rect.Right - 1)),
            row(std::max(rect.Top, rect.Bottom - 1))};
}

void TCollisionGrid::Enter(int index, const Range& range)
{
    for (int y = range.Top; y <= range.Bottom; ++y)
        for (int x = range.Left; x <= range.Right; ++x)
            cells_[y * Columns + x].push_back(index);
}

void TCollisionGrid::Leave(int index, const Range& range)
{
    for (int y = range.Top; y <= range.Bottom; ++y)
        for (int x = range.Left; x <= range.Right; ++x) {
            std::vector<int>& cell = cells_[y * Columns + x];
            const auto at = std::find(cell.begin(), cell.end(), index);
            *at = cell.back();
            cell.pop_back();
        }
}

void TCollisionGrid::Build(const std::vector<TSprite*>& sprites)
{
    for (std::vector<int>& cell : cells_) {
        cell.clear();
        cell.reserve(sprites.size());  // room for all in any cell: the moves that follow allocate nothing
    }
    ranges_.resize(sprites.size());
    bounds_.resize(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        bounds_[i] = sprites[i]->BoundsRect();
        ranges_[i] = CellsOf(bounds_[i]);
        Enter(static_cast<int>(i), ranges_[i]);
    }
}

void TCollisionGrid::Renew(int index, const SpriteRect& bounds)
{
    bounds_[index] = bounds;
    const Range range = CellsOf(bounds);
    if (range == ranges_[index])
        return;
    Leave(index, ranges_[index]);
    Enter(index, range);
    ranges_[index] = range;
}

void TCollisionGrid::Near(const SpriteRect& rect, std::vector<int>& places) const
{
    places.clear();
    const Range range = CellsOf(rect);
    for (int y = range.Top; y <= range.Bottom; ++y)
        for (int x = range.Left; x <= range.Right; ++x) {
            const std::vector<int>& cell = cells_[y * Columns + x];
            places.insert(places.end(), cell.begin(), cell.end());
        }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
}
