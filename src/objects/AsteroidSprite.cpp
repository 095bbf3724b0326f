#include "objects/AsteroidSprite.h"

#include "objects/GreenGunSprite.h"
#include "objects/Random.h"
#include "platform/ImageList.h"
#include "platform/DXDraw.h"
#include "play/GamePlayForm.h"

TAsteroidSprite::TAsteroidSprite(TSpriteEngine* parent)
    : TGameSprite(parent)
{
    // The draws come in this order: size, X, Y, heading, speed.
    UseSheet(Random(2) == 1 ? "Asteroids" : "AsteroidsSmall");
    const int fieldW = GamePlayForm->DXDraw->width();
    const int fieldH = GamePlayForm->DXDraw->height();
    X = Random(fieldW - 2) + 1;
    Y = Random(fieldH - 2) + 1;
    SetDepth(2);
    Angle = Random(180);  // 0 down through 90 left to 179: no asteroid ever drifts rightwards
    Speed = Random(20) / 10.0 + 1;
    FrameCount = Sheet->CellCount();
    FirstFrame = 0;
    FrameSpeed = 0.015;
    FramePos = 0;
    FrameLooped = true;
    ++GamePlayForm->AsteroidsLeft;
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
        --GamePlayForm->AsteroidsLeft;
        FrameLooped = true;  // the count drops only once
    }
}

void TAsteroidSprite::Hit(TSprite* other)
{
    // Only a missile counts, and only once: a second missile met in the same pass finds the explosion.
    if (!dynamic_cast<TGreenGunSprite*>(other) || Exploding())
        return;
    Collidable = false;
    Speed = Speed / 5;
    UseSheet("Explosion");
    FrameCount = Sheet->CellCount();
    FrameLooped = false;
    FrameSpeed = 0.015;
    FramePos = 0;
    GamePlayForm->Score += 100;
    GamePlayForm->PlaySound("AsteroidBoom");
}
