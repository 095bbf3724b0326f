// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How far a game object moves for each pixel of speed along a heading in whole degrees (0 down the
// screen, 90 left, 180 up, 270 right): Y grows by cos(t) and X by cos(t + pi/2), t being the heading in
// radians as 64-bit floats give it. The values are fixed in a table, each the cosine rounded once to the
// nearest 64-bit float, so every build moves the objects alike, whatever its maths library.
struct THeadingStep {
    double Down;    // cos(t)
    double Across;  // cos(t + pi/2), that is -sin(t)
};

// The step of a heading from 0 to 359 (the game keeps headings in that range).
const THeadingStep& HeadingStep(int heading);
