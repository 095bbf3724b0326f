// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/AsteroidSprite.h"
#include "game/GreenGunSprite.h"
#include "game/PlayerSprite.h"
#include "support/WorldFixture.h"

namespace {
// Plays whole levels frame by frame and checks how the world moves between levels, ships, game
// over and stopped. Start begins a game at the empty level zero, so most tests play one frame
// first to reach level one and its five asteroids. ExplodeAllAsteroids and LoseShip then bring
// about the two events that end a level or a ship without having to play for them, and PlayFrames
// lets the world react. What is checked is the world's counters and state, the sprites on its
// engine, and the end of the game as the tick or TakeEndedGame reports it.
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
        // Creating the missile adds a sprite to the engine while the loop runs; Count is read
        // afresh on each pass, and the cast skips the missile.
        for (int i = 0; i < world->SpriteEngine.Engine.Count(); ++i)
            if (auto* a = dynamic_cast<TAsteroidSprite*>(world->SpriteEngine.Engine.Sprite(i))) {
                if (!missile) {
                    // Far outside the field and without speed, the missile touches nothing by
                    // itself; it only serves as the sprite that Hit is told about.
                    world->FirePose = {0, 0, -500, -500, 0, 0};
                    missile = new TGreenGunSprite(*world, &world->SpriteEngine.Engine);
                }
                a->Hit(missile);
            }
        if (missile) {
            missile->MarkDead();
            // The missile is put away by hand, so its count is taken back by hand too; otherwise
            // the world would still reckon with a missile in flight.
            --world->MissileCount;
        }
    }
    void LoseShip()
    {
        auto* ship = FirstOf<TPlayerSprite>();
        ASSERT_NE(ship, nullptr);
        // Both are needed: the dead sprite leaves the engine, and the flag tells the world that
        // the ship is lost.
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

    // Level zero has no asteroids, so its first frame already finds it cleared and brings level
    // one, with a second LevelDone.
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
    // The ship is looked up again because level one has a ship of its own; ship0 is not to be used
    // after the frame.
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
        // An explosion lasts 30 moves, so the level is cleared in the 30th frame and the next one
        // has begun when the loop checks it.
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
        // The frame count starts again with each new ship, so it is 1 after every loss and does
        // not add up over the level.
        EXPECT_EQ(world->LevelFrame, 1);
        EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
        EXPECT_EQ(world->Level, 1);
    }
    EXPECT_EQ(world->Lives, 1);
    LoseShip();
    PlayFrames(1);
    EXPECT_EQ(world->GameState, gsGameOver);
    // The last ship is not counted down: the game ends with Lives at 1, not 0.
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
    // While the missile flies, the loss is not settled: no life is taken and no new ship comes.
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
    // The explosions need 30 frames, so losing the ship after 29 makes both ends fall into the
    // next one. Clearing the level is what counts: no life is taken, and the new level brings a
    // living ship.
    PlayFrames(29);
    LoseShip();  // both finish in the same frame
    PlayFrames(1);
    EXPECT_EQ(world->Level, 2);
    EXPECT_EQ(world->Lives, 5);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
    EXPECT_TRUE(world->PlayerAlive);
}


// The tick only simulates: the game's end comes back from the tick that ends it, for its host to run the
// high-score entry once the tick has returned; that tick and the one before ask nothing of the host.
TEST_F(LevelTest, TheEndOfAGameComesBackFromTheTickThatEndsIt)
{
    Start();
    PlayFrames(1);
    world->Score = 700;
    world->Lives = 1;
    LoseShip();
    const TTickOutcome lost = world->RunStateTick();  // the ship's last frame: game over follows
    EXPECT_EQ(lost.Drawn, TTickOutcome::PlayFrame);
    EXPECT_FALSE(lost.GameEnded);
    ASSERT_EQ(world->GameState, gsGameOver);

    // Switched on here so that finding it off afterwards proves that the game-over tick turned it
    // off.
    host.TimerEnabled = true;
    const TTickOutcome over = world->RunStateTick();
    EXPECT_EQ(over.Drawn, TTickOutcome::GameOver);
    EXPECT_TRUE(over.GameEnded);
    EXPECT_EQ(over.FinalScore, 700);
    EXPECT_EQ(world->GameState, gsStopped);
    EXPECT_FALSE(host.TimerEnabled);
    // The tick's outcome has already carried the end of the game, so nothing is left to take.
    EXPECT_FALSE(world->TakeEndedGame()) << "reported once";

    const TTickOutcome stopped = world->RunStateTick();
    EXPECT_EQ(stopped.Drawn, TTickOutcome::Nothing);
    EXPECT_FALSE(stopped.GameEnded);
}

// A Start answered while the game-over tick was still to come ends that game on the way to the new one.
TEST_F(LevelTest, ARestartOverAnEndedGameReportsItsEnd)
{
    Start();
    PlayFrames(1);
    world->Lives = 1;
    LoseShip();
    PlayFrames(1);
    ASSERT_EQ(world->GameState, gsGameOver);
    world->StartNewGame();
    // No tick ran between game over and the restart, so the old game's end is still waiting to be
    // taken, although a new game is already playing.
    EXPECT_TRUE(world->TakeEndedGame().has_value());
    EXPECT_EQ(world->GameState, gsPlaying);
}
