#include "objects/PlayerSprite.h"

#include "objects/AsteroidSprite.h"
#include "objects/GreenGunSprite.h"
#include "objects/Random.h"
#include "play/GamePlayForm.h"

TPlayerSprite::TPlayerSprite(TSpriteEngine* parent)
    : TGameSprite(parent)
{
}

void TPlayerSprite::Launch()
{
    Randomize();
    SetPose(GamePlayForm->ShipPose);  // a new ship carries on where the last one was
    TurnRate = 5;
    FrameCount = 36;
    FrameLooped = false;
    FrameSpeed = 0.015;
    FirstFrame = 0;
    Flying = true;
    Collidable = false;  // invincible: neither hits nor is hit
    GamePlayForm->Invincible = true;
    GamePlayForm->PlayerAlive = true;
    LastShot = 0;
}

TPlayer1Sprite::TPlayer1Sprite(TSpriteEngine* parent)
    : TPlayerSprite(parent)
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
    const TDXInputStates& input = GamePlayForm->InputStates();
    if (input.Contains(ThrustInput))
        Speed += 0.1;
    if (input.Contains(BrakeInput))
        Speed -= 0.1;
    if (input.Contains(TurnLeftInput))
        SetAngle(Angle - TurnRate);
    if (input.Contains(TurnRightInput))
        SetAngle(Angle + TurnRate);

    // Moves counts the moves already made: a new ship fires first in its 32nd move, then every 31 moves.
    if (input.Contains(InputButton1) && Moves - 30 > LastShot) {
        FirePose = GetPose();
        FirePose.Speed = Speed + 2.5;  // taken before the speed limit below
        new TGreenGunSprite(Engine());
        LastShot = Moves;
    }

    if (Speed > 5)
        Speed = 5.0;
    if (Speed < -5)
        Speed = -5.0;

    if (Flying) {
        FramePos = Angle / 360.0 * FrameCount - FrameCount / 2.0;
        if (FramePos < 0)
            FramePos += FrameCount;
    } else if (FramePos >= FrameCount - 1) {
        MarkDead();
        GamePlayForm->PlayerAlive = false;
    }
}

void TPlayerSprite::Advance(int step)
{
    TGameSprite::Advance(step);
    if (Age < GamePlayForm->InvincibleDuration) {
        GamePlayForm->InvincibleTime = Age;
    } else {
        // Every move after the invincible time switches collisions back on, even while exploding.
        Collidable = true;
        GamePlayForm->Invincible = false;
    }
    GamePlayForm->ShipPose = GetPose();
}

void TPlayerSprite::Hit(TSprite* other)
{
    if (!dynamic_cast<TAsteroidSprite*>(other) || Age < GamePlayForm->InvincibleDuration)
        return;
    Collidable = false;
    UseSheet("Explosion");
    FrameCount = Sheet->CellCount();
    FrameLooped = false;
    FramePos = 0;
    FirstFrame = 0;
    Flying = false;
    FrameSpeed = 0.015;
    GamePlayForm->PlaySound("ShipBoom");
}
