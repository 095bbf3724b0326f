// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One whole frame as the frame timer runs it (input refresh, moves with their collision passes, removal,
// backdrop, heads-up text, sprites, present, and the paint into the window), and each of its parts alone,
// at levels 1, 10, 50 and 100: 5 x n asteroids, the invincible ship turning and firing so that missiles are
// in flight and hitting. Every figure also as a multiple of the memory floor measured in the same run
// (counter x_floor). Run: build/bench/bench_kelvari --benchmark_filter=Frame
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <limits>
#include <memory>

#include "MemoryFloor.h"
#include "game/AsteroidSprite.h"
#include "game/GreenGunSprite.h"
#include "platform/app/Application.h"
#include "platform/video/DXDraw.h"
#include "platform/input/DXInput.h"
#include "platform/app/DXTimer.h"
#include "platform/app/VBlankClock.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"

namespace {
// A play window shown on the screen, with the high-score window beside it (its table in a folder of its
// own), in the middle of level n with the fire and turn keys held.
class PlayingWindow {
public:
    explicit PlayingWindow(int level)
        : level_(level)
    {
        QDir::setCurrent(folder_.path());
        scores_ = std::make_unique<THiScoreForm>();
        form.SetScoreTable(&scores_->Table());
        form.World->Randomness.FixSeed(7);
        form.World->ShipsStayInvincible = true;  // the ship never dies, so the level never ends
        form.DXDraw->WaitVBlank = false;
        form.DXInput->ActiveOnly = false;
        form.show();
        QCoreApplication::processEvents();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Left}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&form, &press);
        }
        form.StartMenuItemClick();
        form.DXTimer->Interval = std::numeric_limits<int>::max();  // only the benchmark's own ticks run
        form.World->PlayFrame();
        while (form.World->Level < level) {
            form.World->AsteroidsLeft = 0;  // on to the next level
            form.World->PlayFrame();
        }
        for (int i = 0; i < 300; ++i)  // past the banner, with missiles in flight
            Frame();
    }

    // One tick of the frame timer and the paint that shows it: the window repaints what the tick changed,
    // as soon as it is asked to (see main).
    void Frame()
    {
        KeepAsteroids();
        form.DXTimerTimer(1);
        Paint();
    }
    void Paint()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();  // the update's zero timer, started by the first pass
    }

    // Asteroids that finished exploding are replaced, so the level keeps its 5 x n.
    void KeepAsteroids()
    {
        while (form.World->AsteroidsLeft < 5 * level_)
            new TAsteroidSprite(*form.World, &form.World->SpriteEngine.Engine);
    }

    void Report(benchmark::State& state, int scoreBefore)
    {
        int missiles = 0;
        for (int i = 0; i < form.World->SpriteEngine.Engine.Count(); ++i)
            missiles += dynamic_cast<TGreenGunSprite*>(form.World->SpriteEngine.Engine.Sprite(i)) != nullptr;
        state.counters["objects"] = form.World->SpriteEngine.Engine.Count();
        state.counters["missiles"] = missiles;
        state.counters["hits"] = (form.World->Score - scoreBefore) / 100;
        if (form.World->Level != level_)
            state.SkipWithError("the level changed");
    }

    TGamePlayForm form;

private:
    QTemporaryDir folder_;
    std::unique_ptr<THiScoreForm> scores_;
    int level_;
};

void FrameWhole(benchmark::State& state)
{
    PlayingWindow window(static_cast<int>(state.range(0)));
    const int score = window.form.World->Score;
    {
        TimesFloor ratio(state);
        for (auto _ : state)
            window.Frame();
    }
    window.Report(state, score);
}

// The moves of both engines with the collision pass each object makes as it moves, and the removal of
// the dead.
void FrameMoves(benchmark::State& state)
{
    PlayingWindow window(static_cast<int>(state.range(0)));
    TGameWorld& world = *window.form.World;
    const int score = world.Score;
    {
        TimesFloor ratio(state);
        for (auto _ : state) {
            window.KeepAsteroids();
            world.SpriteEngine.MoveAll(16);
            world.BGSpriteEngine.MoveAll(16);
            world.SpriteEngine.RemoveDead();
            world.BGSpriteEngine.RemoveDead();
        }
    }
    window.Report(state, score);
}

void FrameBackdrop(benchmark::State& state)
{
    PlayingWindow window(1);
    TimesFloor ratio(state);
    for (auto _ : state)
        window.form.World->DrawBackdrop([&] { window.form.DXDraw->FillBackBuffer(0); });
}

void FrameHeadsUpText(benchmark::State& state)
{
    PlayingWindow window(1);
    TimesFloor ratio(state);
    for (auto _ : state)
        window.form.DrawHud(window.form.World->Facts());
}

void FrameSprites(benchmark::State& state)
{
    PlayingWindow window(static_cast<int>(state.range(0)));
    TimesFloor ratio(state);
    for (auto _ : state)
        window.form.World->SpriteEngine.DrawAll();
}

void FramePresentAndPaint(benchmark::State& state)
{
    PlayingWindow window(1);
    TimesFloor ratio(state);
    for (auto _ : state) {
        window.form.DXDraw->PresentFrame();
        window.Paint();
    }
}

void Levels(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(FrameWhole)->Apply(Levels);
BENCHMARK(FrameMoves)->Apply(Levels);
BENCHMARK(FrameSprites)->Apply(Levels);
BENCHMARK(FrameBackdrop)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameHeadsUpText)->Unit(benchmark::kMicrosecond);
BENCHMARK(FramePresentAndPaint)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("QT_QPA_UPDATE_IDLE_TIME", "0", 0);  // a window repaints at once rather than 5 ms after it is asked
    TApplication app(argc, argv);
    VBlankClock::Instance().SetPacing(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
