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
        parts.push_back({still->Sheet, still->Sheet ? still->Sheet->Generation() : 0, still->X, still->Y,
                         still->Tiled, still->Columns(), still->Rows()});
    }
    return true;
}

bool TBackdropCache::CopyIn(TSpriteEngine& engine)
{
    long surface = 0;
    if (!valid_ || !Describe(engine, scratch_, surface) || surface != surface_ || scratch_ != key_)
        return false;
    const PixelSurface target = engine.Canvas()->Pixels();
    if (target.Width != width_ || target.Height != height_)
        return false;
    const size_t rowBytes = sizeof(uint32_t) * width_;
    if (target.Stride == width_) {
        std::memcpy(target.Bits, picture_.data(), rowBytes * height_);
    } else {
        for (int y = 0; y < height_; ++y)
            std::memcpy(target.Row(y), picture_.data() + static_cast<size_t>(y) * width_, rowBytes);
    }
    return true;
}

void TBackdropCache::DrawAndKeep(TSpriteEngine& engine)
{
    engine.DrawAll();
    valid_ = Describe(engine, key_, surface_);
    if (!valid_)
        return;
    const PixelSurface source = engine.Canvas()->Pixels();
    width_ = source.Width;
    height_ = source.Height;
    picture_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(picture_.data() + static_cast<size_t>(y) * width_, source.Row(y), sizeof(uint32_t) * width_);
    ++compositions_;
}
