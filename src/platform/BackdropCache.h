#pragma once
#include <cstdint>
#include <vector>

#include "platform/PixelSurface.h"

class TSpriteEngine;
class TPictureCollectionItem;

// The backdrop of a level never moves: it is composed once (the surface cleared, then the engine's sprites
// drawn over it) and copied in whole on the following frames, as long as nothing it depends on changed:
// the same backdrop sprites at the same places showing the same prepared sheets, on the same surface.
// An engine holding anything else than backdrop sprites is drawn as usual every time. On a surface that
// keeps track of what was written, only the parts drawn over since the picture was laid are copied back.
class TBackdropCache {
public:
    // Clears the engine's surface with `clear` and draws the engine onto it, or copies in the picture this
    // gave last time. `clear` must do the same thing every time it is called.
    template <typename Clear>
    void Draw(TSpriteEngine& engine, Clear&& clear)
    {
        if (!CopyIn(engine)) {
            clear();
            DrawAndKeep(engine);
        }
    }

    // Composes afresh at the next Draw.
    void Forget();

    // How often the picture was composed (tests read it).
    long Compositions() const { return compositions_; }

private:
    // What the picture depends on, sprite by sprite in drawing order.
    struct Part {
        const void* Sheet;
        long SheetGeneration;
        double X, Y;
        bool Tiled;
        int Columns, Rows;
        friend bool operator==(const Part&, const Part&) = default;
    };
    bool CopyIn(TSpriteEngine& engine);
    // The picture now lies whole on a surface that keeps track of its damage.
    void LaidWhole(TFrameDamage* damage);
    void DrawAndKeep(TSpriteEngine& engine);
    // Fills key_ (or scratch) with the engine's state; false when the engine cannot be kept.
    bool Describe(TSpriteEngine& engine, std::vector<Part>& parts, long& surface) const;

    std::vector<uint32_t> picture_;
    int width_ = 0, height_ = 0;
    long surface_ = -1;
    bool valid_ = false;
    std::vector<Part> key_, scratch_;
    long compositions_ = 0;
};
