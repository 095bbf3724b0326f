// Mixing the playing copies of sounds into the output stream.
#include <gtest/gtest.h>

#include <numeric>

#include "platform/SoundMixer.h"

namespace {

// Feeds the mixer copies of a ramp of samples 1 to 1300 and compares the mixed output sample by
// sample. Each value is its index plus one, so an output value tells which sample was played. The
// copies only point into Ramp, so the fixture has to outlive them.
struct Fixture {
    std::vector<int16_t> Ramp = [] {
        std::vector<int16_t> r(1300);
        std::iota(r.begin(), r.end(), int16_t{1});
        return r;
    }();

    TSoundCopy Copy(bool playing = true)
    {
        TSoundCopy c;
        c.Samples = Ramp.data();
        c.Length = Ramp.size();
        c.Playing = playing;
        return c;
    }
};

}  // namespace

TEST(SoundMixer, OneCopyComesOutUnchangedAndStopsAtItsEnd)
{
    Fixture f;
    TSoundCopy copy = f.Copy();
    TSoundMixer mixer;
    mixer.Attach(&copy);
    // Filled with 99 so that the zeros after the copy's end show Mix writing silence there, not
    // leaving the buffer untouched.
    std::vector<int16_t> out(2000, 99);
    mixer.Mix(out.data(), out.size());  // longer than one internal block
    EXPECT_TRUE(std::equal(f.Ramp.begin(), f.Ramp.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + 1300, out.end(), [](int16_t s) { return s == 0; }));
    EXPECT_FALSE(copy.Playing);
    EXPECT_EQ(copy.Position, 0u);
}

TEST(SoundMixer, OverlappingCopiesAreAddedUp)
{
    Fixture f;
    TSoundCopy first = f.Copy(), second = f.Copy();
    TSoundMixer mixer;
    mixer.Attach(&first);
    std::vector<int16_t> out(100);
    mixer.Mix(out.data(), out.size());
    mixer.Attach(&second);  // starts 100 samples later
    mixer.Mix(out.data(), out.size());
    // At i = 0 the first copy is at its sample 101 and the second at 1, which gives 102.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(out[i], f.Ramp[100 + i] + f.Ramp[i]) << i;
}

TEST(SoundMixer, LoudOverlapsSaturateInsteadOfWrapping)
{
    std::vector<int16_t> loud = {30000, -30000, 20000};
    TSoundCopy a{loud.data(), loud.size(), 0, true, false}, b = a;
    TSoundMixer mixer;
    mixer.Attach(&a);
    mixer.Attach(&b);
    int16_t out[3];
    // The plain sums are 60000, -60000 and 40000, all outside the 16-bit range.
    mixer.Mix(out, 3);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[2], 32767);
}

TEST(SoundMixer, StoppedCopiesAreSilentAndLoopedCopiesStartOver)
{
    Fixture f;
    TSoundCopy stopped = f.Copy(false), looped = f.Copy();
    looped.Looped = true;
    TSoundMixer mixer;
    mixer.Attach(&stopped);
    mixer.Attach(&looped);
    mixer.Attach(&looped);  // attaching twice does not double it
    EXPECT_EQ(mixer.AttachedCount(), 2u);
    // Two rounds of 1300 and 100 more, so the ramp restarts at 1300 and at 2600. Mixed twice, the
    // looped copy would give 2600 at index 1299.
    std::vector<int16_t> out(2700);
    mixer.Mix(out.data(), out.size());
    EXPECT_EQ(out[1299], 1300);
    EXPECT_EQ(out[1300], 1);
    EXPECT_EQ(out[2600], 1);
    EXPECT_TRUE(looped.Playing);
    EXPECT_EQ(stopped.Position, 0u);
}
