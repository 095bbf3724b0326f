// How long one play frame takes (moves, collision passes, drawing) as levels grow, and how long the
// drawing surface takes to present a frame. Run: build/bench/bench_kelvari
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/DXDraw.h"
#include "platform/VBlankClock.h"
#include "play/GamePlayForm.h"

namespace {
void PlayFrameAtLevel(benchmark::State& state)
{
        TGamePlayForm form;
    form.World->Randomness.FixSeed(7);
    form.World->InvincibleDuration = 1 << 30;  // keep the ship so every frame has the same objects
    form.StartMenuItemClick();
    form.World->PlayFrame();
    while (form.World->Level < state.range(0)) {
        form.World->AsteroidsLeft = 0;  // skip ahead level by level
        form.World->PlayFrame();
    }
    for (auto _ : state) {
        form.World->PlayFrame();
        if (form.World->Level != state.range(0))
            state.SkipWithError("the level changed");
    }
    state.counters["objects"] = form.World->SpriteEngine.Engine.Count();
}
BENCHMARK(PlayFrameAtLevel)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

void PresentFrame(benchmark::State& state)
{
    TGamePlayForm form;
    for (auto _ : state)
        form.DXDraw->PresentFrame();
}
BENCHMARK(PresentFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TApplication app(argc, argv);
    VBlankClock::Instance().SetPacing(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
