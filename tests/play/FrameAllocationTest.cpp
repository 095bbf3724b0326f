// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A frame of a running level allocates nothing once it is under way: the heads-up text is laid out only
// when a count changes, the backdrop is copied in, and the engines reuse their lists. Every allocation of
// the thread that runs the frames is counted (malloc itself, which Qt's texts and containers use as well
// as operator new); the sound worker converting sounds at start-up is not a frame's work.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <pthread.h>

#include "platform/video/DXDraw.h"
#include "platform/input/DXInput.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"
#include "support/GameFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define KELVARI_COUNTS_ALLOCATIONS 0  // the sanitizer owns malloc
#else
#define KELVARI_COUNTS_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> CountingAllocations{false};
std::atomic<long> AllocationsCounted{0};
pthread_t CountedThread{};

void CountOne()
{
    if (CountingAllocations.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), CountedThread))
        AllocationsCounted.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

#if KELVARI_COUNTS_ALLOCATIONS
// The C library's own allocator under the names it exports for this purpose; the program's malloc,
// calloc and realloc count and pass on to it, for every library of the process.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);

void* malloc(size_t size)
{
    CountOne();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    CountOne();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size)
{
    CountOne();
    return __libc_realloc(p, size);
}
void free(void* p)
{
    __libc_free(p);
}
}
#endif

namespace {
// Counts the allocations its own thread makes while it lives.
class AllocationCount {
public:
    AllocationCount()
    {
        AllocationsCounted = 0;
        CountedThread = pthread_self();
        CountingAllocations = true;
    }
    ~AllocationCount() { CountingAllocations = false; }
    long Made() const { return AllocationsCounted.load(); }
};

// A game at level 10 in a shown play window with the high-score window beside it (its table in a folder
// of its own), its ship kept invincible so that nothing is created or destroyed from frame to frame.
class FrameAllocationTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        scores_ = std::make_unique<THiScoreForm>();
        form->SetScoreTable(&scores_->Table());
        form->World->ShipsStayInvincible = true;
        form->DXInput->ActiveOnly = false;
        form->show();
        QCoreApplication::processEvents();
        form->DXDraw->setUpdatesEnabled(false);
        form->StartMenuItemClick();
        form->World->PlayFrame();
        while (form->World->Level < 10) {
            form->World->AsteroidsLeft = 0;
            form->World->PlayFrame();
        }
    }
    void TearDown() override
    {
        form.reset();
        scores_.reset();
        QDir::setCurrent(oldDir_);
        GameFixture::TearDown();
    }

    // The ticks of the frame timer: input, moves, drawing and presenting. Repainting the window is Qt's own
    // work (the region it is asked to repaint, a paint event and a painter each time) and is left out:
    // the drawing area's updates are held (see SetUp).
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form->DXTimerTimer(1);
    }

private:
    QTemporaryDir dir_;
    QString oldDir_;
    std::unique_ptr<THiScoreForm> scores_;
};
}  // namespace

TEST_F(FrameAllocationTest, FramesOfARunningLevelAllocateNothing)
{
    if (!KELVARI_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer build leaves malloc to the sanitizer";
    Ticks(300);  // past the level banner, every line laid out once
    const int level = form->World->Level, objects = form->World->SpriteEngine.Engine.Count();
    const int asteroids = form->World->AsteroidsLeft;
    long made = 0;
    {
        AllocationCount count;
        Ticks(200);
        made = count.Made();
    }
    EXPECT_EQ(made, 0) << "allocations in 200 frames";
    // The same level with the same objects all along, the heads-up text on the field.
    EXPECT_EQ(form->World->Level, level);
    EXPECT_EQ(form->World->SpriteEngine.Engine.Count(), objects);
    EXPECT_EQ(form->World->AsteroidsLeft, asteroids);
    EXPECT_GE(objects, 51);
    EXPECT_TRUE(form->World->Invincible);
}

TEST_F(FrameAllocationTest, ACountThatChangesIsLaidOutAgainInItsFrameOnly)
{
    if (!KELVARI_COUNTS_ALLOCATIONS)
        GTEST_SKIP() << "the sanitizer build leaves malloc to the sanitizer";
    Ticks(300);
    long changed = 0, after = 0;
    {
        AllocationCount count;
        form->World->Score += 100;
        Ticks(1);
        changed = count.Made();
    }
    {
        AllocationCount count;
        Ticks(50);
        after = count.Made();
    }
    EXPECT_GT(changed, 0) << "the score line is laid out again";
    EXPECT_EQ(after, 0);
}
