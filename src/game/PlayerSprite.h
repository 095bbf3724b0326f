// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/GameSprite.h"
#include "game/Rules.h"
#include "platform/input/InputStates.h"

// The player's ship: steers, thrusts, brakes and fires from the input states, shows the cell that
// matches its heading, is invincible for a while after it appears, and explodes when an asteroid hits it.
class TPlayerSprite : public TGameSprite {
public:
    TPlayerSprite(TGameWorld& world, TSpriteEngine* parent);
    void Advance(int step) override;
    void Control(int step) override;
    void Hit(TSprite* other) override;

    TDXInputState ThrustInput = InputUp;
    TDXInputState BrakeInput = InputDown;
    TDXInputState TurnLeftInput = InputLeft;
    TDXInputState TurnRightInput = InputRight;
    int LastShot = 0;
    int TurnRate = Rules::TurnRate;
    bool Flying = true;

protected:
    // Neither hits nor is hit: its invincible time since it appeared has not run out.
    bool StillInvincible() const;
    // The rest of creation, after the subclass has put its sheet in place.
    void Launch();
};

// The first player's ship: the "Fighter" sheet, steered by Up, Down, Left and Right.
class TPlayer1Sprite : public TPlayerSprite {
public:
    TPlayer1Sprite(TGameWorld& world, TSpriteEngine* parent);
};
