// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GreenGunSprite.h"

#include "game/GameWorld.h"
#include "engine/ImageList.h"

TGreenGunSprite::TGreenGunSprite(TGameWorld& world, TSpriteEngine* parent)
    : TGameSprite(world, parent)
{
    CollisionGroups = CollisionGroup::Missile;
    HitGroups = 0;  // its Hit is the empty one
    UseSheet("Missle");
    SetPose(World.FirePose);
    // One fixed cell per 10 degrees of heading: 180 (up) shows cell 0.
    const int n = Sheet->CellCount();
    FrameCount = n;
    FirstFrame = 0;
    FramePos = Angle / 360.0 * n - n / 2.0;
    if (FramePos < 0)
        FramePos += n;
    ++World.MissileCount;
    World.PlaySound(QStringLiteral("GunShot"));
}

void TGreenGunSprite::Advance(int step)
{
    TGameSprite::Advance(step);
    Age += step;  // a missile ages twice as fast as it moves: it lives 157 moves
    if (Age >= Rules::MissileLifetime) {
        MarkDead();
        --World.MissileCount;
    }
    Speed += Rules::MissileAcceleration;
}
