// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Full screen filled by a fraction: the changed tiles of a frame enlarged sharply into the frames' own
// window's memory. A frame of level 1 while firing changes about 30 pieces of 16-pixel tiles, some 33 000
// of the 636 x 476 field's pixels; the figures are per frame, and per enlarged pixel.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QRegion>
#include <random>
#include <vector>

#include "platform/video/SharpScale.h"

namespace {
void ChangedTilesEnlarged(benchmark::State& state)
{
    const QSize source(636, 476);
    const QSize shown = source.scaled(QSize(int(state.range(0)), int(state.range(1))), Qt::KeepAspectRatio);
    QImage frame(source, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFF));
    // Pieces as the frame's damage gives them: runs of 16-pixel tiles on a tile row.
    std::vector<QRect> pieces;
    for (int i = 0; i < 30; ++i)
        pieces.emplace_back(int(random() % 36) * 16, int(random() % 29) * 16, 16 * (1 + int(random() % 4)), 16);
    TSharpScale scale;
    scale.Prepare(source, shown);
    std::vector<uint32_t> memory(size_t(shown.width()) * 64);
    long pixels = 0;
    for (auto _ : state) {
        for (const QRect& piece : pieces) {
            const QRect r = TSharpScale::Covering(source, shown, piece);
            scale.Scale(frame, memory.data(), r.width(), r);
            pixels += long(r.width()) * r.height();
        }
        benchmark::DoNotOptimize(memory.data());
    }
    state.counters["enlarged pixels"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(ChangedTilesEnlarged)->Args({1280, 720})->Args({1366, 768})->Args({1920, 1200})->Unit(benchmark::kMicrosecond);
}  // namespace
