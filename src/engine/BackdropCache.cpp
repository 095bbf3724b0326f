// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BackdropCache.h"

#include <algorithm>

#include "engine/ImageList.h"
#include "engine/Sprites.h"

// Keeps a still backdrop on the surface by repainting just the parts that were drawn over.
// PutBackCovered has to be tried first: it compares a fresh description of the engine's sprites
// and surface with the one stored at the last whole drawing. When it returns false, the surface
// must be cleared before DrawWhole, which draws every sprite and stores the new description.
// Forget drops the stored description's validity, which forces that second path.
void TBackdropCache::Forget()
{
    valid_ = false;
}

// Fails on the first sprite that is not a TBackgroundSprite, which is what makes the static casts
// in PutBackCovered valid.
bool TBackdropCache::Describe(TSpriteEngine& engine, std::vector<Part>& parts, long& surface) const
{
    parts.clear();  // keeps its capacity: nothing is allocated once the first backdrop was seen
    TSpriteCanvas* canvas = engine.Canvas();
    if (!canvas || !canvas->CanDraw())
        return false;
    surface = canvas->SurfaceGeneration();
    for (TSprite* sprite : engine.PictureOrder()) {
        const auto* still = dynamic_cast<const TBackgroundSprite*>(sprite);
        if (!still)
            return false;
        // A sheet prepared again keeps its address, so the generation is needed to tell its new
        // pixels from the old ones.
        parts.push_back({still->Sheet, still->Sheet ? still->Sheet->Generation() : 0, still->X, still->Y,
                         still->Tiled, still->Columns(), still->Rows()});
    }
    return true;
}

bool TBackdropCache::PutBackCovered(TSpriteEngine& engine)
{
    long surface = 0;
    // Describe must run before the comparisons, since it fills both scratch_ and surface.
    if (!valid_ || !Describe(engine, scratch_, surface) || surface != surface_ || scratch_ != key_)
        return false;
    const PixelSurface target = engine.Canvas()->Pixels();
    TFrameDamage* damage = target.Damage;
    if (target.Width != width_ || target.Height != height_ || !damage || damage->Width() != width_ ||
        damage->Height() != height_ || !damage->BackdropKept(this))
        return false;
    const auto& sprites = engine.PictureOrder();
    // A tiled sprite at the bottom covers every part: drawn as it lies on the cleared surface, it leaves
    // nothing of what the part held, and the clearing itself can be left out.
    const auto* bottom = sprites.empty() ? nullptr : static_cast<const TBackgroundSprite*>(sprites.front());
    const bool bottomCovers = bottom && bottom->Tiled && bottom->Sheet && bottom->Sheet->Prepared() &&
                              bottom->Sheet->CellCount() > 0 && bottom->Columns() > 0 && bottom->Rows() > 0;
    damage->ForEachOverBackdrop([&](const TFrameDamage::Rect& r) {
        // A view into the target with the same stride, so a rectangle from 40 to 100 across gives
        // a part 60 pixels wide.
        const PixelSurface part{target.Row(r.Top) + r.Left, r.Right - r.Left, r.Bottom - r.Top, target.Stride,
                                nullptr};
        if (!bottomCovers) {
            for (int y = 0; y < part.Height; ++y)
                std::fill_n(part.Row(y), part.Width, clearColour_);
        }
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto* sprite = static_cast<const TBackgroundSprite*>(sprites[i]);
            // Only the lowest sprite may fill its key pixels with the clear colour; higher ones
            // must let the sprites beneath show through.
            sprite->DrawPart(part, r.Left, r.Top, i == 0 && bottomCovers ? &clearColour_ : nullptr);
        }
    });
    damage->BackdropRestored();
    return true;
}

void TBackdropCache::DrawWhole(TSpriteEngine& engine)
{
    TSpriteCanvas* canvas = engine.Canvas();
    if (canvas && canvas->CanDraw()) {
        // Sampled before the sprites are drawn, while the first pixel still holds the clear
        // colour.
        const PixelSurface cleared = canvas->Pixels();
        if (cleared.Width > 0 && cleared.Height > 0)
            clearColour_ = cleared.Row(0)[0];
    }
    engine.DrawAll();
    valid_ = Describe(engine, key_, surface_);
    if (!valid_)
        return;
    const PixelSurface drawn = engine.Canvas()->Pixels();
    width_ = drawn.Width;
    height_ = drawn.Height;
    if (drawn.Damage) {
        drawn.Damage->WroteAll();
        drawn.Damage->BackdropLaid(this);  // the surface shows exactly the backdrop now
    }
    ++compositions_;
}
