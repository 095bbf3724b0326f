// Cost of one audio callback's mixing with several sounds overlapping (a volley of shots and blasts).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/SoundMixer.h"

static void BM_MixOverlappingSounds(benchmark::State& state)
{
    const int playing = static_cast<int>(state.range(0));
    std::vector<int16_t> sound(11360, 1000);
    std::vector<TSoundCopy> copies(playing);
    TSoundMixer mixer;
    for (TSoundCopy& c : copies) {
        c.Samples = sound.data();
        c.Length = sound.size();
        c.Looped = true;
        c.Playing = true;
        mixer.Attach(&c);
    }
    std::vector<int16_t> out(256);  // one device buffer
    for (auto _ : state) {
        mixer.Mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}
BENCHMARK(BM_MixOverlappingSounds)->Arg(1)->Arg(8)->Arg(32);
