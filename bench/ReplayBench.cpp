// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How fast a whole recorded game replays with the world alone (no window, no sound, no pixels): the
// frames per second of `kelvari --replay FILE --headless`, without the program's start. HeadlessReplay
// replays a short golden game held in memory; HeadlessReplayLong reads a long recording from its file a
// line at a time as it plays, as the program does (a million frames of games played one after another,
// keys changing every few frames).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "LongRecording.h"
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

void HeadlessReplayLong(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long.rec"));
    WriteLongRecording(path, 1'000'000);
    long long frames = 0;
    for (auto _ : state) {
        TRecordingReader reader(path);
        frames += ReplayHeadless(reader).Frames;
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessReplayLong)->Unit(benchmark::kMillisecond);
}  // namespace
