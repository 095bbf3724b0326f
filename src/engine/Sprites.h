// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "engine/CollisionGrid.h"
#include "engine/SpriteRect.h"
#include "platform/video/PixelSurface.h"

class TSpriteEngine;
class TPictureCollectionItem;


// The base sprite: a rectangle that belongs to an engine, which owns it from its creation on.
class TSprite {
public:
    explicit TSprite(TSpriteEngine* parent);
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    virtual void Hit(TSprite* other);               // collision hook: empty
    virtual void Draw(const PixelSurface& target);  // draw hook: empty
    virtual void Advance(int step);                 // move hook: empty
    virtual SpriteRect BoundsRect() const;          // trunc(X), trunc(Y), Width x Height
    virtual bool TestCollision(TSprite* other);     // fine test: always true

    // Collision pass with this sprite as the collider: calls Hit for every collidable partner of a group
    // in HitGroups whose rectangle overlaps this one's (taken once at the start). The pass always runs to
    // the end.
    void Collide();
    // Marks the sprite dead; it stays in its engine until the next RemoveDead.
    void MarkDead();
    // Sets the drawing depth and re-places the sprite before all others of that depth.
    void SetDepth(int depth);

    TSpriteEngine* Engine() const { return engine_; }
    bool Dead() const { return dead_; }
    int Depth() const { return depth_; }

    double X = 0, Y = 0;
    int Width = 0, Height = 0;
    bool Collidable = true;
    // The collision groups this sprite belongs to, one bit each, and those whose sprites its Hit reacts
    // to: a collision pass does not look at partners of other groups (a Hit that ignores them loses
    // nothing), and with no groups in HitGroups it looks at none.
    unsigned CollisionGroups = 1;
    unsigned HitGroups = ~0u;

private:
    TSpriteEngine* engine_;
    bool dead_ = false;
    int depth_ = 0;
};

// A sprite that shows one cell of a sheet and advances its animation as it moves.
class TImageSprite : public TSprite {
public:
    using TSprite::TSprite;

    void Draw(const PixelSurface& target) override;
    void Advance(int step) override;  // the animation advance
    int CurrentCell() const;          // FirstFrame + trunc(FramePos)

    TPictureCollectionItem* Sheet = nullptr;
    int FrameCount = 0;
    double FramePos = 0;
    double FrameSpeed = 0;
    bool FrameLooped = false;
    int FirstFrame = 0;
};

// A backdrop sprite: a map of cells; with Tiled, the one cell repeats over the whole surface.
class TBackgroundSprite : public TSprite {
public:
    explicit TBackgroundSprite(TSpriteEngine* parent);

    void SetCellMap(int columns, int rows);
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    void Draw(const PixelSurface& target) override;
    // Draws what falls on `part`: a view of the surface whose top-left pixel lies at (partLeft, partTop)
    // on it. The pixels are those Draw gives there; with `under`, those Draw gives on a surface filled
    // with that colour, whatever the part held before.
    void DrawPart(const PixelSurface& part, int partLeft, int partTop, const uint32_t* under = nullptr) const;
    SpriteRect BoundsRect() const override;

    TPictureCollectionItem* Sheet = nullptr;
    bool Tiled = false;

private:
    int columns_ = 0, rows_ = 0;
};

// The root of a sprite engine: holds its sprites in creation order and in drawing order.
class TSpriteEngine {
public:
    explicit TSpriteEngine(TSpriteCanvas* canvas = nullptr) : canvas_(canvas) {}
    ~TSpriteEngine();
    TSpriteEngine(const TSpriteEngine&) = delete;
    TSpriteEngine& operator=(const TSpriteEngine&) = delete;

    // Advance(step) of every sprite in creation order; sprites created during the pass wait for the next.
    // A move hook moves only its own sprite: the collision passes it runs find the others where the
    // grid last saw them.
    void MoveAll(int step);
    // Destroys the sprites marked dead, the last marked first.
    void RemoveDead();
    // Draws, in ascending depth, every sprite whose bounds overlap the surface: the picture kept by
    // KeepPicture, or the sprites as they are when none is kept.
    void DrawAll();
    // Destroys every sprite, the last created first, calling no hook.
    void RemoveAll();

    // Keeps the sprites as they are now for drawing after the game has decided what comes next: sprites
    // removed until FrameDrawn leave the engine at once but are destroyed only then. An engine without a
    // canvas keeps nothing.
    void KeepPicture();
    // The kept picture was drawn (or will never be): the sprites removed since are destroyed.
    void FrameDrawn();
    // What DrawAll draws, in drawing order.
    const std::vector<TSprite*>& PictureOrder() const { return keeping_ ? shown_ : drawOrder_; }

    int Count() const { return static_cast<int>(sprites_.size()); }
    TSprite* Sprite(int i) const { return sprites_[i]; }
    const std::vector<TSprite*>& DrawingOrder() const { return drawOrder_; }

    TSpriteCanvas* Canvas() const { return canvas_; }
    void SetCanvas(TSpriteCanvas* canvas) { canvas_ = canvas; }
    SpriteRect SurfaceRect() const;

private:
    friend class TSprite;
    void Add(TSprite* sprite);
    void Remove(TSprite* sprite);
    void PlaceInDrawingOrder(TSprite* sprite);
    void Destroy(TSprite* sprite);

    // From this many sprites on, a move pass keeps them in a grid for the collision passes.
    static constexpr int GridFrom = 32;

    TSpriteCanvas* canvas_;
    std::vector<TSprite*> sprites_;    // creation order; owned
    std::vector<TSprite*> drawOrder_;  // by depth
    std::vector<TSprite*> deadList_;
    bool keeping_ = false;
    std::vector<TSprite*> shown_;    // the kept picture's drawing order
    std::vector<TSprite*> retired_;  // removed since the picture was kept; owned
    TCollisionGrid grid_;
    bool gridInUse_ = false;  // only during a move pass, while no sprite was destroyed
    std::vector<int> near_;   // the places a collision pass visits
};

// The sprite engine component: a root engine bound to the drawing surface.
class TDXSpriteEngine {
public:
    explicit TDXSpriteEngine(TSpriteCanvas* canvas) : Engine(canvas) {}
    TSpriteEngine Engine;

    void MoveAll(int step) { Engine.MoveAll(step); }
    void RemoveDead() { Engine.RemoveDead(); }
    void DrawAll() { Engine.DrawAll(); }
    void RemoveAll() { Engine.RemoveAll(); }
};
