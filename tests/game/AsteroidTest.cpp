// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/AsteroidSprite.h"
#include "game/GreenGunSprite.h"
#include "game/Random.h"
#include "support/WorldFixture.h"

namespace {
// Sets asteroids and missiles against each other in a live world and reads the outcome from shared
// state: the world's Score and AsteroidsLeft, and the fixture's list of sounds. Rock and MissileAt
// create sprites at known places on the world's sprite engine, and Move carries the whole engine
// forward without the state tick. Each move is followed by RemoveDead, so a sprite that died in
// one move is gone before the next.
class AsteroidTest : public WorldFixture {
protected:
    // The constructor draws place, heading and speed at random, so they are pinned here; the sheet
    // stays as drawn. Heading 0 at speed 1 drifts one pixel down per move.
    TAsteroidSprite* Rock(double x, double y)
    {
        auto* a = new TAsteroidSprite(*world, &world->SpriteEngine.Engine);
        a->X = x;
        a->Y = y;
        a->Speed = 1;
        a->Angle = 0;
        return a;
    }
    TGreenGunSprite* MissileAt(double cx, double cy)
    {
        // The constructor takes no pose, so FirePose has to be written before the missile is made.
        world->FirePose = {0, 0, cx, cy, 180, 0};
        return new TGreenGunSprite(*world, &world->SpriteEngine.Engine);
    }
    void Move(int n)
    {
        for (int i = 0; i < n; ++i) {
            world->SpriteEngine.MoveAll(16);
            world->SpriteEngine.RemoveDead();
        }
    }
};
}  // namespace

TEST_F(AsteroidTest, CreationDrawsSizePlaceHeadingAndSpeedWithinTheirRanges)
{
    int large = 0;
    for (int i = 0; i < 400; ++i) {
        auto* a = new TAsteroidSprite(*world, &world->SpriteEngine.Engine);
        large += a->Sheet->Name == "Asteroids";
        EXPECT_EQ(a->Width, a->Sheet->CellWidth());
        EXPECT_GE(a->X, 1);
        EXPECT_LE(a->X, 636 - 2);
        EXPECT_GE(a->Y, 1);
        EXPECT_LE(a->Y, 476 - 2);
        EXPECT_GE(a->Angle, 0);
        EXPECT_LT(a->Angle, 180);
        // No asteroid ever drifts rightwards.
        const double dx = -std::sin(a->Angle * M_PI / 180) * a->Speed;
        EXPECT_LE(dx, 1e-12);
        EXPECT_GE(a->Speed, 1.0);
        EXPECT_LE(a->Speed, 2.9 + 1e-12);
        EXPECT_TRUE(a->FrameLooped);
        EXPECT_EQ(a->FrameCount, a->Sheet->CellCount());
    }
    EXPECT_EQ(world->AsteroidsLeft, 400);
    // Half of the 400 are expected to be large, with a standard deviation of 10, so both bounds
    // lie ten deviations out and chance practically never breaks them.
    EXPECT_GT(large, 100);
    EXPECT_LT(large, 300);
}

TEST_F(AsteroidTest, SizeFollowsTheFirstDraw)
{
    // Replaying the seed shows which way the first draw went.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        world->Randomness.FixSeed(seed);
        const bool large = world->Random(2) == 1;
        // The trial draw used up a number, so the seed is set again to give the constructor the
        // same first draw.
        world->Randomness.FixSeed(seed);
        auto* a = new TAsteroidSprite(*world, &world->SpriteEngine.Engine);
        EXPECT_EQ(a->Sheet->Name, large ? "Asteroids" : "AsteroidsSmall") << seed;
    }
}

TEST_F(AsteroidTest, MissileHitScores100AndTheAsteroidIsGone30MovesLater)
{
    auto* rock = Rock(300, 200);
    const double speed = rock->Speed;
    MissileAt(316, 216);
    Move(1);
    EXPECT_EQ(world->Score, 100);
    EXPECT_FALSE(rock->Collidable);
    EXPECT_DOUBLE_EQ(rock->Speed, speed / 5);
    EXPECT_EQ(rock->Sheet->Name, "Explosion");
    EXPECT_EQ(sounds.filter("AsteroidBoom").size(), 1);
    // With the move of the hit this makes 30: the exploding rock still exists and still counts in
    // AsteroidsLeft, which falls only when the explosion is over.
    Move(29);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 1);
    EXPECT_EQ(world->AsteroidsLeft, 1);
    EXPECT_LT(rock->CurrentCell(), 7);  // the last explosion cell is never shown
    Move(1);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 0);
    EXPECT_EQ(world->AsteroidsLeft, 0);
    EXPECT_EQ(world->Score, 100);
}

TEST_F(AsteroidTest, TwoMissilesInOnePassScoreOnce)
{
    Rock(300, 200);
    MissileAt(316, 216);
    MissileAt(318, 214);
    // Both missiles overlap the rock, but the first hit makes it no longer collidable, so the
    // second finds no target.
    Move(1);
    EXPECT_EQ(world->Score, 100);
    EXPECT_EQ(sounds.filter("AsteroidBoom").size(), 1);
}

TEST_F(AsteroidTest, MissileFliesOnThroughAndDestroysAnotherAsteroid)
{
    auto* missile = MissileAt(316, 216);  // heading 180: up
    missile->Speed = 3;
    Rock(300, 200);
    Rock(300, 140);
    // At speed 3 the missile climbs 75 pixels in 25 moves, its centre going from 216 to 141, while
    // the upper rock drifts down from 140 to meet it.
    Move(25);
    EXPECT_EQ(world->Score, 200);
    EXPECT_EQ(CountOf<TGreenGunSprite>(), 1);
}

TEST_F(AsteroidTest, AsteroidsPassThroughEachOtherAndExplodingOnesAreNotTargets)
{
    auto* a = Rock(300, 200);
    Rock(305, 205);
    Move(1);
    EXPECT_EQ(world->Score, 0);
    MissileAt(316, 216);
    Move(1);
    ASSERT_FALSE(a->Collidable);
    // The score is read here rather than taken as 100, since the missile may have caught both
    // overlapping rocks.
    const int score = world->Score;
    Move(3);  // the missile still overlaps the exploding one: no second score from it
    EXPECT_EQ(world->Score, score);
}
