// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/ImageList.h"

// ---- TSprite ----

TSprite::TSprite(TSpriteEngine* parent)
    : engine_(parent)
{
    if (engine_)
        engine_->Add(this);
}

TSprite::~TSprite()
{
    if (engine_)
        engine_->Remove(this);
}

void TSprite::Hit(TSprite*) {}
void TSprite::Draw(const PixelSurface&) {}
void TSprite::Advance(int) {}
bool TSprite::TestCollision(TSprite*) { return true; }

SpriteRect TSprite::BoundsRect() const
{
    // The conversion cuts toward zero, as trunc does, without a call into the maths library: a collision
    // pass asks for many rectangles.
    const int left = static_cast<int>(X);
    const int top = static_cast<int>(Y);
    return {left, top, left + Width, top + Height};
}

void TSprite::Collide()
{
    if (!engine_ || dead_ || !Collidable || HitGroups == 0)
        return;
    const SpriteRect mine = BoundsRect();
    const unsigned wanted = HitGroups;  // taken once, as the rectangle is
    // The pass visits every partner in creation order, even after a hook switched this sprite's
    // collisions off.
    // A partner's rectangle is looked at only once it is one this sprite can meet at all.
    const auto canMeet = [&](const TSprite* other) {
        return other != this && other->Collidable && (other->CollisionGroups & wanted);
    };
    const auto meet = [&](TSprite* other, const SpriteRect& bounds) {
        if (mine.Overlaps(bounds) && TestCollision(other))
            Hit(other);
    };
    TSpriteEngine& engine = *engine_;
    int unseen = 0;
    if (engine.gridInUse_) {
        // Only sprites that share a cell with this one can overlap it, and the grid holds their
        // rectangles and groups as their own moves left them; those created during the move pass are not
        // in the grid and come last, as they do in creation order.
        engine.grid_.Near(mine, wanted, engine.near_);
        for (int i : engine.near_)
            if (TSprite* other = engine.Sprite(i); canMeet(other))
                meet(other, engine.grid_.Bounds(i));
        unseen = engine.grid_.Entered();
    }
    for (int i = unseen; i < engine.Count(); ++i) {
        TSprite* other = engine.Sprite(i);
        if (canMeet(other))
            meet(other, other->BoundsRect());
    }
}

void TSprite::MarkDead()
{
    if (!engine_ || dead_)
        return;
    dead_ = true;
    engine_->deadList_.push_back(this);
}

void TSprite::SetDepth(int depth)
{
    if (depth == depth_)
        return;
    depth_ = depth;
    if (engine_) {
        auto& order = engine_->drawOrder_;
        order.erase(std::find(order.begin(), order.end(), this));
        engine_->PlaceInDrawingOrder(this);
    }
}

// ---- TImageSprite ----

int TImageSprite::CurrentCell() const
{
    return FirstFrame + static_cast<int>(std::trunc(FramePos));
}

void TImageSprite::Draw(const PixelSurface& target)
{
    if (Sheet)
        Sheet->DrawCell(target, CurrentCell(), static_cast<int>(std::trunc(X)), static_cast<int>(std::trunc(Y)));
}

void TImageSprite::Advance(int step)
{
    FramePos += step * FrameSpeed;
    if (FrameLooped) {
        if (FrameCount > 0) {
            FramePos -= std::trunc(FramePos / FrameCount) * FrameCount;
            if (FramePos < 0)
                FramePos += FrameCount;
        } else {
            FramePos = 0;
        }
    } else {
        if (FramePos >= FrameCount) {
            FramePos = FrameCount - 1;
            FrameSpeed = 0;
        }
        if (FramePos < 0) {
            FramePos = 0;
            FrameSpeed = 0;
        }
    }
}

// ---- TBackgroundSprite ----

TBackgroundSprite::TBackgroundSprite(TSpriteEngine* parent)
    : TSprite(parent)
{
    Collidable = false;
}

void TBackgroundSprite::SetCellMap(int columns, int rows)
{
    columns_ = columns;
    rows_ = rows;
}

SpriteRect TBackgroundSprite::BoundsRect() const
{
    if (Tiled && Engine())
        return Engine()->SurfaceRect();
    const int left = static_cast<int>(std::trunc(X));
    const int top = static_cast<int>(std::trunc(Y));
    const int w = Sheet ? Sheet->CellWidth() * std::max(1, columns_) : 0;
    const int h = Sheet ? Sheet->CellHeight() * std::max(1, rows_) : 0;
    return {left, top, left + w, top + h};
}

void TBackgroundSprite::Draw(const PixelSurface& target)
{
    DrawPart(target, 0, 0);
}

// The largest multiple of `step` at or below `value`.
static int FloorToMultiple(int value, int step)
{
    const int q = value / step;
    return (q * step > value ? q - 1 : q) * step;
}

