#pragma once
#include "objects/GameSprite.h"

// A missile: flies along the ship's heading, speeds up every move, passes through everything, and
// expires once its age reaches 5000 ms. It ages twice per move.
class TGreenGunSprite : public TGameSprite {
public:
    explicit TGreenGunSprite(TSpriteEngine* parent);
    void Advance(int step) override;
};

// The pose the ship fills just before it creates a missile.
extern TSpritePose FirePose;
