// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Where the drawing surface was written, kept as a grid of square tiles, so that a frame restores and
// shows only what changed: a few sprites move over a backdrop that stays. Two things are kept per tile:
// whether it changed since the surface was last shown, and whether anything lies over the backdrop
// there since it was last laid down whole.
class TFrameDamage {
public:
    static constexpr int TileSize = 16;
    struct Rect {
        int Left, Top, Right, Bottom;  // exclusive right and bottom edges
        friend bool operator==(const Rect&, const Rect&) = default;
    };

    // Starts afresh for a surface of this size: all of it changed, and no backdrop laid. Allocates only
    // when the grid grows.
    void Reset(int width, int height);
    // The pixels of the rectangle (clipped to the surface) were written.
    void Wrote(int left, int top, int right, int bottom);
    void WroteAll();

    // ---- showing ----
    bool ShowAll() const { return showAll_; }
    // Calls f(Rect) for runs of changed tiles, row by row (clipped to the surface); none when ShowAll.
    template <typename F>
    void ForEachToShow(F&& f) const
    {
        if (!showAll_)
            ForEachRun(ToShow, f);
    }
    // The changes were handed on to be shown.
    void Shown();

    // ---- the backdrop ----
    // The owner's backdrop lies on the whole surface now: nothing over it.
    void BackdropLaid(const void* owner);
    // Whether the owner's backdrop is on the surface apart from the tiles ForEachOverBackdrop gives; else
    // it must be laid whole again.
    bool BackdropKept(const void* owner) const { return owner && owner == backdropOwner_; }
    template <typename F>
    void ForEachOverBackdrop(F&& f) const
    {
        ForEachRun(OverBackdrop, f);
    }
    // The tiles over the backdrop were given back their backdrop pixels: they changed, and lie over it
    // no more.
    void BackdropRestored();

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    static constexpr uint8_t ToShow = 1, OverBackdrop = 2;

    template <typename F>
    void ForEachRun(uint8_t mask, F&& f) const
    {
        for (int ty = 0; ty < rows_; ++ty) {
            const uint8_t* row = tiles_.data() + static_cast<size_t>(ty) * columns_;
            for (int tx = 0; tx < columns_;) {
                if (!(row[tx] & mask)) {
                    ++tx;
                    continue;
                }
                const int start = tx;
                while (tx < columns_ && (row[tx] & mask))
                    ++tx;
                f(Rect{start * TileSize, ty * TileSize, Clip(tx * TileSize, width_), Clip((ty + 1) * TileSize, height_)});
            }
        }
    }
    static int Clip(int v, int limit) { return v < limit ? v : limit; }

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
    bool showAll_ = true;
    const void* backdropOwner_ = nullptr;  // whose backdrop was laid last; none while anything else covers it
};
