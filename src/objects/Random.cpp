/*
 * Draws the game's random numbers from one shared generator, which Randomize reseeds from the time
 * of day until RandomSeed has fixed the seed.
 */
#include "objects/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937& Generator()
{
    static std::mt19937 generator(0);
    return generator;
}
bool seedFixed = false;
}  // namespace

void Randomize()
{
    if (seedFixed)
        return;
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    const auto msSinceMidnight = duration_cast<milliseconds>(now).count() % (24LL * 60 * 60 * 1000);
    Generator().seed(static_cast<uint32_t>(msSinceMidnight));
}

void RandomSeed(uint32_t seed)
{
    Generator().seed(seed);
    seedFixed = true;
}

int Random(int n)
{
    // An empty range gives 0 without a draw, so the sequence does not move on.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}
