// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The heads-up display asks the high-score table for the current score's rank on every frame.
#include <benchmark/benchmark.h>

#include "scores/HiScoreTable.h"

static void BM_RankOfEveryFrame(benchmark::State& state)
{
    THiScoreTable table;
    table.Clear();
    qint32 score = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.RankOf(score));
        score = (score + 100) % 1200;
    }
}
BENCHMARK(BM_RankOfEveryFrame);
