// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <random>

// The game's random generator: the 32-bit Mersenne Twister, whose numbers the C++ standard fixes, mapped
// to a range by our own arithmetic. Only asteroid creation draws from it; each new ship reseeds it.
class TRandomGenerator {
public:
    // Reseeds, unless a test has pinned the seed.
    void Randomize(uint32_t seed);
    // Pins the seed: later reseeds are ignored, so a test sees the same asteroids at every level.
    void FixSeed(uint32_t seed);
    // A uniform integer 0 .. n-1 (0 when n is not positive).
    int Random(int n);
    // The generator's next 32 bits mapped to 0 .. n-1 (n from 1): by multiplying and keeping the high
    // half, drawing again only in the rare case that would favour some values (Lemire's method). Our own
    // arithmetic, so the draws do not depend on the standard library the game was built with.
    static uint32_t MapToRange(std::mt19937& generator, uint32_t n);

private:
    std::mt19937 generator_{0};
    bool seedFixed_ = false;
};

// The milliseconds since midnight, UTC: the seed a new ship takes when the game is played.
uint32_t MillisecondsSinceMidnight();
