// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of one audio callback's mixing with several sounds overlapping (a volley of shots and blasts),
// limiter included, and of converting a sound to the card's rate when the device opens.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/sound/Resampler.h"
#include "platform/sound/SoundMixer.h"

static void BM_MixOverlappingSounds(benchmark::State& state)
{
    const int playing = static_cast<int>(state.range(0));
    std::vector<int16_t> sound(49000);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<int16_t>(16384 * std::sin(0.05 * static_cast<double>(i)));  // loud enough to keep the limiter busy
    std::vector<TSoundCopy> copies(static_cast<size_t>(playing));
    TSoundMixer mixer;
    mixer.Prepare(48000);
    for (TSoundCopy& c : copies)
        mixer.Start(c, sound.data(), sound.size(), true, 0);
    std::vector<int16_t> out(512);  // one device buffer, 10.7 ms
    int64_t now = 0;
    for (auto _ : state) {
        mixer.Mix(out.data(), out.size(), now += 10'666'667);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_MixOverlappingSounds)->Arg(1)->Arg(8)->Arg(32);

static void BM_ResampleShipBoomTo48k(benchmark::State& state)
{
    std::vector<int16_t> sound(11360);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = static_cast<int16_t>(20000 * std::sin(0.3 * static_cast<double>(i)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ResampleSound(sound, 11025, 48000));
}
BENCHMARK(BM_ResampleShipBoomTo48k)->Unit(benchmark::kMillisecond);
