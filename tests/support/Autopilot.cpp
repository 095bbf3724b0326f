// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Autopilot.h"

#include <cmath>
#include <numbers>

// Finds how far the ship must turn to face the nearest asteroid that is not exploding. The
// engine's sprites are searched for the ship and then for the target, and the heading between
// their centres is compared with the ship's angle.
int HeadingTowards(double x, double y, double tx, double ty)
{
    // A heading h moves by (-sin h, cos h).
    const double dx = tx - x, dy = ty - y;
    const int h = static_cast<int>(std::lround(std::atan2(-dx, dy) * 180.0 / std::numbers::pi));
    // The remainder keeps the sign in C++, so -90 becomes 270 here.
    return (h % 360 + 360) % 360;
}

TAim AimAtNearestAsteroid(const TSpriteEngine& engine)
{
    TAim aim;
    for (int i = 0; i < engine.Count(); ++i)
        if (auto* ship = dynamic_cast<const TPlayerSprite*>(engine.Sprite(i)))
            aim.Ship = ship;
    if (!aim.Ship)
        return aim;
    double best = 1e18;
    for (int i = 0; i < engine.Count(); ++i) {
        auto* a = dynamic_cast<const TAsteroidSprite*>(engine.Sprite(i));
        if (!a || a->Exploding())
            continue;
        const double d = std::hypot(a->CenterX() - aim.Ship->CenterX(), a->CenterY() - aim.Ship->CenterY());
        if (d < best) {
            best = d;
            aim.Target = a;
        }
    }
    if (aim.Target) {
        const int want = HeadingTowards(aim.Ship->CenterX(), aim.Ship->CenterY(), aim.Target->CenterX(),
                                        aim.Target->CenterY());
        // Takes the shorter way round: wanting 10 at angle 350 gives 200 - 180 = 20, not -340.
        aim.TurnBy = (want - aim.Ship->Angle + 540) % 360 - 180;
    }
    return aim;
}
