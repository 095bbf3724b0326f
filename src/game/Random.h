// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>

// The game's random generator. Only asteroid creation draws from it; each new ship reseeds it.
class TRandomGenerator {
public:
    // Reseeds, unless a test has pinned the seed.
    void Randomize(uint32_t seed);
    // Pins the seed: later reseeds are ignored, so a test sees the same asteroids at every level.
    void FixSeed(uint32_t seed);
    // A uniform integer 0 .. n-1 (0 when n is not positive).
    int Random(int n);

private:
    std::mt19937 generator_{0};
    bool seedFixed_ = false;
};

// The milliseconds since midnight, UTC: the seed a new ship takes when the game is played.
uint32_t MillisecondsSinceMidnight();
