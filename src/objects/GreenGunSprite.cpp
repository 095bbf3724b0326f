#include "objects/GreenGunSprite.h"

#include "play/GamePlayForm.h"

TSpritePose FirePose;

TGreenGunSprite::TGreenGunSprite(TSpriteEngine* parent)
    : TGameSprite(parent)
{
    UseSheet("Missle");
    SetPose(FirePose);
    // One fixed cell per 10 degrees of heading: 180 (up) shows cell 0.
    const int n = Sheet->CellCount();
    FrameCount = n;
    FirstFrame = 0;
    FramePos = Angle / 360.0 * n - n / 2.0;
    if (FramePos < 0)
        FramePos += n;
    ++GamePlayForm->MissileCount;
    GamePlayForm->PlaySound("GunShot");
}

void TGreenGunSprite::Advance(int step)
{
    TGameSprite::Advance(step);
    Age += step;  // a missile ages twice as fast as it moves: it lives 157 moves
    if (Age >= 5000) {
        MarkDead();
        --GamePlayForm->MissileCount;
    }
    Speed += 0.025;
}
