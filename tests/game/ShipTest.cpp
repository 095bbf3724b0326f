// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/AsteroidSprite.h"
#include "game/GreenGunSprite.h"
#include "game/PlayerSprite.h"
#include "support/WorldFixture.h"

namespace {
// Steps a real sprite engine move by move and checks the player's ship and its missiles through
// the sprites, the world and the sounds played. A test stores a pose in the world, builds the
// sprite whose constructor reads it, holds input states and calls Move, so the pose has to be
// stored before the sprite is built. Time is counted in moves, which makes the expected numbers
// exact.
class ShipTest : public WorldFixture {
protected:
    // The pose's last four numbers are centre x, centre y, angle and speed, so this ship stands
    // still at (300, 200).
    TPlayer1Sprite* Ship()
    {
        world->ShipPose = {0, 0, 300, 200, 0, 0};
        return new TPlayer1Sprite(*world, &world->SpriteEngine.Engine);
    }
    TAsteroidSprite* AsteroidAt(double x, double y, double speed = 0)
    {
        auto* a = new TAsteroidSprite(*world, &world->SpriteEngine.Engine);
        a->X = x;
        a->Y = y;
        a->Speed = speed;
        return a;
    }
    // Dead sprites are swept after each step, so one that dies in the last step is already gone
    // from the counts when this returns.
    void Move(int n)
    {
        for (int i = 0; i < n; ++i) {
            world->SpriteEngine.MoveAll(16);
            world->SpriteEngine.RemoveDead();
        }
    }
    // Adds to the states already held; they stay down across moves until a test calls
    // host.Inputs.Clear().
    void Hold(TDXInputState s) { host.Inputs.Include(s); }
};
}  // namespace

TEST_F(ShipTest, NewShipTakesTheStoredPoseAndIsInvincible)
{
    world->ShipPose = {0, 0, 318, 238, 45, 1.5};
    auto* ship = new TPlayer1Sprite(*world, &world->SpriteEngine.Engine);
    EXPECT_DOUBLE_EQ(ship->CenterX(), 318);
    EXPECT_DOUBLE_EQ(ship->CenterY(), 238);
    EXPECT_EQ(ship->Angle, 45);
    EXPECT_DOUBLE_EQ(ship->Speed, 1.5);
    EXPECT_EQ(ship->Sheet->Name, "Fighter");
    EXPECT_FALSE(ship->Collidable);
    EXPECT_TRUE(world->Invincible);
    EXPECT_TRUE(world->PlayerAlive);
}

TEST_F(ShipTest, InvincibilityEndsWithThe235thMove)
{
    auto* ship = Ship();
    Move(234);
    EXPECT_FALSE(ship->Collidable);
    EXPECT_TRUE(world->Invincible);
    // The time grows by 16 a move: at 3744 the ship is still invincible, at 3760 after one more
    // move it no longer is.
    EXPECT_EQ(world->InvincibleTime, 234 * 16);
    Move(1);
    EXPECT_TRUE(ship->Collidable);
    EXPECT_FALSE(world->Invincible);
}

TEST_F(ShipTest, AsteroidsPassThroughAnInvincibleShipAndDestroyItAfterwards)
{
    auto* ship = Ship();
    AsteroidAt(ship->X, ship->Y);
    Move(235);
    EXPECT_TRUE(ship->Flying);
    EXPECT_TRUE(sounds.filter("ShipBoom").isEmpty());
    Move(1);  // its own collision pass runs from the 236th move on
    EXPECT_FALSE(ship->Flying);
    EXPECT_EQ(ship->Sheet->Name, "Explosion");
    EXPECT_EQ(sounds.filter("ShipBoom").size(), 1);
}

TEST_F(ShipTest, ShipOverlappingTwoAsteroidsIsHitTwiceInOnePass)
{
    auto* ship = Ship();
    Move(235);
    // Added only once the ship is collidable, so that both rocks first touch it in the same pass.
    AsteroidAt(ship->X + 2, ship->Y);
    AsteroidAt(ship->X, ship->Y + 2);
    Move(1);
    EXPECT_EQ(sounds.filter("ShipBoom").size(), 2);
}

TEST_F(ShipTest, ExplodingShipIsRemoved30MovesAfterItsLastHit)
{
    auto* ship = Ship();
    Move(235);
    auto* rock = AsteroidAt(ship->X, ship->Y);
    Move(1);
    ASSERT_FALSE(ship->Flying);
    rock->X = -1000;  // no longer touching: the explosion runs out
    rock->Y = -1000;
    rock->Collidable = false;
    // The hit came in move 236, so the ship lasts through move 265 and is gone after move 266.
    Move(29);
    EXPECT_TRUE(world->PlayerAlive);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
    Move(1);
    EXPECT_FALSE(world->PlayerAlive);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 0);
}

