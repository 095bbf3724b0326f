// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryFloor.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
constexpr int FieldWidth = 636, FieldHeight = 476;

// Allocated on the first call and then reused, so the warm-up rounds also take the cost of first
// touching the pages: 636 x 476 x 4 = 1,210,944 bytes in each buffer.
std::vector<uint32_t>& Back()
{
    static std::vector<uint32_t> pixels(FieldWidth * FieldHeight);
    return pixels;
}
std::vector<uint32_t>& Front()
{
    static std::vector<uint32_t> pixels(FieldWidth * FieldHeight);
    return pixels;
}

// Counts only the calling thread's CPU time, so sleeping, or work done on other threads, does not
// show.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}
}  // namespace

void FillAndCopyOnce()
{
    std::fill(Back().begin(), Back().end(), 0xFF000000u);
    std::memcpy(Front().data(), Back().data(), Back().size() * sizeof(uint32_t));
    // Nothing reads the front buffer, so without this the compiler could drop the writes being
    // timed.
    benchmark::ClobberMemory();
}

double MemoryFloorSeconds()
{
    // A low percentile of many rounds: on a shared machine a round can only be slowed down, never sped up.
    static const double floor = [] {
        std::vector<double> rounds;
        for (int i = 0; i < 20; ++i)
            FillAndCopyOnce();  // warm
        for (int i = 0; i < 301; ++i) {
            const double start = ThreadCpuSeconds();
            for (int j = 0; j < 10; ++j)
                FillAndCopyOnce();
            rounds.push_back((ThreadCpuSeconds() - start) / 10);
        }
        // Only the element at index 301 / 10 = 30, the 31st smallest, has to land in its sorted
        // place.
        std::nth_element(rounds.begin(), rounds.begin() + rounds.size() / 10, rounds.end());
        return rounds[rounds.size() / 10];
    }();
    return floor;
}

TimesFloor::TimesFloor(benchmark::State& state)
    : state_(state)
{
    // Must come before the clock is read, or the first measurement of the floor would count as
    // loop time.
    MemoryFloorSeconds();
    start_ = ThreadCpuSeconds();
}

TimesFloor::~TimesFloor()
{
    // The lower bound of 1 avoids dividing by zero when no iteration ran.
    const double perIteration = (ThreadCpuSeconds() - start_) / std::max<double>(1, state_.iterations());
    state_.counters["x_floor"] = perIteration / MemoryFloorSeconds();
}

namespace {
void MemoryFloor(benchmark::State& state)
{
    {
        TimesFloor ratio(state);
        for (auto _ : state)
            FillAndCopyOnce();
    }
    state.counters["floor_us"] = MemoryFloorSeconds() * 1e6;
}
BENCHMARK(MemoryFloor)->Unit(benchmark::kMicrosecond);
}  // namespace
