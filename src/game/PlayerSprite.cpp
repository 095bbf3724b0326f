// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PlayerSprite.h"

#include "game/AsteroidSprite.h"
#include "game/GreenGunSprite.h"
#include "game/GameWorld.h"
#include "engine/ImageList.h"

TPlayerSprite::TPlayerSprite(TGameWorld& world, TSpriteEngine* parent)
    : TGameSprite(world, parent)
{
    CollisionGroups = CollisionGroup::Ship;
    HitGroups = CollisionGroup::Asteroid;
}

void TPlayerSprite::Launch()
{
    World.Randomize();  // the only reseeding of the generator
    SetPose(World.ShipPose);  // a new ship carries on where the last one was
    TurnRate = Rules::TurnRate;
    FrameCount = Rules::ShipFrameCount;
    FrameLooped = false;
    FrameSpeed = Rules::AnimationSpeed;
    FirstFrame = 0;
    Flying = true;
    Collidable = false;  // invincible: neither hits nor is hit
    World.Invincible = true;
    World.PlayerAlive = true;
    LastShot = 0;
}

TPlayer1Sprite::TPlayer1Sprite(TGameWorld& world, TSpriteEngine* parent)
    : TPlayerSprite(world, parent)
{
    UseSheet("Fighter");
    Launch();
    ThrustInput = InputUp;
    BrakeInput = InputDown;
    TurnLeftInput = InputLeft;
    TurnRightInput = InputRight;
}

void TPlayerSprite::Control(int)
{
    const TDXInputStates& input = World.InputStates();
    if (input.Contains(ThrustInput))
        Speed += Rules::Thrust;
    if (input.Contains(BrakeInput))
        Speed -= Rules::Thrust;
    if (input.Contains(TurnLeftInput))
        SetAngle(Angle - TurnRate);
    if (input.Contains(TurnRightInput))
        SetAngle(Angle + TurnRate);

    // Moves counts the moves already made: a new ship fires first in its 32nd move, then every 31 moves.
    if (input.Contains(InputButton1) && Moves - (Rules::ShotSpacing - 1) > LastShot) {
        World.FirePose = GetPose();
        World.FirePose.Speed = Speed + Rules::ShotSpeed;  // taken before the speed limit below
        new TGreenGunSprite(World, Engine());
        LastShot = Moves;
    }

    if (Speed > Rules::SpeedLimit)
        Speed = Rules::SpeedLimit;
    if (Speed < -Rules::SpeedLimit)
        Speed = -Rules::SpeedLimit;

    if (Flying) {
        FramePos = Angle / 360.0 * FrameCount - FrameCount / 2.0;
        if (FramePos < 0)
            FramePos += FrameCount;
    } else if (FramePos >= FrameCount - 1) {
        MarkDead();
        World.PlayerAlive = false;
    }
}

bool TPlayerSprite::StillInvincible() const
{
    return Age < Rules::InvincibleDuration || World.ShipsStayInvincible;
}

void TPlayerSprite::Advance(int step)
{
    TGameSprite::Advance(step);
    if (StillInvincible()) {
        World.InvincibleTime = Age;
    } else {
        // Every move after the invincible time switches collisions back on, even while exploding.
        Collidable = true;
        World.Invincible = false;
    }
    World.ShipPose = GetPose();
}

void TPlayerSprite::Hit(TSprite* other)
{
    if (!dynamic_cast<TAsteroidSprite*>(other) || StillInvincible())
        return;
    Collidable = false;
    UseSheet("Explosion");
    FrameCount = Sheet->CellCount();
    FrameLooped = false;
    FramePos = 0;
    FirstFrame = 0;
    Flying = false;
    FrameSpeed = Rules::AnimationSpeed;
    World.PlaySound(QStringLiteral("ShipBoom"));
}
