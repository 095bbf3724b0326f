// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/video/BufferDamage.h"

#include <algorithm>

void TBufferDamage::Reset(QSize size, int buffers)
{
    size_ = size.isValid() ? size : QSize(0, 0);
    // Rounds up so that a partial edge tile counts: a width of 100 gives 7 columns, the last one 4
    // pixels wide.
    columns_ = (size_.width() + TileSize - 1) / TileSize;
    rows_ = (size_.height() + TileSize - 1) / TileSize;
    // Three buffers give 0b111; the cap of seven keeps the top bit free for New.
    everyBuffer_ = uint8_t((1u << std::clamp(buffers, 0, MaxBuffers)) - 1);
    tiles_.assign(size_t(columns_) * size_t(rows_), uint8_t(everyBuffer_ | New));
    anyNew_ = !tiles_.empty();
}

void TBufferDamage::Changed(const QRect& r)
{
    const QRect clipped = r & QRect(QPoint(0, 0), size_);
    if (clipped.isEmpty())
        return;
    // QRect's right and bottom are inclusive, hence the <=: x from 10 to 19 marks columns 0 and 1.
    for (int ty = clipped.top() / TileSize; ty <= clipped.bottom() / TileSize; ++ty) {
        uint8_t* row = tiles_.data() + size_t(ty) * size_t(columns_);
        for (int tx = clipped.left() / TileSize; tx <= clipped.right() / TileSize; ++tx)
            row[tx] |= everyBuffer_ | New;
    }
    anyNew_ = true;
}

void TBufferDamage::Committed(int buffer)
{
    // The other buffers' bits stay set, so each still lacks these tiles until its own commit.
    const uint8_t keep = uint8_t(~(New | (1u << buffer)));
    for (uint8_t& tile : tiles_)
        tile &= keep;
    anyNew_ = false;
}
