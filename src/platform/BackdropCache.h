#pragma once
#include <cstdint>
#include <vector>

#include "platform/PixelSurface.h"

class TSpriteEngine;
class TPictureCollectionItem;

// The backdrop of a level never moves: it is composed once (the surface cleared, then the engine's sprites
// drawn over it) and copied in whole on the following frames, as long as nothing it depends on changed:
// the same backdrop sprites at the same places showing the same prepared sheets, on the same surface.
// An engine holding anything else than backdrop sprites is drawn as usual every time.
class TBackdropCache {
public:
    // Clears the engine's surface with `clear` and draws the engine onto it, or copies in the picture this
    // gave last time. `clear` must do the same thing every time it is called.
    template <typename Clear>
    void Draw(TSpriteEngine& engine, Clear&& clear)
    {
        if (!CopyIn(engine)) {
            picture_id_ = NewPictureId();
            clear();
            DrawAndKeep(engine);
        }
        NoteTouches(engine);
    }

    // Composes afresh at the next Draw.
    void Forget();

    // How often the picture was composed (tests read it).
    long Compositions() const { return compositions_; }

    // Names the picture the last Draw left on the surface: the same number while it was copied in, a new
    // one whenever it was drawn afresh. Drawing kept over the backdrop (TKeptDrawing) goes by it.
    long Picture() const { return picture_id_; }
    // The same, but only while nothing else was drawn on the surface since; 0 otherwise.
    long PictureIfUntouched() const;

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
    void NoteTouches(TSpriteEngine& engine);
    static long NewPictureId();
    void DrawAndKeep(TSpriteEngine& engine);
    // Fills key_ (or scratch) with the engine's state; false when the engine cannot be kept.
    bool Describe(TSpriteEngine& engine, std::vector<Part>& parts, long& surface) const;

    std::vector<uint32_t> picture_;
    int width_ = 0, height_ = 0;
    long surface_ = -1;
    bool valid_ = false;
    std::vector<Part> key_, scratch_;
    long compositions_ = 0;
    long picture_id_ = 0;
    const TSpriteCanvas* canvas_ = nullptr;
    long touchesAfter_ = -1;
};
