// The soak: whole games, one starting at each level from 1 to 30, played by a scripted player on the play
// window under Qt's offscreen platform (frames drawn, nothing shown), with the sounds started on its real
// wave list over SDL's dummy device.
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

#include <QAction>
#include <memory>

#include "platform/Sound.h"
#include "platform/VBlankClock.h"
#include "play/GamePlayForm.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes allocated and not yet freed (g++ ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int FirstLevel = 1;
constexpr int LastLevel = 30;
constexpr int WarmUpGames = 3;
// A game that the player keeps alive longer than this is ended there: its frames have shown what they
// can, and the soak stays within a few minutes.
constexpr int MaxFramesPerGame = 4000;
// The frames run at a millisecond each, so a sound lasts 16 times as many frames as in play: far more
// copies overlap than a player ever hears, yet few enough that a copy kept for each start would show.
constexpr auto FrameTime = std::chrono::milliseconds(1);
constexpr int MaxCopiesPerSound = 256;
// Once warm, the heap may differ between games by what the reused copies and Qt's caches hold.
constexpr long long MaxHeapGrowth = 2 << 20;

long long LiveHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long long>(mallinfo2().uordblks);
#endif
}

// Fires in bursts, turns in long sweeps and thrusts now and then, so ships move, shoot, clear levels and
// in the end lose the game.
void ScriptKeys(TDXInputStates& keys, int frame)
{
    keys.Clear();
    if (frame % 500 < 200)
        keys.Include(InputButton1);
    keys.Include((frame / 150) % 2 ? InputLeft : InputRight);
    if (frame % 400 < 60)
        keys.Include(InputUp);
    else if (frame % 400 < 90)
        keys.Include(InputDown);
}

int MostCopies(const TDXWaveList& waves)
{
    int most = 0;
    for (const auto& item : waves.Items())
        most = std::max(most, item->CopyCount());
    return most;
}

struct GameSeen {
    int Frames = 0;
    int HighestLevel = 0;
    int MostSprites = 0;
    bool Ended = false;
};

// Plays one game from the given level to its end (or to the frame limit), checking every frame that the
// live sprites are what the level allows. No high-score window exists here, so the game ends without
// the name box.
GameSeen PlayGame(TGamePlayForm& form, int level)
{
    GameSeen seen;
    form.World->ResetGame();
    form.World->Level = level - 1;  // the level start counts it up to the level wanted
    form.World->SetGameState(gsPlaying);
    auto next = std::chrono::steady_clock::now();
    while (form.World->GameState == gsPlaying && seen.Frames < MaxFramesPerGame) {
        ScriptKeys(form.MutableInputStates(), seen.Frames);
        form.World->PlayFrame();
        ++seen.Frames;
        seen.HighestLevel = std::max(seen.HighestLevel, form.World->Level);
        const int sprites = form.World->SpriteEngine.Engine.Count();
        seen.MostSprites = std::max(seen.MostSprites, sprites);
        // The level's asteroids (exploding ones included), the ship, and the missiles one ship can have
        // in flight at a time (a shot every 31 moves, each living 157).
        const int allowed = 5 * form.World->Level + 1 + (157 / 31 + 1);
        if (sprites > allowed) {
            ADD_FAILURE() << sprites << " live sprites at level " << form.World->Level << ", at most " << allowed;
            break;
        }
        if (form.World->BGSpriteEngine.Engine.Count() > 2) {
            ADD_FAILURE() << form.World->BGSpriteEngine.Engine.Count() << " backdrop sprites";
            break;
        }
        next += FrameTime;
        std::this_thread::sleep_until(next);
    }
    seen.Ended = form.World->GameState == gsGameOver;
    form.World->StopGameState();
    return seen;
}

TEST(Soak, WholeGamesFromEveryLevelToThirtyKeepSpritesSoundsAndMemoryBounded)
{
    VBlankClock::Instance().SetPacing(false);
    auto form = std::make_unique<TGamePlayForm>();
    form->SoundMenuItem->setChecked(true);
    if (!form->DXSound.Initialized())
        GTEST_SKIP() << "no sound device, not even SDL's dummy one";

    long long starts = 0;
    form->SoundObserver = [&starts](const QString&) { ++starts; };
    long long warmHeap = 0, mostHeap = 0;
    int ended = 0, mostCopies = 0;
    for (int level = FirstLevel; level <= LastLevel; ++level) {
        SCOPED_TRACE("game from level " + std::to_string(level));
        const GameSeen seen = PlayGame(*form, level);
        ASSERT_FALSE(::testing::Test::HasFailure());
        ended += seen.Ended;
        mostCopies = std::max(mostCopies, MostCopies(form->DXWaveList));
        EXPECT_LE(MostCopies(form->DXWaveList), MaxCopiesPerSound) << "finished sound copies are not reused";

        const long long heap = LiveHeapBytes();
        if (level == FirstLevel + WarmUpGames - 1)
            warmHeap = heap;
        if (level >= FirstLevel + WarmUpGames) {
            mostHeap = std::max(mostHeap, heap);
            EXPECT_LE(heap - warmHeap, MaxHeapGrowth) << "the heap grows from game to game";
        }
        std::printf("soak: level %2d: %5d frames, reached level %2d, %3d sprites at most, %s, "
                    "%2d copies of a sound at most, heap %lld kB\n",
                    level, seen.Frames, seen.HighestLevel, seen.MostSprites,
                    seen.Ended ? "game over" : "stopped at the frame limit", MostCopies(form->DXWaveList), heap / 1024);
    }
    std::printf("soak: %d of %d games played to game over; heap after warm-up %lld kB, at most %lld kB; "
                "%lld sounds started, %d copies of a sound at most\n",
                ended, LastLevel - FirstLevel + 1, warmHeap / 1024, mostHeap / 1024, starts, mostCopies);
    // Most games must really end: the soak is about whole games, not about frames alone. And far more
    // sounds were started than copies made: finished copies were reused.
    EXPECT_GE(ended, (LastLevel - FirstLevel + 1) / 2);
    EXPECT_GT(starts, 20 * mostCopies);
    form.reset();
}

}  // namespace
