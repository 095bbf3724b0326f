// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Mixing the playing copies of sounds: a copy alone passes unchanged, overlapping copies add up under a
// smooth limit instead of clipping, each start lands in its block where its time says, and the audio
// thread's work allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <numeric>
#include <vector>

#include "platform/sound/SoundMixer.h"
#include "support/SoundSamples.h"

// Counts the allocations made while `CountingAllocations` is set, on whatever thread.
namespace {
// Stays false outside the one stretch of the allocation test that sets it, so buffers built before
// that stretch are not counted.
std::atomic<bool> CountingAllocations{false};
std::atomic<int> AllocationsCounted{0};
}  // namespace

// Replaces the global operator new for the whole test program. Ordinary array new forwards here
// too, so a growing vector is counted as well.
void* operator new(std::size_t size)
{
    // Relaxed order is enough, since the flag and the tally guard no other data.
    if (CountingAllocations.load(std::memory_order_relaxed))
        AllocationsCounted.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// In Hz. At this rate a block of 128 samples lasts about 11.6 ms.
constexpr int Rate = 11025;
constexpr int64_t Ms = 1'000'000;  // nanoseconds

// Sounds are handed to the mixer as signed 16-bit samples; full scale is 32768.
std::vector<int16_t> Ramp(size_t n)
{
    // No sample is zero, so the first one can be found in the output, and a lost, repeated or
    // shifted sample shows up as a wrong number. Keep n at 32767 or less, or the values no longer
    // fit 16 bits.
    std::vector<int16_t> r(n);
    for (size_t i = 0; i < n; ++i)
        r[i] = static_cast<int16_t>(i + 1);
    return r;
}

std::vector<int16_t> Sine(size_t n, double frequency, double level, int rate = Rate)
{
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<int16_t>(std::lrint(32768 * level * std::sin(2 * std::numbers::pi * frequency * i / rate)));
    return s;
}

// Runs the mixer the way the device does: blocks of `block` samples asked for at their own pace.
struct Device {
    TSoundMixer mixer;
    size_t block = 128;
    // The time of the next block to be mixed. The block mixed last had the time clock - BlockNs(),
    // which many tests use as the time of a start.
    int64_t clock = 0;  // ns
    std::vector<int16_t> heard;

    explicit Device(int rate = Rate) { mixer.Prepare(rate); }

    // Multiplied in 64 bits before dividing: 128 samples at 11025 Hz give 128,000,000,000 / 11025
    // = 11,609,977 ns, the fraction dropped.
    int64_t BlockNs() const { return static_cast<int64_t>(block) * 1'000'000'000 / mixer.Rate(); }

    void Run(size_t blocks)
    {
        std::vector<int16_t> out(block);
        for (size_t b = 0; b < blocks; ++b) {
            mixer.Mix(out.data(), out.size(), clock);
            heard.insert(heard.end(), out.begin(), out.end());
            // Moved on after mixing, so Mix is given the block's own time and not the time of the
            // one after it.
            clock += BlockNs();
        }
    }
    // Runs blocks until `ns` has passed on the device's clock.
    void RunFor(int64_t ns)
    {
        // Rounds up to whole blocks: 16 ms takes two blocks of 128 samples at 11025 Hz, which
        // moves the clock by 23.2 ms.
        const int64_t end = clock + ns;
        while (clock < end)
            Run(1);
    }
};

}  // namespace

TEST(SoundMixer, OneCopyAloneComesOutUnchangedAndThenStops)
{
    const std::vector<int16_t> ramp = Ramp(1300);
    Device device;
    TSoundCopy copy;
    device.Run(1);
    ASSERT_TRUE(device.mixer.Start(copy, ramp.data(), ramp.size(), false, device.clock - device.BlockNs()));
    EXPECT_TRUE(copy.Playing());
    // 20 blocks hold 2560 samples against the ramp's 1300, which leaves room for the mixer's delay
    // and for silence to check at the end.
    device.Run(20);  // longer than the sound, over many blocks

    // The place is searched for because the output lags the start by the mixer's latency.
    // FirstSound gives the size of the recording when it finds nothing.
    const size_t start = FirstSound(device.heard);
    ASSERT_LT(start, device.heard.size());
    for (size_t i = 0; i < ramp.size(); ++i)
        ASSERT_EQ(device.heard[start + i], static_cast<int16_t>(i + 1)) << i;
    EXPECT_EQ(FirstSound(device.heard, start + ramp.size()), device.heard.size()) << "silence after it";
    EXPECT_FALSE(copy.Playing());
    // The voice is given back when the samples run out, with no call to Stop.
    EXPECT_EQ(device.mixer.VoiceCount(), 0u);
}

// The loudest sum is 2 * 1000 = 2000, far below full scale, so the limiter has no reason to act
// and the result can be compared exactly. Both starts carry the same time, or the ramps would be
// added out of step.
TEST(SoundMixer, QuietOverlappingCopiesAreAddedUpExactly)
{
    const std::vector<int16_t> ramp = Ramp(1000);
    Device device;
    TSoundCopy first, second;
    device.Run(1);
    device.mixer.Start(first, ramp.data(), ramp.size(), false, device.clock - device.BlockNs());
    device.mixer.Start(second, ramp.data(), ramp.size(), false, device.clock - device.BlockNs());
    device.Run(12);
    const size_t start = FirstSound(device.heard);
    for (size_t i = 0; i < ramp.size(); ++i)
        ASSERT_EQ(device.heard[start + i], static_cast<int16_t>(2 * (i + 1))) << i;
}

TEST(SoundMixer, StackedLoudCopiesStayUnderFullScaleAndTheGainMovesSmoothly)
{
    // Eight copies of a nearly full-scale tone in phase: eight times too loud for a plain sum.
    const std::vector<int16_t> tone = Sine(Rate, 440.0, 0.97);
    Device device;
    std::vector<TSoundCopy> copies(8);
    device.Run(1);
    for (TSoundCopy& copy : copies)
        device.mixer.Start(copy, tone.data(), tone.size(), false, device.clock - device.BlockNs());

    float lowestGain = 1.0f, largestStep = 0.0f, gain = 1.0f;
    std::vector<int16_t> out(device.block);
    for (int b = 0; b < 100; ++b) {
        device.Run(1);
        // Read once a block, and counts falls in gain only: a rise gives a negative difference,
        // which max ignores.
        largestStep = std::max(largestStep, gain - device.mixer.Limiter().Gain());
        gain = device.mixer.Limiter().Gain();
        lowestGain = std::min(lowestGain, gain);
    }
    int atFullScale = 0, peak = 0;
    for (int16_t s : device.heard) {
        // Both ends count as clipped, -32768 included. The peak is taken as an int because 32768
        // does not fit int16_t.
        atFullScale += s >= 32767 || s <= -32767;
        peak = std::max(peak, std::abs(int{s}));
    }
    EXPECT_EQ(atFullScale, 0);
    EXPECT_LE(peak, std::lround(TPeakLimiter::Ceiling * 32768) + 1);
    EXPECT_GT(peak, 0.9 * 32768) << "limited, not silenced";
    // The plain sum peaks at 8 * 0.97 = 7.76 times full scale, so the gain has to fall below 1 /
    // 7.76, about 0.13, to fit it.
    EXPECT_LT(lowestGain, 0.2f);
    // The gain comes down over the attack, not in one step.
    EXPECT_LT(largestStep, 0.9f);
}

TEST(SoundMixer, TheLimiterLetsGoAfterALoudPassage)
{
    // The same number of samples lasts 181 ms at 11025 Hz but 42 ms at 48000 Hz, so the release
    // has to follow the rate and not a fixed count of samples.
    for (const int rate : {Rate, 48000}) {
        SCOPED_TRACE(rate);
        const std::vector<int16_t> loud = Sine(2000, 440.0, 0.9, rate), quiet = Ramp(800);
        Device device(rate);
        TSoundCopy a, b, c;
        device.Run(1);
        // Two tones in phase reach 1.8 times full scale, which forces the gain down before the
        // release is tested.
        device.mixer.Start(a, loud.data(), loud.size(), false, device.clock - device.BlockNs());
        device.mixer.Start(b, loud.data(), loud.size(), false, device.clock - device.BlockNs());
        device.RunFor(1500 * Ms);  // the release is well under a second
        EXPECT_EQ(device.mixer.Limiter().Gain(), 1.0f) << "back at full gain, exactly";
        const size_t before = device.heard.size();
        device.mixer.Start(c, quiet.data(), quiet.size(), false, device.clock - device.BlockNs());
        device.Run(10);
        const size_t start = FirstSound(device.heard, before);
        for (size_t i = 0; i < quiet.size(); ++i)
            ASSERT_EQ(device.heard[start + i], static_cast<int16_t>(i + 1)) << i;
    }
}

TEST(SoundMixer, StartsLandInTheBlockWhereTheirTimeSays)
{
    // Two starts one frame (16.7 ms) apart, asked for between the device's blocks, are heard one frame
    // apart, however the blocks fall.
    const std::vector<int16_t> click(1, 16384);
    for (const size_t block : {64u, 128u, 512u}) {
        SCOPED_TRACE(block);
        Device device;
        device.block = block;
        device.Run(3);
        TSoundCopy first, second;
        // Two thirds of the way into the block just mixed. A mixer that put every start at the
        // front of a block would get the distance wrong.
        const int64_t firstAt = device.clock - device.BlockNs() / 3;
        device.mixer.Start(first, click.data(), click.size(), false, firstAt);
        device.RunFor(16 * Ms);
        const int64_t secondAt = firstAt + 16'667'000;
        // The second start must lie in time already played, as a request made between two blocks
        // does.
        ASSERT_LT(secondAt, device.clock);
        device.mixer.Start(second, click.data(), click.size(), false, secondAt);
        device.RunFor(100 * Ms);

        const size_t one = FirstSound(device.heard);
        const size_t two = FirstSound(device.heard, one + 1);
        ASSERT_LT(two, device.heard.size());
        // 16.667 ms is 183.75 samples at 11025 Hz; the tolerance of one sample covers rounding to
        // whole positions.
        EXPECT_NEAR(static_cast<double>(two - one), 0.016667 * Rate, 1.0);
    }
}

TEST(SoundMixer, StoppingSilencesACopyAtOnceAndRestartingStartsItOver)
{
    // 5000 samples fill 39 blocks, so after four the copy is far from its end and the silence that
    // follows can only come from Stop.
    const std::vector<int16_t> level(5000, 8192);
    Device device;
    TSoundCopy copy;
    device.Run(1);
    device.mixer.Start(copy, level.data(), level.size(), false, device.clock);
    device.Run(4);
    device.mixer.Stop(copy);
    EXPECT_FALSE(copy.Playing()) << "stopped as soon as asked";
    // What was mixed before the stop may still come out during the mixer's latency, so silence is
    // required from there on.
    const size_t stoppedAt = device.heard.size() + device.mixer.Latency();
    device.Run(4);
    EXPECT_EQ(FirstSound(device.heard, stoppedAt), device.heard.size());

    device.mixer.Start(copy, level.data(), level.size(), false, device.clock);
    device.mixer.Start(copy, level.data(), level.size(), false, device.clock);  // over again: one copy
    device.Run(10);
    EXPECT_TRUE(copy.Playing());
    EXPECT_EQ(device.mixer.VoiceCount(), 1u);
    // Two voices would add up to 16384.
    EXPECT_EQ(device.heard.back(), 8192);
}

TEST(SoundMixer, LoopedCopiesStartOverAtTheirEnd)
{
    const std::vector<int16_t> ramp = Ramp(300);
    Device device;
    TSoundCopy copy;
    device.Run(1);
    device.mixer.Start(copy, ramp.data(), ramp.size(), true, device.clock - device.BlockNs());
    device.Run(10);
    const size_t start = FirstSound(device.heard);
    // Covers three passes: index 299 must be 300 and index 300 must be 1 again, with no gap or
    // repeat at the join.
    for (size_t i = 0; i < 900 && start + i < device.heard.size(); ++i)
        ASSERT_EQ(device.heard[start + i], static_cast<int16_t>(i % 300 + 1)) << i;
    EXPECT_TRUE(copy.Playing());
}

TEST(SoundMixer, TheAudioThreadsWorkAllocatesNothing)
{
    const std::vector<int16_t> tone = Sine(3000, 300.0, 0.9);
    Device device(48000);
    device.block = 512;
    std::vector<TSoundCopy> copies(TSoundMixer::MaxVoices + 8);  // more than it can play at once
    // Mix is called directly with this buffer because Device::Run allocates a block and grows
    // `heard`, which would be counted.
    std::vector<int16_t> out(device.block);
    CountingAllocations = true;
    // The copies loop, so none gives its voice back by itself and the starts past MaxVoices find
    // all of them taken.
    for (TSoundCopy& copy : copies) {
        device.mixer.Start(copy, tone.data(), tone.size(), true, device.clock);
        device.mixer.Mix(out.data(), out.size(), device.clock += device.BlockNs());
    }
    // Kept for later: the checks wait until counting is off, since the test library may allocate.
    const size_t playing = device.mixer.VoiceCount();
    for (size_t i = 0; i < copies.size(); i += 3) {
        device.mixer.Stop(copies[i]);
        device.mixer.Mix(out.data(), out.size(), device.clock += device.BlockNs());
    }
    CountingAllocations = false;
    EXPECT_EQ(AllocationsCounted.load(), 0);
    EXPECT_EQ(playing, TSoundMixer::MaxVoices);
    EXPECT_LT(device.mixer.VoiceCount(), playing);
}

TEST(SoundMixer, FallsAsleepAfterAHalfSecondOfSilenceAndWakesForTheNextStart)
{
    const std::vector<int16_t> ramp = Ramp(500);
    Device device;
    TSoundCopy copy;
    device.Run(1);
    EXPECT_TRUE(device.mixer.Asleep()) << "asleep until the first start";
    device.mixer.Start(copy, ramp.data(), ramp.size(), false, device.clock - device.BlockNs());
    EXPECT_TRUE(device.mixer.WakeUp());
    // WakeUp answers true just for the call that ends the sleep.
    EXPECT_FALSE(device.mixer.WakeUp()) << "woken once";

    size_t asleepAt = 0;
    // The limit of ten seconds of output ends the loop if the mixer never falls asleep.
    while (asleepAt == 0 && device.heard.size() < 10 * Rate) {
        device.Run(1);
        if (device.mixer.FallAsleep())
            asleepAt = device.heard.size();
    }
    const size_t end = FirstSound(device.heard) + ramp.size();
    ASSERT_GT(asleepAt, 0u);
    EXPECT_NEAR(static_cast<double>(asleepAt - end), TSoundMixer::SleepAfterSeconds * Rate, 2.0 * device.block)
        << "after half a second of silence, counted in whole blocks";
    EXPECT_TRUE(device.mixer.Asleep());

    // Seconds later (no block was asked for meanwhile) a start wakes it and opens the next block.
    device.clock += 5'000 * Ms;
    const size_t before = device.heard.size();
    device.mixer.Start(copy, ramp.data(), ramp.size(), false, device.clock - 3 * Ms);
    EXPECT_TRUE(device.mixer.WakeUp());
    device.Run(6);
    // The start is stamped 3 ms before the block, yet nothing but the latency precedes it: neither
    // those 3 ms nor the five seconds asleep shift it.
    EXPECT_EQ(FirstSound(device.heard, before), before + device.mixer.Latency());
}

TEST(SoundMixer, AStartWaitingInTheQueueKeepsItAwake)
{
    const std::vector<int16_t> click(1, 16384);
    Device device;
    TSoundCopy copy;
    // Longer than SleepAfterSeconds, so silence alone would not keep the mixer awake.
    device.RunFor(1000 * Ms);
    device.mixer.Start(copy, click.data(), click.size(), false, device.clock);
    EXPECT_FALSE(device.mixer.FallAsleep());
    device.Run(1);
    // The click has left the queue by now, but it restarts the count of silence.
    EXPECT_FALSE(device.mixer.FallAsleep()) << "it has just sounded";
}
