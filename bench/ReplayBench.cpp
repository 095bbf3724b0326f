// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a whole recorded game replays with the world alone (no window, no sound, no pixels): the
// frames per second of `kelvari --replay FILE --headless`, without the program's start.
#include <benchmark/benchmark.h>

#include "game/Replay.h"

namespace {
void HeadlessReplay(benchmark::State& state)
{
    const TRecording recording = LoadRecording(QStringLiteral(KELVARI_REPLAY_DIR "/ship-explodes-again.rec"));
    long long frames = 0;
    for (auto _ : state)
        frames += ReplayHeadless(recording).Frames;
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessReplay)->Unit(benchmark::kMillisecond);
}  // namespace
