// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// Which parts of a picture each of a surface's buffers lacks, kept as a grid of square tiles. The picture
// changes between commits; a commit hands one buffer to the display, which must then hold the whole
// picture: only the tiles changed since that buffer was last handed over are copied into it, and only the
// tiles changed since the last commit are marked damaged.
class TBufferDamage {
public:
    static constexpr int TileSize = 16;
    static constexpr int MaxBuffers = 7;

    // A picture of this size and buffers that hold nothing of it yet: each lacks all of it, and all of it
    // is new to the display.
    void Reset(QSize size, int buffers);
    // The picture changed in this rectangle (clipped to it).
    void Changed(const QRect& r);
    // The buffer now holds the whole picture and is the one on display.
    void Committed(int buffer);

    // Calls f(QRect) for rectangles of tiles the buffer lacks, clipped to the picture.
    template <typename F>
    void ForEachLacking(int buffer, F&& f) const
    {
        ForEachRun(uint8_t(1u << buffer), f);
    }
    // Calls f(QRect) for rectangles of tiles changed since the last commit.
    template <typename F>
    void ForEachNew(F&& f) const
    {
        ForEachRun(New, f);
    }
    bool AnyNew() const { return anyNew_; }
    QSize Size() const { return size_; }

private:
    static constexpr uint8_t New = 0x80;

    // Runs of marked tiles, each row's joined with the same run of the rows above into one rectangle.
    template <typename F>
    void ForEachRun(uint8_t mask, F& f) const
    {
        std::vector<QRect>& open = open_;  // in tiles, still growing downwards
        open.clear();
        const auto give = [&](const QRect& tiles) {
            f(QRect(tiles.topLeft() * TileSize, (tiles.bottomRight() + QPoint(1, 1)) * TileSize - QPoint(1, 1))
              & QRect(QPoint(0, 0), size_));
        };
        for (int ty = 0; ty <= rows_; ++ty) {
            const uint8_t* row = tiles_.data() + size_t(ty) * size_t(columns_);
            size_t kept = 0;  // the open rectangles that go on in this row move to the front, in order
            size_t next = 0;  // the first open rectangle not yet passed
            const auto marked = [mask](uint8_t tile) { return (tile & mask) != 0; };
            const uint8_t* end = ty < rows_ ? row + columns_ : row;
            for (const uint8_t* run = std::find_if(row, end, marked); run != end;) {
                const uint8_t* runEnd = std::find_if_not(run, end, marked);
                const int start = int(run - row), tx = int(runEnd - row);
                run = std::find_if(runEnd, end, marked);
                while (next < open.size() && open[next].left() < start)
                    give(open[next++]);
                if (next < open.size() && open[next].left() == start && open[next].right() == tx - 1) {
                    open[next].setBottom(ty);
                    open[kept++] = open[next++];
                } else {
                    // a new one; the open ones not passed yet stay behind it
                    open.insert(open.begin() + std::ptrdiff_t(kept), QRect(QPoint(start, ty), QPoint(tx - 1, ty)));
                    ++kept;
                    ++next;
                }
            }
            while (next < open.size())
                give(open[next++]);
            open.resize(kept);
        }
    }

    QSize size_;
    int columns_ = 0, rows_ = 0;
    uint8_t everyBuffer_ = 0;
    bool anyNew_ = false;
    std::vector<uint8_t> tiles_;  // per tile: a bit for each buffer that lacks it, and New
    mutable std::vector<QRect> open_;
};
