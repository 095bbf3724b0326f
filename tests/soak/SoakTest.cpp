// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: whole games, one starting at each level from 1 to 30, played one after another by a scripted
// player on one game world without a window (as the play window keeps one world for all its games), with
// the sounds started on the game's real wave list over SDL's dummy device.
// Run under the sanitizers (tools/sanitize.sh), it checks that nothing piles up over many games: the
// live sprites stay within what a level brings, finished sound copies are reused, and the heap comes
// back to the same size after every game once the first games have warmed it up.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>

#include "game/Catalogue.h"
#include "game/GameHost.h"
#include "game/GameWorld.h"
#include "engine/ImageList.h"
#include "platform/sound/Sound.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes allocated and not yet freed (g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int FirstLevel = 1;
constexpr int LastLevel = 30;
constexpr int WarmUpGames = 3;
// The first warm-up game starts at the top level, so the engines' room for the most sprites a level
// brings is taken before the heap is measured, and the measured games cannot grow it.
constexpr int WarmUpTopLevelGames = 1;
// A game that the player keeps alive longer than this is ended there: its frames have shown what they
// can, and the soak stays within a few minutes.
constexpr int MaxFramesPerGame = 5000;
// The frames run at a millisecond each, so a sound lasts 16 times as many frames as in play: far more
// copies overlap than a player ever hears, yet few enough that a copy kept for each start would show.
constexpr auto FrameTime = std::chrono::milliseconds(1);
constexpr int MaxCopiesPerSound = 256;
// Once warm, the heap may differ between games only by the few reused sound copies added (a few kB
// measured); a hundred bytes kept for each asteroid a level brings passes this within twenty games.
constexpr long long MaxHeapGrowth = 256 << 10;

long long LiveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long long>(mallinfo2().uordblks);
#endif
}

// The world's surroundings: a scripted player's keys, the game's sheets, and its sounds on a device.
// Nothing is drawn; the high-score entry is only counted.
class TSoakHost : public TGameHost {
public:
    TSoakHost() { LoadGamePlayImages(Images); }

    const TDXInputStates& InputStates() const override { return Inputs; }
    void PlaySound(const QString& name) override
    {
        ++SoundsStarted;
        Waves.Find(name)->Play();
    }
    const TDXImageList& Sheets() const override { return Images; }
    int FieldWidth() const override { return 636; }  // the windowed drawing area
    int FieldHeight() const override { return 476; }
    uint32_t NewShipSeed() override { return ++seeds_; }
    void SetTimerEnabled(bool) override {}

    // Fires in bursts, turns in long sweeps and thrusts now and then, so ships move, shoot, clear levels
    // and in the end lose the game.
    void ScriptKeys(int frame)
    {
        Inputs.Clear();
        if (frame % 500 < 200)
            Inputs.Include(InputButton1);
        Inputs.Include((frame / 150) % 2 ? InputLeft : InputRight);
        if (frame % 400 < 60)
            Inputs.Include(InputUp);
        else if (frame % 400 < 90)
            Inputs.Include(InputDown);
    }

    int MostCopies() const
    {
        int most = 0;
        for (const auto& item : Waves.Items())
            most = std::max(most, item->CopyCount());
        return most;
    }

    TDXImageList Images;
    TDXInputStates Inputs;
    TDXSound Sound;
    TDXWaveList Waves{Sound};
    long long SoundsStarted = 0;
    int GamesEnded = 0;

private:
    uint32_t seeds_ = 0;
};

struct GameSeen {
    int Frames = 0;
    int HighestLevel = 0;
    int MostSprites = 0;
    bool Ended = false;
};

