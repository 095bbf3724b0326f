// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/SpritePose.h"
#include "engine/Sprites.h"

class TGameWorld;

// The collision groups of the game's objects: each one's collision pass looks only at the groups its Hit
// reacts to (the ship at rocks, a rock at missiles; a missile passes through everything).
namespace CollisionGroup {
constexpr unsigned Ship = 1u << 0;
constexpr unsigned Asteroid = 1u << 1;
constexpr unsigned Missile = 1u << 2;
}  // namespace CollisionGroup

// Every object that moves in a game: a heading in whole degrees (0 down, 90 left, 180 up, 270 right),
// a speed in pixels per move, motion with wrap-around at the four edges, an age in milliseconds and a
// count of moves.
class TGameSprite : public TImageSprite {
public:
    // The world it belongs to is given at creation; the parent is one of that world's engines.
    TGameSprite(TGameWorld& world, TSpriteEngine* parent);

    void Advance(int step) override;
    virtual void Control(int step);  // runs each move before the motion; empty here

    TSpritePose GetPose() const;
    void SetPose(const TSpritePose& pose);
    void SetAngle(int angle);

    double CenterX() const { return X + Width / 2.0; }
    double CenterY() const { return Y + Height / 2.0; }
    void SetCenterX(double value) { X = value - Width / 2.0; }
    void SetCenterY(double value) { Y = value - Height / 2.0; }

    // Shows the given sheet and takes its cell size as the sprite's size.
    void UseSheet(const char* name);

    int Age = 0;
    int Angle = 90;
    double Speed = 0;
    int Moves = 0;

protected:
    TGameWorld& World;
};
