// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <benchmark/benchmark.h>

// The memory floor of a frame: one fill and one copy of a back buffer the size of the play field
// (636 x 476, 32 bits a pixel), the least any frame can cost. Measured once per run, in CPU time.
double MemoryFloorSeconds();
void FillAndCopyOnce();

// Made just before a benchmark's loop and gone just after it: shows the loop's CPU time per iteration as
// a multiple of the memory floor (counter "x_floor").
class TimesFloor {
public:
    explicit TimesFloor(benchmark::State& state);
    ~TimesFloor();

private:
    benchmark::State& state_;
    double start_;
};
