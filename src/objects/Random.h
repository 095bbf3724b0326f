#pragma once
#include <cstdint>

// The program's one random generator. Only asteroid creation draws from it; each new ship reseeds it
// from the time of day.
void Randomize();                 // reseed from the milliseconds since midnight, UTC
void RandomSeed(uint32_t seed);   // tests pin the seed: ships created later no longer reseed
int Random(int n);                // uniform integer 0 .. n-1
