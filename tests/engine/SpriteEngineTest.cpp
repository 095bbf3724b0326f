// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Sprites.h"

namespace {
// A canvas of plain memory.
class BufferCanvas : public TSpriteCanvas {
public:
    BufferCanvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h, 0) {}
    bool CanDraw() const override { return ready; }
    PixelSurface Pixels() override { return {pixels_.data(), w_, h_, w_}; }
    int SurfaceWidth() const override { return w_; }
    int SurfaceHeight() const override { return h_; }
    bool ready = true;

private:
    int w_, h_;
    std::vector<uint32_t> pixels_;
};

// A sprite that writes what happens to it into a shared log.
class LoggingSprite : public TSprite {
public:
    LoggingSprite(TSpriteEngine* e, std::string name, std::vector<std::string>& log)
        : TSprite(e), name(std::move(name)), log(log)
    {
        Width = Height = 10;
    }
    void Hit(TSprite* other) override
    {
        log.push_back(name + " hit " + static_cast<LoggingSprite*>(other)->name);
        if (onHit)
            onHit();
    }
    void Draw(const PixelSurface&) override { log.push_back("draw " + name); }
    void Advance(int step) override
    {
        log.push_back("move " + name + " " + std::to_string(step));
        if (onAdvance)
            onAdvance();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onHit, onAdvance;
};

class SpriteEngineTest : public ::testing::Test {
protected:
    LoggingSprite* Make(const std::string& name, double x = 0, double y = 0)
    {
        auto* s = new LoggingSprite(&engine, name, log);
        s->X = x;
        s->Y = y;
        return s;
    }
    BufferCanvas canvas{100, 80};
    TSpriteEngine engine{&canvas};
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SpriteEngineTest, NewestSpriteOfADepthIsDrawnFirstAndDepthsAscend)
{
    auto* a = Make("a");
    auto* b = Make("b");
    a->SetDepth(2);
    b->SetDepth(2);  // b re-placed after a: b now lies before a in the order, drawn under it
    Make("c");       // depth 0: below both
    auto* d = Make("d");
    d->SetDepth(2);
    engine.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"draw c", "draw d", "draw b", "draw a"}));

    log.clear();
    a->SetDepth(2);  // the same depth changes nothing
    engine.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"draw c", "draw d", "draw b", "draw a"}));
}

TEST_F(SpriteEngineTest, DrawsOnlySpritesOnTheSurfaceAndNothingWhileNotInitialised)
{
    Make("inside", 95, 75);
    Make("left", -10, 0);   // right edge at 0: touches, does not overlap
    Make("below", 0, 80);   // top at the bottom edge
    Make("partly", -9.5, -9.9);  // corner cut toward zero to (-9, -9): one pixel on the surface
    engine.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"draw partly", "draw inside"}));

    log.clear();
    canvas.ready = false;
    engine.DrawAll();
    EXPECT_TRUE(log.empty());
}

