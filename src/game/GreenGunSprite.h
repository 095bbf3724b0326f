// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/GameSprite.h"

// A missile: flies along the ship's heading, speeds up every move, passes through everything, and
// expires once its age reaches 5000 ms. It ages twice per move.
class TGreenGunSprite : public TGameSprite {
public:
    // Takes the world's FirePose, which the ship has just filled.
    TGreenGunSprite(TGameWorld& world, TSpriteEngine* parent);
    void Advance(int step) override;
};
