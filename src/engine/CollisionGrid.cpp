// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CollisionGrid.h"

#include <algorithm>
#include <bit>

#include "engine/Sprites.h"

namespace {
// Calls f(group) for each bit set in `groups`.
template <typename F>
void ForEachGroup(unsigned groups, F&& f)
{
    while (groups) {
        f(std::countr_zero(groups));
        groups &= groups - 1;
    }
}
}  // namespace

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

TCollisionGrid::Cells& TCollisionGrid::CellsOfGroup(int group)
{
    Cells& cells = groupCells_[group];
    if (cells.empty()) {
        cells.resize(Columns * Rows);
        for (std::vector<int>& cell : cells)
            cell.reserve(roomPerCell_);
    }
    return cells;
}

void TCollisionGrid::Enter(int index, const Range& range, unsigned groups)
{
    ForEachGroup(groups, [&](int group) {
        Cells& cells = CellsOfGroup(group);
        for (int y = range.Top; y <= range.Bottom; ++y)
            for (int x = range.Left; x <= range.Right; ++x)
                cells[y * Columns + x].push_back(index);
    });
}

void TCollisionGrid::Leave(int index, const Range& range, unsigned groups)
{
    ForEachGroup(groups, [&](int group) {
        Cells& cells = groupCells_[group];
        for (int y = range.Top; y <= range.Bottom; ++y)
            for (int x = range.Left; x <= range.Right; ++x) {
                std::vector<int>& cell = cells[y * Columns + x];
                const auto at = std::find(cell.begin(), cell.end(), index);
                *at = cell.back();
                cell.pop_back();
            }
    });
}

void TCollisionGrid::Build(const std::vector<TSprite*>& sprites)
{
    // Room for all in any cell of every group: the moves that follow allocate nothing.
    roomPerCell_ = std::max(roomPerCell_, sprites.size());
    for (Cells& cells : groupCells_)
        for (std::vector<int>& cell : cells) {
            cell.clear();
            cell.reserve(roomPerCell_);
        }
    ranges_.resize(sprites.size());
    bounds_.resize(sprites.size());
    groups_.resize(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        bounds_[i] = sprites[i]->BoundsRect();
        ranges_[i] = CellsOf(bounds_[i]);
        groups_[i] = sprites[i]->CollisionGroups;
        Enter(static_cast<int>(i), ranges_[i], groups_[i]);
    }
}

void TCollisionGrid::Renew(int index, const SpriteRect& bounds, unsigned groups)
{
    bounds_[index] = bounds;
    const Range range = CellsOf(bounds);
    if (range == ranges_[index] && groups == groups_[index])
        return;
    Leave(index, ranges_[index], groups_[index]);
    Enter(index, range, groups);
    ranges_[index] = range;
    groups_[index] = groups;
}

void TCollisionGrid::Near(const SpriteRect& rect, unsigned groups, std::vector<int>& places) const
{
    places.clear();
    const Range range = CellsOf(rect);
    ForEachGroup(groups, [&](int group) {
        const Cells& cells = groupCells_[group];
        if (cells.empty())
            return;  // no sprite of this group was ever entered
        for (int y = range.Top; y <= range.Bottom; ++y)
            for (int x = range.Left; x <= range.Right; ++x) {
                const std::vector<int>& cell = cells[y * Columns + x];
                places.insert(places.end(), cell.begin(), cell.end());
            }
    });
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
}