TEST_F(ShipTest, FireHeldShootsFirstInThe32ndMoveThenEvery31)
{
    Ship();
    Hold(InputButton1);
    std::vector<int> shots;
    for (int move = 1; move <= 100; ++move) {
        const int before = world->MissileCount;
        Move(1);
        // A missile lives 157 moves, longer than this loop, so the count cannot fall here and a
        // rise marks a shot. The fourth would come in move 125.
        if (world->MissileCount > before)
            shots.push_back(move);
    }
    EXPECT_EQ(shots, (std::vector<int>{32, 63, 94}));
    EXPECT_EQ(sounds.filter("GunShot").size(), 3);
}

TEST_F(ShipTest, SteeringTurnsFiveDegreesAMoveAndSpeedIsCappedAtFive)
{
    auto* ship = Ship();
    Hold(InputLeft);
    Move(1);
    EXPECT_EQ(ship->Angle, 355);
    host.Inputs.Clear();
    Hold(InputRight);
    Move(1);
    EXPECT_EQ(ship->Angle, 0);

    host.Inputs.Clear();
    Hold(InputUp);
    Move(60);
    EXPECT_DOUBLE_EQ(ship->Speed, 5.0);
    host.Inputs.Clear();
    Hold(InputDown);
    // From 5 down to -5 is twice the way from 0 to 5, hence twice the 60 moves.
    Move(120);
    EXPECT_DOUBLE_EQ(ship->Speed, -5.0);
}

TEST_F(ShipTest, MissileFromAShipAtFullThrustStartsAt7Point6)
{
    auto* ship = Ship();
    Hold(InputUp);
    Move(50);  // at the cap of 5 by now
    ASSERT_DOUBLE_EQ(ship->Speed, 5.0);
    // Up stays held as well, so the ship still thrusts in the move that fires.
    Hold(InputButton1);
    Move(1);
    auto* missile = FirstOf<TGreenGunSprite>();
    ASSERT_NE(missile, nullptr);
    EXPECT_NEAR(missile->Speed, 7.6, 1e-9);
    EXPECT_DOUBLE_EQ(ship->Speed, 5.0);
}

TEST_F(ShipTest, MissileStartsAtTheShipsCentreWithItsHeadingAndCellFollowsTheHeading)
{
    auto* ship = Ship();
    ship->SetAngle(270);  // moving right: cell 9
    ship->Speed = 0;
    // The wait before the first shot runs without the button held, so the 32nd move fires at once.
    // At speed 0 the centre read next is still the ship's centre when it fires.
    Move(31);
    const double cx = ship->CenterX(), cy = ship->CenterY();
    Hold(InputButton1);
    Move(1);
    auto* missile = FirstOf<TGreenGunSprite>();
    ASSERT_NE(missile, nullptr);
    EXPECT_DOUBLE_EQ(missile->CenterX(), cx);
    EXPECT_DOUBLE_EQ(missile->CenterY(), cy);
    EXPECT_EQ(missile->Angle, 270);
    EXPECT_EQ(missile->CurrentCell(), 9);
    EXPECT_EQ(ship->CurrentCell(), 9);
}

TEST_F(ShipTest, MissileLives157MovesAndKeepsSpeedingUp)
{
    auto* ship = Ship();
    world->FirePose = ship->GetPose();
    world->FirePose.Speed = 2.5;
    auto* missile = new TGreenGunSprite(*world, &world->SpriteEngine.Engine);
    ship->MarkDead();
    world->SpriteEngine.RemoveDead();
    EXPECT_EQ(world->MissileCount, 1);
    Move(156);
    ASSERT_EQ(CountOf<TGreenGunSprite>(), 1);
    // Age grows by 32 a move, twice the step of 16: 4992 here, 5024 in the move that ends it.
    EXPECT_EQ(missile->Age, 156 * 32);
    EXPECT_NEAR(missile->Speed, 2.5 + 156 * 0.025, 1e-9);
    Move(1);
    EXPECT_EQ(CountOf<TGreenGunSprite>(), 0);
    EXPECT_EQ(world->MissileCount, 0);
}

TEST_F(ShipTest, MissileFiredBackwardsComesToRestAndFliesForwards)
{
    world->FirePose = {0, 0, 300, 200, 0, -2.5};  // heading down, moving up
    auto* missile = new TGreenGunSprite(*world, &world->SpriteEngine.Engine);
    const double y0 = missile->Y;
    // Gaining 0.025 a move, -2.5 reaches 0 after 100 moves; ten more make it 0.25 and y grows
    // again.
    Move(100);
    EXPECT_LT(missile->Y, y0);
    EXPECT_NEAR(missile->Speed, 0, 1e-9);
    const double yRest = missile->Y;
    Move(10);
    EXPECT_GT(missile->Y, yRest);
}
