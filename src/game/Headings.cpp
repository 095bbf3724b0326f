// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Headings.h"

namespace {
constexpr THeadingStep Steps[360] = {
#include "game/HeadingTable.inc"
};
}  // namespace

const THeadingStep& HeadingStep(int heading)
{
    // Headings stay within 0 .. 359 (SetAngle, and the asteroids' 0 .. 179); any other turn is brought
    // back into that range.
    return Steps[(heading % 360 + 360) % 360];
}
