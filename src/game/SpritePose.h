// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Position, centre, heading and speed of a sprite, copied whole between the ship, the game record and a
// new missile.
struct TSpritePose {
    double X = 0;
    double Y = 0;
    double CenterX = 0;
    double CenterY = 0;
    int Angle = 0;
    double Speed = 0;
};
