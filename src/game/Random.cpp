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
    // Returning early draws nothing from the generator, so such a call leaves the later draws
    // unchanged.
    if (n <= 0)
        return 0;
    return static_cast<int>(MapToRange(generator_, static_cast<uint32_t>(n)));
}

uint32_t TRandomGenerator::MapToRange(std::mt19937& generator, uint32_t n)
{
    // The 64-bit product cannot overflow, and its high half is below n: for n = 6 a draw of 2^31
    // gives 3 * 2^32, so the result is 3.
    uint64_t product = uint64_t{generator()} * n;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < n) {
        // 2^32 mod n of the low halves would give some results once more than others: drawn again.
        const uint32_t threshold = (0u - n) % n;
        // For n = 6 the threshold is 4, so low halves 0 to 3 are drawn again; a power of two gives
        // 0 and never repeats.
        while (low < threshold) {
            product = uint64_t{generator()} * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

uint32_t MillisecondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<uint32_t>(duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000));
}
