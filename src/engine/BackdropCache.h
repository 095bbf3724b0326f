// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

#include "platform/video/PixelSurface.h"

class TSpriteEngine;

// The backdrop of a level never moves. Once drawn whole (the surface cleared, then the engine's sprites
// drawn over it), a frame draws it again only where something was drawn over it since, on a surface that
// keeps track of what was written; as long as nothing it depends on changed: the same backdrop sprites
// at the same places showing the same prepared sheets, on the same surface. No picture of it is kept: the
// parts are drawn from the sprites, clipped to each part. An engine holding anything else than backdrop
// sprites, or a surface that keeps no track, is drawn whole every time.
class TBackdropCache {
public:
    // Clears the engine's surface with `clear` and draws the engine onto it, or draws it again where it
    // was covered since. `clear` must fill the whole surface with one colour, the same every time.
    template <typename Clear>
    void Draw(TSpriteEngine& engine, Clear&& clear)
    {
        if (!PutBackCovered(engine)) {
            clear();
            DrawWhole(engine);
        }
    }

    // Draws it whole at the next Draw.
    void Forget();

    // How often it was drawn whole and kept track of (tests read it).
    long Compositions() const { return compositions_; }

private:
    // What the backdrop depends on, sprite by sprite in drawing order.
    struct Part {
        const void* Sheet;
        long SheetGeneration;
        double X, Y;
        bool Tiled;
        int Columns, Rows;
        friend bool operator==(const Part&, const Part&) = default;
    };
    bool PutBackCovered(TSpriteEngine& engine);
    void DrawWhole(TSpriteEngine& engine);
    // Fills parts with the engine's state; false when the engine cannot be kept.
    bool Describe(TSpriteEngine& engine, std::vector<Part>& parts, long& surface) const;

    uint32_t clearColour_ = 0;  // what `clear` left under the sprites
    int width_ = 0, height_ = 0;
    long surface_ = -1;
    bool valid_ = false;
    std::vector<Part> key_, scratch_;
    long compositions_ = 0;
};
