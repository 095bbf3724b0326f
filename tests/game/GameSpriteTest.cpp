// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/GameSprite.h"
#include "support/WorldFixture.h"

namespace {
// Checks the movement, wrapping, heading and pose arithmetic that a plain game sprite does for
// itself. Sprites are made on the world's engine but advanced one by one with Advance, so no other
// sprite and no collision pass has a part in the result. The field's size comes from the fixture's
// host, and Make gives the sprite the cell size that the expected numbers are built on.
class GameSpriteTest : public WorldFixture {
protected:
    TGameSprite* Make()
    {
        auto* s = new TGameSprite(*world, &world->SpriteEngine.Engine);
        s->UseSheet("Asteroids");  // 32 x 32 cells
        return s;
    }
};

struct WrapCase {
    const char* what;
    double x, y;
    double expectX, expectY;
};

class Wrap : public GameSpriteTest, public ::testing::WithParamInterface<WrapCase> {};
}  // namespace

TEST_F(GameSpriteTest, CreationDefaults)
{
    auto* s = new TGameSprite(*world, &world->SpriteEngine.Engine);
    EXPECT_EQ(s->Sheet->Name, "Dot");
    EXPECT_EQ(s->Width, 1);
    EXPECT_DOUBLE_EQ(s->X, 100.0);
    EXPECT_DOUBLE_EQ(s->Y, 100.0);
    EXPECT_EQ(s->Depth(), 2);
    EXPECT_EQ(s->Angle, 90);
    EXPECT_TRUE(s->Collidable);
}

// Past an edge the sprite shifts by the field plus its own size, 636 + 32 = 668 across or 476 + 32
// = 508 down, and keeps its overshoot: -32.5 becomes 635.5 and 636.5 becomes -31.5. The comparison
// is strict, so a sprite exactly at -32 or 636 stays.
TEST_P(Wrap, CarriesAcrossOnlyWhollyPastAnEdge)
{
    const WrapCase& c = GetParam();
    ASSERT_EQ(host.Width, 636);
    ASSERT_EQ(host.Height, 476);
    auto* s = Make();
    // Without speed, wrapping is all that can change the position.
    s->Speed = 0;
    s->X = c.x;
    s->Y = c.y;
    s->Advance(16);
    EXPECT_DOUBLE_EQ(s->X, c.expectX) << c.what;
    EXPECT_DOUBLE_EQ(s->Y, c.expectY) << c.what;
}

// The field is 636 x 476, the cell 32 x 32.
INSTANTIATE_TEST_SUITE_P(Edges, Wrap, ::testing::Values(
    WrapCase{"exactly -w stays", -32, 10, -32, 10},
    WrapCase{"just past -w", -32.5, 10, -32.5 + 32 + 636, 10},
    WrapCase{"exactly W stays", 636, 10, 636, 10},
    WrapCase{"just past W", 636.5, 10, 636.5 - 636 - 32, 10},
    WrapCase{"exactly -h stays", 10, -32, 10, -32},
    WrapCase{"just past -h", 10, -33, 10, -33 + 32 + 476},
    WrapCase{"exactly H stays", 10, 476, 10, 476},
    WrapCase{"just past H", 10, 477, 10, 477 - 476 - 32}));

TEST_F(GameSpriteTest, WrapsAtTheNewEdgesAfterTheFieldChangesSize)
{
    auto* s = Make();
    s->X = 500.5;
    host.Width = 400;
    host.Height = 300;
    s->Advance(16);
    // The edge is read from the host at each move: 500.5 lies inside a field 636 wide but past one
    // of 400, so it goes to 68.5.
    EXPECT_DOUBLE_EQ(s->X, 500.5 - 400 - 32);
}

// Headings run clockwise on the screen from 0, straight down. The step is Speed itself, 2 pixels
// and not 2 times 16; the 16 passed to Advance goes into Age.
TEST_F(GameSpriteTest, MovesAlongItsHeadingOnePixelStepPerMove)
{
    struct { int angle; double dx, dy; } headings[] = {{0, 0, 2}, {90, -2, 0}, {180, 0, -2}, {270, 2, 0}};
    for (const auto& h : headings) {
        auto* s = Make();
        s->X = 300;
        s->Y = 200;
        s->Angle = h.angle;
        s->Speed = 2;
        s->Advance(16);
        EXPECT_NEAR(s->X - 300, h.dx, 1e-9) << h.angle;
        EXPECT_NEAR(s->Y - 200, h.dy, 1e-9) << h.angle;
        EXPECT_EQ(s->Age, 16);
        EXPECT_EQ(s->Moves, 1);
    }
}

// One full turn is added or taken away: -5 becomes 355, 365 becomes 5, and 360 itself becomes 0,
// so the kept angle lies in 0 to 359 for these inputs.
TEST_F(GameSpriteTest, SetAngleCorrectsOnceEachWay)
{
    struct { int in, out; } cases[] = {{360, 0}, {-5, 355}, {0, 0}, {359, 359}, {365, 5}};
    auto* s = Make();
    for (const auto& c : cases) {
        s->SetAngle(c.in);
        EXPECT_EQ(s->Angle, c.out) << c.in;
    }
}

TEST_F(GameSpriteTest, SetPosePlacesTheCentreUnlessCenterXIsZero)
{
    auto* s = Make();  // 32 x 32
    // The centre wins over the corner (10, 20): 100 - 16 = 84 and 50 - 16 = 34. The angle passes
    // through the same correction as in SetAngle, 370 to 10.
    s->SetPose({10, 20, 100, 50, 370, 1.5});
    EXPECT_DOUBLE_EQ(s->X, 84);
    EXPECT_DOUBLE_EQ(s->Y, 34);
    EXPECT_EQ(s->Angle, 10);
    EXPECT_DOUBLE_EQ(s->Speed, 1.5);

    s->SetPose({10, 20, 0, 50, 90, 0});  // CenterX 0: corner kept, CenterY ignored
    EXPECT_DOUBLE_EQ(s->X, 10);
    EXPECT_DOUBLE_EQ(s->Y, 20);

    s->Width = 33;  // centres are computed in floating point
    // X is still 10 from the last pose, so the centre is 10 + 16.5; halving 33 as an integer would
    // give 26.
    EXPECT_DOUBLE_EQ(s->GetPose().CenterX, 26.5);
}
