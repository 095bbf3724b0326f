// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameSprite.h"

#include "game/GameWorld.h"
#include "game/Headings.h"
#include "engine/ImageList.h"

TGameSprite::TGameSprite(TGameWorld& world, TSpriteEngine* parent)
    : TImageSprite(parent)
    , World(world)
{
    UseSheet("Dot");
    X = Rules::SpawnX;
    Y = Rules::SpawnY;
    SetDepth(Rules::GameObjectDepth);
    Angle = Rules::SpawnAngle;  // stored as it is, without SetAngle
    Speed = 0;
    Age = 0;
}

void TGameSprite::UseSheet(const char* name)
{
    Sheet = World.FindSheet(name);
    Width = Sheet->CellWidth();
    Height = Sheet->CellHeight();
}

void TGameSprite::SetAngle(int angle)
{
    // One correction each way: callers stay within 360 of the range.
    if (angle >= 360)
        angle -= 360;
    if (angle < 0)
        angle += 360;
    Angle = angle;
}

TSpritePose TGameSprite::GetPose() const
{
    return {X, Y, CenterX(), CenterY(), Angle, Speed};
}

void TGameSprite::SetPose(const TSpritePose& pose)
{
    X = pose.X;
    Y = pose.Y;
    // A centre of exactly 0 means "no centre": the corner is kept and CenterY is ignored too.
    if (pose.CenterX != 0) {
        SetCenterX(pose.CenterX);
        SetCenterY(pose.CenterY);
    }
    SetAngle(pose.Angle);
    Speed = pose.Speed;
}

void TGameSprite::Control(int) {}

namespace {
// Carried across only once wholly past the left/top edge, or once the left/top edge passed the
// right/bottom edge; the sprite then slides back into view from the other side.
void WrapAround(double& position, int cellSize, int fieldSize)
{
    if (position < -cellSize)
        position += cellSize + fieldSize;
    else if (position > fieldSize)
        position -= fieldSize + cellSize;
}
}  // namespace

void TGameSprite::Advance(int step)
{
    TImageSprite::Advance(step);
    Control(step);

    const THeadingStep& along = HeadingStep(Angle);
    Y += along.Down * Speed;
    X += along.Across * Speed;

    WrapAround(X, Sheet->CellWidth(), World.FieldWidth());
    WrapAround(Y, Sheet->CellHeight(), World.FieldHeight());

    Collide();
    Age += step;
    ++Moves;
}
