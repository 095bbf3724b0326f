// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/app/VBlankClock.h"

namespace {
using namespace std::chrono;

// A clock that only moves when it is told to sleep.
struct FakeTime : VBlankClock::TimeSource {
    VBlankClock::Clock::time_point now{};
    std::vector<nanoseconds> sleeps;
    VBlankClock::Clock::time_point Now() override { return now; }
    void SleepUntil(VBlankClock::Clock::time_point t) override
    {
        sleeps.push_back(t - now);
        now = t;
    }
};

class VBlankPacing : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.SetTimeSource(&time);
        clock.SetPacing(true);
    }
    void TearDown() override
    {
        clock.SetTimeSource(nullptr);
        clock.SetPacing(false);
    }
    VBlankClock& clock = VBlankClock::Instance();
    FakeTime time;
};
}  // namespace

TEST_F(VBlankPacing, PresentingWaitsForTheNextSixtiethOfASecond)
{
    time.now = VBlankClock::Clock::time_point(milliseconds(5));
    clock.WaitForVBlank();
    EXPECT_EQ(time.now.time_since_epoch(), nanoseconds(16'666'667));

    // A frame that takes no time still waits a whole refresh: one frame per vertical blank.
    clock.WaitForVBlank();
    EXPECT_EQ(time.now.time_since_epoch(), nanoseconds(33'333'334));

    // A slow frame that misses a blank waits for the one after.
    time.now += VBlankClock::Period + milliseconds(1);
    clock.WaitForVBlank();
    EXPECT_EQ(time.now.time_since_epoch(), nanoseconds(66'666'667));
}

TEST_F(VBlankPacing, SixtyFramesTakeOneSecond)
{
    for (int i = 0; i < 60; ++i) {
        time.now += microseconds(300);  // drawing a frame
        clock.WaitForVBlank();
    }
    EXPECT_EQ(time.now.time_since_epoch(), seconds(1));
    for (nanoseconds s : time.sleeps)
        EXPECT_GT(s, nanoseconds(0));  // it sleeps, never spins
}

TEST_F(VBlankPacing, WithoutPacingNothingWaits)
{
    clock.SetPacing(false);
    clock.WaitForVBlank();
    EXPECT_TRUE(time.sleeps.empty());
}

// The thread that waits for the refresh boundaries asks the kernel for short time slices, so that it
// takes a core at its boundary at once on a busy machine; its nice value stays as it was.
TEST(VBlankWaiting, TheWaitingThreadAsksForShortTimeSlicesAndKeepsItsNiceValue)
{
    struct Attributes {
        uint32_t size, policy;
        uint64_t flags;
        int32_t nice;
        uint32_t priority;
        uint64_t runtime, deadline, period;
    };
    const auto read = [](Attributes& a) {
        a = {};
        return syscall(SYS_sched_getattr, 0, &a, static_cast<unsigned>(sizeof a), 0U) == 0;
    };
    std::thread waiter([&] {
        // The suite itself may run niced: the thread's value is three above wherever it started.
        const int niceValue = nice(0) + 3;
        ASSERT_EQ(nice(3), niceValue);
        Attributes before{};
        ASSERT_TRUE(read(before));
        EXPECT_NE(before.runtime, 300'000U) << "a fresh thread has the usual slice";
        VBlankClock& clock = VBlankClock::Instance();
        clock.SetPacing(true);
        clock.WaitForVBlank();
        clock.SetPacing(false);
        Attributes after{};
        ASSERT_TRUE(read(after));
        EXPECT_EQ(after.policy, 0U) << "still the ordinary policy";
        EXPECT_EQ(after.nice, niceValue);
        EXPECT_EQ(after.runtime, 300'000U) << "a slice of 0.3 ms";
    });
    waiter.join();
}
