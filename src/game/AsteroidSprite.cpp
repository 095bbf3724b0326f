// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/AsteroidSprite.h"

#include "game/GameWorld.h"
#include "game/GreenGunSprite.h"
#include "engine/ImageList.h"

TAsteroidSprite::TAsteroidSprite(TGameWorld& world, TSpriteEngine* parent)
    : TGameSprite(world, parent)
{
    CollisionGroups = CollisionGroup::Asteroid;
    HitGroups = CollisionGroup::Missile;
    // The draws come in this order: size, X, Y, heading, speed.
    UseSheet(World.Random(2) == 1 ? "Asteroids" : "AsteroidsSmall");
    X = World.Random(World.FieldWidth() - 2) + 1;
    Y = World.Random(World.FieldHeight() - 2) + 1;
    SetDepth(Rules::GameObjectDepth);
    Angle = World.Random(Rules::AsteroidHeadings);  // 0 down through 90 left to 179: never rightwards
    Speed = World.Random(Rules::AsteroidSpeedSteps) * Rules::AsteroidSpeedStep + Rules::AsteroidMinSpeed;
    FrameCount = Sheet->CellCount();
    FirstFrame = 0;
    FrameSpeed = Rules::AnimationSpeed;
    FramePos = 0;
    FrameLooped = true;
    ++World.AsteroidsLeft;
}

bool TAsteroidSprite::Exploding() const
{
    return Sheet->Name == QLatin1String("Explosion");
}

void TAsteroidSprite::Advance(int step)
{
    TGameSprite::Advance(step);
    if (!FrameLooped && FramePos >= FrameCount - 1) {
        MarkDead();
        --World.AsteroidsLeft;
        FrameLooped = true;  // the count drops only once
    }
}

void TAsteroidSprite::Hit(TSprite* other)
{
    // Only a missile counts, and only once: a second missile met in the same pass finds the explosion.
    if (!dynamic_cast<TGreenGunSprite*>(other) || Exploding())
        return;
    Collidable = false;
    Speed = Speed / Rules::ExplosionSlowdown;
    UseSheet("Explosion");
    FrameCount = Sheet->CellCount();
    FrameLooped = false;
    FrameSpeed = Rules::AnimationSpeed;
    FramePos = 0;
    World.Score += Rules::PointsPerAsteroid;
    World.PlaySound(QStringLiteral("AsteroidBoom"));
}
