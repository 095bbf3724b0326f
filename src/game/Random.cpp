// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Random.h"

#include <chrono>

void TRandomGenerator::Randomize(uint32_t seed)
{
    if (!seedFixed_)
        generator_.seed(seed);
}

void TRandomGenerator::FixSeed(uint32_t seed)
{
    generator_.seed(seed);
    seedFixed_ = true;
}

int TRandomGenerator::Random(int n)
{
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator_);
}

uint32_t MillisecondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000));
}