// Plays one game from the given level to its end (or to the frame limit), checking every frame that the
// live sprites are what the level allows.
GameSeen PlayGame(TSoakHost& host, TGameWorld& world, int level)
{
    GameSeen seen;
    const int endedBefore = host.GamesEnded;
    world.ResetGame();
    world.Level = level - 1;  // the level start counts it up to the level wanted
    world.SetGameState(gsPlaying);
    auto next = std::chrono::steady_clock::now();
    while (world.GameState != gsStopped && seen.Frames < MaxFramesPerGame) {
        host.ScriptKeys(seen.Frames);
        if (world.RunStateTick().GameEnded)
            ++host.GamesEnded;
        ++seen.Frames;
        seen.HighestLevel = std::max(seen.HighestLevel, world.Level);
        const int sprites = world.SpriteEngine.Engine.Count();
        seen.MostSprites = std::max(seen.MostSprites, sprites);
        // The level's asteroids (exploding ones included), the ship, and the missiles one ship can have
        // in flight at a time (a shot every 31 moves, each living 157).
        const int allowed = 5 * world.Level + 1 + (157 / 31 + 1);
        if (sprites > allowed) {
            ADD_FAILURE() << sprites << " live sprites at level " << world.Level << ", at most " << allowed;
            break;
        }
        if (world.BGSpriteEngine.Engine.Count() > 2) {
            ADD_FAILURE() << world.BGSpriteEngine.Engine.Count() << " backdrop sprites";
            break;
        }
        next += FrameTime;
        std::this_thread::sleep_until(next);
    }
    seen.Ended = host.GamesEnded > endedBefore;
    if (world.GameState != gsStopped)
        world.StopGameState();
    return seen;
}

TEST(Soak, WholeGamesFromEveryLevelToThirtyKeepSpritesSoundsAndMemoryBounded)
{
    TSoakHost host;
    LoadGameSounds(host.Waves);
    if (!host.Sound.Initialize())
        GTEST_SKIP() << "no sound device, not even SDL's dummy one";
    TGameWorld world(host, nullptr);

    long long warmHeap = 0, mostHeap = 0;
    int ended = 0, mostCopies = 0;
    for (int game = 1 - WarmUpTopLevelGames; game <= LastLevel - FirstLevel + 1; ++game) {
        const int level = game < 1 ? LastLevel : FirstLevel + game - 1;
        SCOPED_TRACE("game from level " + std::to_string(level));
        const GameSeen seen = PlayGame(host, world, level);
        ASSERT_FALSE(::testing::Test::HasFailure());
        ended += seen.Ended && game >= 1;
        mostCopies = std::max(mostCopies, host.MostCopies());
        EXPECT_LE(host.MostCopies(), MaxCopiesPerSound) << "finished sound copies are not reused";

        const long long heap = LiveHeapBytes();
        if (game == WarmUpGames - WarmUpTopLevelGames)
            warmHeap = heap;
        if (game > WarmUpGames - WarmUpTopLevelGames) {
            mostHeap = std::max(mostHeap, heap);
            EXPECT_LE(heap - warmHeap, MaxHeapGrowth) << "the heap grows from game to game";
        }
        std::printf("soak: level %2d: %5d frames, reached level %2d, %3d sprites at most, %s, "
                    "%3d copies of a sound at most, heap %lld kB\n",
                    level, seen.Frames, seen.HighestLevel, seen.MostSprites,
                    seen.Ended ? "game over" : "stopped at the frame limit", host.MostCopies(), heap / 1024);
    }
    std::printf("soak: %d of %d games played to game over; heap after warm-up %lld kB, at most %lld kB; "
                "%lld sounds started, %d copies of a sound at most\n",
                ended, LastLevel - FirstLevel + 1, warmHeap / 1024, mostHeap / 1024, host.SoundsStarted, mostCopies);
    // Most games must really end: the soak is about whole games, not about frames alone. And far more
    // sounds were started than copies made: finished copies were reused.
    EXPECT_GE(ended, (LastLevel - FirstLevel + 1) * 2 / 3);
    EXPECT_GT(host.SoundsStarted, 20 * mostCopies);
    host.Sound.Finalize();
}

}  // namespace
