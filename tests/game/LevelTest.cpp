// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/AsteroidSprite.h"
#include "game/GreenGunSprite.h"
#include "game/PlayerSprite.h"
#include "support/WorldFixture.h"

namespace {
class LevelTest : public WorldFixture {
protected:
    void Start()
    {
        world->StartNewGame();
    }
    // Finishes every asteroid of the level as a missile would.
    void ExplodeAllAsteroids()
    {
        TSprite* missile = nullptr;
        for (int i = 0; i < world->SpriteEngine.Engine.Count(); ++i)
            if (auto* a = dynamic_cast<TAsteroidSprite*>(world->SpriteEngine.Engine.Sprite(i))) {
                if (!missile) {
                    world->FirePose = {0, 0, -500, -500, 0, 0};
                    missile = new TGreenGunSprite(*world, &world->SpriteEngine.Engine);
                }
                a->Hit(missile);
            }
        if (missile) {
            missile->MarkDead();
            --world->MissileCount;
        }
    }
    void LoseShip()
    {
        auto* ship = FirstOf<TPlayerSprite>();
        ASSERT_NE(ship, nullptr);
        ship->MarkDead();
        world->PlayerAlive = false;
    }
};
}  // namespace

TEST_F(LevelTest, FirstStartPlaysLevelZeroForOneFrameThenLevelOne)
{
    Start();
    EXPECT_EQ(world->GameState, gsPlaying);
    EXPECT_EQ(world->Level, 0);
    EXPECT_EQ(world->AsteroidsLeft, 0);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
    EXPECT_EQ(world->BGSpriteEngine.Engine.Count(), 2);
    EXPECT_EQ(sounds, QStringList{"LevelDone"});

    PlayFrames(1);
    EXPECT_EQ(world->Level, 1);
    EXPECT_EQ(world->AsteroidsLeft, 5);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 5);
    EXPECT_EQ(world->LevelFrame, 1);
    EXPECT_EQ(sounds, (QStringList{"LevelDone", "LevelDone"}));
}

TEST_F(LevelTest, FirstShipStartsCentredAndLevelOneShipCarriesOnFromIt)
{
    Start();
    auto* ship0 = FirstOf<TPlayerSprite>();
    EXPECT_DOUBLE_EQ(ship0->CenterX(), 318);
    EXPECT_DOUBLE_EQ(ship0->CenterY(), 238);
    EXPECT_EQ(ship0->Angle, 0);
    host.Inputs.Include(InputUp);
    PlayFrames(1);
    const TSpritePose written = world->ShipPose;
    auto* ship1 = FirstOf<TPlayerSprite>();
    EXPECT_DOUBLE_EQ(ship1->CenterX(), written.CenterX);
    EXPECT_DOUBLE_EQ(ship1->Speed, 0.1);
}

TEST_F(LevelTest, LevelNBringsFiveTimesNAsteroids)
{
    Start();
    PlayFrames(1);
    for (int level = 1; level <= 4; ++level) {
        ASSERT_EQ(world->Level, level);
        EXPECT_EQ(CountOf<TAsteroidSprite>(), 5 * level);
        EXPECT_EQ(world->AsteroidsLeft, 5 * level);
        ExplodeAllAsteroids();
        PlayFrames(30);
    }
    EXPECT_EQ(world->Level, 5);
    EXPECT_EQ(world->Lives, 5);
}

TEST_F(LevelTest, FiveShipsAGameThenGameOver)
{
    Start();
    PlayFrames(1);
    for (int lives = 5; lives >= 2; --lives) {
        ASSERT_EQ(world->Lives, lives);
        LoseShip();
        PlayFrames(1);
        EXPECT_EQ(world->LevelFrame, 1);
        EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
        EXPECT_EQ(world->Level, 1);
    }
    EXPECT_EQ(world->Lives, 1);
    LoseShip();
    PlayFrames(1);
    EXPECT_EQ(world->GameState, gsGameOver);
    EXPECT_EQ(world->Lives, 1);
    EXPECT_EQ(world->SpriteEngine.Engine.Count(), 0);
}

TEST_F(LevelTest, LostShipWaitsForTheLastMissile)
{
    Start();
    PlayFrames(1);
    auto* ship = FirstOf<TPlayerSprite>();
    world->FirePose = ship->GetPose();
    world->FirePose.Speed = 2.5;
    new TGreenGunSprite(*world, &world->SpriteEngine.Engine);
    LoseShip();
    PlayFrames(100);
    EXPECT_EQ(world->Lives, 5);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 0);
    PlayFrames(57);  // the missile expires in its 157th move
    EXPECT_EQ(world->Lives, 4);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
}

TEST_F(LevelTest, ClearedLevelWinsOverALostShip)
{
    Start();
    PlayFrames(1);
    ExplodeAllAsteroids();
    PlayFrames(29);
    LoseShip();  // both finish in the same frame
    PlayFrames(1);
    EXPECT_EQ(world->Level, 2);
    EXPECT_EQ(world->Lives, 5);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
    EXPECT_TRUE(world->PlayerAlive);
}

