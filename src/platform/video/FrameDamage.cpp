// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/FrameDamage.h"

#include <algorithm>

// Tracks writes to a surface as two independent bits per tile, one cleared by showing and the
// other by laying or restoring the backdrop. Reset must size the grid before writes can be
// recorded.
void TFrameDamage::Reset(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + TileSize - 1) / TileSize;
    rows_ = (height_ + TileSize - 1) / TileSize;
    tiles_.assign(static_cast<size_t>(columns_) * rows_, 0);
    WroteAll();
}

void TFrameDamage::Wrote(int left, int top, int right, int bottom)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom)
        return;
    // Right and bottom are exclusive, so a write ending at 32 stops in tile 1.
    const int tx0 = left / TileSize, tx1 = (right - 1) / TileSize;
    for (int ty = top / TileSize; ty <= (bottom - 1) / TileSize; ++ty) {
        uint8_t* row = tiles_.data() + static_cast<size_t>(ty) * columns_;
        for (int tx = tx0; tx <= tx1; ++tx)
            row[tx] |= ToShow | OverBackdrop;
    }
}

void TFrameDamage::WroteAll()
{
    showAll_ = true;
    backdropOwner_ = nullptr;  // whatever was written may have covered any of it
}

void TFrameDamage::Shown()
{
    showAll_ = false;
    // The backdrop bit stays, so the next frame still knows where to restore.
    for (uint8_t& tile : tiles_)
        tile &= ~ToShow;
}

void TFrameDamage::BackdropLaid(const void* owner)
{
    backdropOwner_ = owner;
    for (uint8_t& tile : tiles_)
        tile &= ~OverBackdrop;
}

void TFrameDamage::BackdropRestored()
{
    // Plain assignment sets the show bit and drops the backdrop bit at once.
    for (uint8_t& tile : tiles_)
        if (tile & OverBackdrop)
            tile = ToShow;
}
