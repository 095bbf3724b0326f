// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/AsteroidSprite.h"
#include "game/PlayerSprite.h"

// A scripted player's aim, for tests and the maker of golden recordings: the ship, the nearest asteroid
// still drifting, and how far the ship must turn to point at that asteroid's centre.
struct TAim {
    const TPlayerSprite* Ship = nullptr;      // none between a lost ship and the next
    const TAsteroidSprite* Target = nullptr;  // none when every asteroid is exploding or gone
    int TurnBy = 0;                           // degrees, -180 .. 179: positive turns right
};
TAim AimAtNearestAsteroid(const TSpriteEngine& engine);

// The heading (whole degrees: 0 down, 90 left, 180 up, 270 right) from (x, y) towards (tx, ty).
int HeadingTowards(double x, double y, double tx, double ty);
