// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/GameSprite.h"

// A drifting, tumbling rock. A missile makes it explode: it stops colliding, slows to a fifth, scores 100
// and disappears when the explosion reaches its last frame.
class TAsteroidSprite : public TGameSprite {
public:
    TAsteroidSprite(TGameWorld& world, TSpriteEngine* parent);
    void Advance(int step) override;
    void Hit(TSprite* other) override;
    bool Exploding() const;
};