void TBackgroundSprite::DrawPart(const PixelSurface& part, int partLeft, int partTop, const uint32_t* under) const
{
    auto cell = [&](int x, int y) {
        if (under)
            Sheet->DrawCellOver(part, 0, x, y, *under);
        else
            Sheet->DrawCell(part, 0, x, y);
    };
    if (!Sheet || columns_ <= 0 || rows_ <= 0)
        return;
    const int w = Sheet->CellWidth();
    const int h = Sheet->CellHeight();
    const int left = static_cast<int>(std::trunc(X));
    const int top = static_cast<int>(std::trunc(Y));
    if (!Tiled) {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < columns_; ++c)
                cell(left + c * w - partLeft, top + r * h - partTop);
        return;
    }
    // The grid is aligned to X, Y and reaches past every edge of the surface; only its copies that reach
    // the part are drawn.
    const int mapW = w * columns_, mapH = h * rows_;
    if (mapW <= 0 || mapH <= 0)
        return;
    const int startX = left + FloorToMultiple(partLeft - left, mapW);
    const int startY = top + FloorToMultiple(partTop - top, mapH);
    for (int y = startY; y < partTop + part.Height; y += mapH)
        for (int x = startX; x < partLeft + part.Width; x += mapW)
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < columns_; ++c)
                    cell(x + c * w - partLeft, y + r * h - partTop);
}

// ---- TSpriteEngine ----

TSpriteEngine::~TSpriteEngine()
{
    RemoveAll();
    FrameDrawn();
}

void TSpriteEngine::Add(TSprite* sprite)
{
    sprites_.push_back(sprite);
    PlaceInDrawingOrder(sprite);
}

void TSpriteEngine::PlaceInDrawingOrder(TSprite* sprite)
{
    // Before every sprite that already has the same depth: the newest of a depth is drawn first.
    const auto at = std::find_if(drawOrder_.begin(), drawOrder_.end(),
                                 [&](TSprite* s) { return s->Depth() >= sprite->Depth(); });
    drawOrder_.insert(at, sprite);
}

void TSpriteEngine::Remove(TSprite* sprite)
{
    gridInUse_ = false;  // the places in the grid no longer name the same sprites
    sprites_.erase(std::remove(sprites_.begin(), sprites_.end(), sprite), sprites_.end());
    drawOrder_.erase(std::remove(drawOrder_.begin(), drawOrder_.end(), sprite), drawOrder_.end());
    deadList_.erase(std::remove(deadList_.begin(), deadList_.end(), sprite), deadList_.end());
}

void TSpriteEngine::MoveAll(int step)
{
    const int count = Count();  // sprites created during the pass move from the next pass on
    struct GridInUse {
        bool& inUse;
        ~GridInUse() { inUse = false; }  // also when a hook throws
    } grid{gridInUse_};
    gridInUse_ = count >= GridFrom;
    if (gridInUse_)
        grid_.Build(sprites_);
    for (int i = 0; i < count; ++i) {
        sprites_[i]->Advance(step);
        if (gridInUse_)
            grid_.Renew(i, sprites_[i]->BoundsRect(), sprites_[i]->CollisionGroups);
    }
}

void TSpriteEngine::Destroy(TSprite* sprite)
{
    if (!keeping_) {
        delete sprite;  // its destructor takes it out of every list
        return;
    }
    // Still in the kept picture: out of the engine now, destroyed once the picture was drawn.
    Remove(sprite);
    retired_.push_back(sprite);
}

void TSpriteEngine::RemoveDead()
{
    while (!deadList_.empty())
        Destroy(deadList_.back());
}

void TSpriteEngine::RemoveAll()
{
    while (!sprites_.empty())
        Destroy(sprites_.back());
}

void TSpriteEngine::KeepPicture()
{
    if (!canvas_)
        return;  // nothing is ever drawn: nothing to keep
    FrameDrawn();
    shown_.assign(drawOrder_.begin(), drawOrder_.end());  // keeps its capacity: no allocation per frame
    keeping_ = true;
}

void TSpriteEngine::FrameDrawn()
{
    for (TSprite* sprite : retired_)
        delete sprite;
    retired_.clear();
    shown_.clear();
    keeping_ = false;
}

SpriteRect TSpriteEngine::SurfaceRect() const
{
    if (!canvas_)
        return {};
    return {0, 0, canvas_->SurfaceWidth(), canvas_->SurfaceHeight()};
}

void TSpriteEngine::DrawAll()
{
    if (!canvas_ || !canvas_->CanDraw())
        return;
    const PixelSurface target = canvas_->Pixels();
    const SpriteRect surface = SurfaceRect();
    for (TSprite* sprite : PictureOrder())
        if (sprite->BoundsRect().Overlaps(surface))
            sprite->Draw(target);
}
