/*
 * Keeps the pixels of a composed backdrop together with a key of what they were drawn from. CopyIn
 * describes the engine's present state and lays the kept pixels down only if it matches that key.
 * Otherwise DrawAndKeep draws the sprites onto the surface, which must already be cleared, and
 * records both pixels and key for the next frame.
 */
#include "platform/BackdropCache.h"

#include <algorithm>
#include <cstring>

#include "platform/ImageList.h"
#include "platform/Sprites.h"

void TBackdropCache::Forget()
{
    valid_ = false;
}

bool TBackdropCache::Describe(TSpriteEngine& engine, std::vector<Part>& parts, long& surface) const
{
    parts.clear();  // keeps its capacity: nothing is allocated once the first backdrop was seen
    TSpriteCanvas* canvas = engine.Canvas();
    if (!canvas || !canvas->CanDraw())
        return false;
    surface = canvas->SurfaceGeneration();
    for (TSprite* sprite : engine.DrawingOrder()) {
        const auto* still = dynamic_cast<const TBackgroundSprite*>(sprite);
        if (!still)
            return false;
        // The address alone would miss a sheet whose contents changed in place; its generation
        // tells the two apart.
        parts.push_back({still->Sheet, still->Sheet ? still->Sheet->Generation() : 0, still->X, still->Y,
                         still->Tiled, still->Columns(), still->Rows()});
    }
    return true;
}

bool TBackdropCache::CopyIn(TSpriteEngine& engine)
{
    long surface = 0;
    // Describe must run before the two comparisons, as it fills the values they read; it writes to
    // scratch_ so that key_ survives.
    if (!valid_ || !Describe(engine, scratch_, surface) || surface != surface_ || scratch_ != key_)
        return false;
    const PixelSurface target = engine.Canvas()->Pixels();
    if (target.Width != width_ || target.Height != height_)
        return false;
    TFrameDamage* damage = target.Damage;
    const size_t rowBytes = sizeof(uint32_t) * width_;
    if (damage && damage->Width() == width_ && damage->Height() == height_ && damage->BackdropMostlyKept(this)) {
        // Only where something was drawn over the picture since it was laid down.
        damage->ForEachOverBackdrop([&](const TFrameDamage::Rect& r) {
            // Right and Bottom are exclusive: Left 10 and Right 14 copy 4 pixels, 16 bytes, in
            // each row.
            for (int y = r.Top; y < r.Bottom; ++y)
                std::memcpy(target.Row(y) + r.Left, picture_.data() + static_cast<size_t>(y) * width_ + r.Left,
                            sizeof(uint32_t) * (r.Right - r.Left));
        });
        damage->BackdropRestored();
        return true;
    }
    // With no padding between rows the picture goes over in one copy; otherwise each row is placed
    // by the target's stride.
    if (target.Stride == width_) {
        std::memcpy(target.Bits, picture_.data(), rowBytes * height_);
    } else {
        for (int y = 0; y < height_; ++y)
            std::memcpy(target.Row(y), picture_.data() + static_cast<size_t>(y) * width_, rowBytes);
    }
    LaidWhole(damage);
    return true;
}

void TBackdropCache::LaidWhole(TFrameDamage* damage)
{
    if (damage) {
        damage->WroteAll();
        damage->BackdropLaid(this);
    }
}

void TBackdropCache::DrawAndKeep(TSpriteEngine& engine)
{
    engine.DrawAll();
    // On failure the frame just drawn stands, but nothing is kept, so the next Draw composes
    // again.
    valid_ = Describe(engine, key_, surface_);
    if (!valid_)
        return;
    const PixelSurface source = engine.Canvas()->Pixels();
    width_ = source.Width;
    height_ = source.Height;
    picture_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(picture_.data() + static_cast<size_t>(y) * width_, source.Row(y), sizeof(uint32_t) * width_);
    LaidWhole(source.Damage);  // the surface shows exactly the picture now
    ++compositions_;
}