TEST_F(SpriteEngineTest, CollisionPassCallsHitForEveryOverlappingPartnerInCreationOrder)
{
    auto* a = Make("a", 0, 0);
    Make("b", 5, 5);
    Make("edge", 10, 0);  // shares a's right edge only
    Make("c", 9.9, 9.9);  // cut to (9, 9): overlaps by one pixel
    auto* off = Make("off", 2, 2);
    off->Collidable = false;
    a->onHit = [a] { a->Collidable = false; };  // switching off does not end the pass
    a->Collide();
    EXPECT_EQ(log, (std::vector<std::string>{"a hit b", "a hit c"}));

    log.clear();
    a->Collide();  // no longer collidable: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(SpriteEngineTest, NegativePositionsAreCutTowardZero)
{
    auto* a = Make("a", -0.9, 0);  // counts as 0: right edge 10
    Make("b", 10, 0);
    Make("c", 9.5, 0);
    a->Collide();
    EXPECT_EQ(log, (std::vector<std::string>{"a hit c"}));
}

TEST_F(SpriteEngineTest, PartnerMarkedDeadEarlierInThePassIsStillHit)
{
    auto* first = Make("first", 0, 0);
    auto* second = Make("second", 0, 0);
    first->onAdvance = [first] { first->MarkDead(); };
    second->onAdvance = [second] { second->Collide(); };
    engine.MoveAll(16);
    EXPECT_EQ(log, (std::vector<std::string>{"move first 16", "move second 16", "second hit first"}));
    first->Collide();  // a dead collider does nothing
    EXPECT_EQ(log.size(), 3u);

    engine.RemoveDead();
    EXPECT_EQ(engine.Count(), 1);
    EXPECT_EQ(engine.Sprite(0), second);
}

TEST_F(SpriteEngineTest, SpriteCreatedDuringAMovePassFirstMovesInTheNextButCollidesAtOnce)
{
    auto* maker = Make("maker", 50, 50);
    LoggingSprite* made = nullptr;
    auto* later = Make("later", 0, 0);
    maker->onAdvance = [&] {
        if (!made)
            made = Make("made", 0, 0);
    };
    later->onAdvance = [later] { later->Collide(); };
    engine.MoveAll(16);
    EXPECT_EQ(log, (std::vector<std::string>{"move maker 16", "move later 16", "later hit made"}));

    log.clear();
    engine.MoveAll(16);
    EXPECT_EQ(log, (std::vector<std::string>{"move maker 16", "move later 16", "later hit made", "move made 16"}));
}

TEST_F(SpriteEngineTest, RemoveAllDestroysEverySpriteWithoutHooks)
{
    for (const char* name : {"a", "b", "c"})
        Make(name);
    engine.Sprite(1)->MarkDead();
    engine.RemoveAll();
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_TRUE(engine.DrawingOrder().empty());
    EXPECT_TRUE(log.empty());
    engine.RemoveDead();  // the dead list went with them
}

struct AnimationCase {
    const char* what;
    bool looped;
    int frameCount;
    double pos, speed;
    int step;
    double expectPos, expectSpeed;
};

class AnimationAdvance : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationAdvance, MovesThePositionByStepTimesSpeed)
{
    const AnimationCase& c = GetParam();
    TSpriteEngine engine;
    auto* s = new TImageSprite(&engine);
    s->FrameLooped = c.looped;
    s->FrameCount = c.frameCount;
    s->FramePos = c.pos;
    s->FrameSpeed = c.speed;
    s->Advance(c.step);
    EXPECT_NEAR(s->FramePos, c.expectPos, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(s->FrameSpeed, c.expectSpeed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationAdvance, ::testing::Values(
    AnimationCase{"looped, within", true, 30, 0, 0.015, 16, 0.24, 0.015},
    AnimationCase{"looped, wraps past the end", true, 30, 29.9, 0.015, 16, 0.14, 0.015},
    AnimationCase{"looped, wraps below zero", true, 8, 0.1, -0.015, 16, 7.86, -0.015},
    AnimationCase{"looped, no frames stays at 0", true, 0, 3, 0.015, 16, 0, 0.015},
    AnimationCase{"not looped, stops on the last frame", false, 8, 7.9, 0.015, 16, 7, 0},
    AnimationCase{"not looped, below zero stops at 0", false, 8, 0.1, -0.015, 16, 0, 0},
    AnimationCase{"not looped, within", false, 8, 6.0, 0.015, 16, 6.24, 0.015}));

// The picture of a frame is kept while the game decides what comes next: sprites removed after it was
// kept are still drawn with it, in its order, and destroyed only once it was drawn; sprites created after
// it wait for the next picture.
TEST(SpriteEngine, AKeptPictureOutlivesTheSpritesRemovedAfterIt)
{
    BufferCanvas canvas(100, 100);
    std::vector<std::string> log;
    TSpriteEngine engine(&canvas);
    auto* a = new LoggingSprite(&engine, "a", log);
    new LoggingSprite(&engine, "b", log);
    a->MarkDead();
    engine.RemoveDead();  // before the picture: gone from it
    engine.KeepPicture();
    engine.RemoveAll();
    new LoggingSprite(&engine, "c", log);
    EXPECT_EQ(engine.Count(), 1);
    log.clear();
    engine.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"draw b"}));
    engine.FrameDrawn();
    log.clear();
    engine.DrawAll();
    EXPECT_EQ(log, (std::vector<std::string>{"draw c"}));
}

TEST(SpriteEngine, AnEngineWithoutACanvasKeepsNothing)
{
    std::vector<std::string> log;
    TSpriteEngine engine(nullptr);
    new LoggingSprite(&engine, "a", log);
    engine.KeepPicture();
    engine.RemoveAll();
    EXPECT_TRUE(engine.PictureOrder().empty()) << "removed at once, as nothing is ever drawn";
}
