// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own arithmetic for random draws and headings gives, for every value the rules use, exactly
// what the C++ library and the maths library of the builds the first recordings were made with gave:
// recordings of the first rules replay the same game on any build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "game/Headings.h"
#include "game/Random.h"

namespace {
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

TEST(PortableArithmetic, RandomDrawsMatchTheLibraryDistributionForEveryRangeTheRulesUse)
{
#ifndef __GLIBCXX__
    GTEST_SKIP() << "the first recordings were made with GNU libstdc++'s uniform_int_distribution";
#else
    // Ranges 1 .. 99998 cover every field size (3 .. 100000 less 2) and the fixed 2, 20 and 180; a few
    // seed each and eight draws.
    for (uint32_t n = 1; n <= 99998; ++n) {
        std::mt19937 ours(n * 2654435761u), theirs(n * 2654435761u);
        for (int i = 0; i < 8; ++i) {
            const uint32_t got = TRandomGenerator::MapToRange(ours, n);
            const int want = std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(theirs);
            ASSERT_EQ(got, static_cast<uint32_t>(want)) << "range " << n << ", draw " << i;
            ASSERT_EQ(ours, theirs) << "range " << n << ": the generators drew a different number of times";
        }
    }
#endif
}

TEST(PortableArithmetic, SecondDrawComesWhereTheLowHalfWouldFavourSomeValues)
{
    // For n = 3 * 2^30 + 1 about one draw in four must be drawn again (its low half falls below
    // 2^32 mod n): the mapping draws again exactly as the library does.
    const uint32_t n = 3u * (1u << 30) + 1u;
    std::mt19937 ours(1), theirs(1);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(TRandomGenerator::MapToRange(ours, n), static_cast<uint32_t>(std::uniform_int_distribution<uint32_t>(0, n - 1)(theirs)))
            << "draw " << i;
    EXPECT_EQ(ours, theirs);
}

TEST(PortableArithmetic, HeadingStepsAreTheCosinesOfEveryWholeDegree)
{
    for (int heading = 0; heading < 360; ++heading) {
        const double theta = heading * std::numbers::pi / 180.0;  // as the rules first computed it
        const THeadingStep& step = HeadingStep(heading);
#ifdef __GLIBC__
        EXPECT_TRUE(SameBits(step.Down, std::cos(theta))) << heading;
        EXPECT_TRUE(SameBits(step.Across, std::cos(theta + std::numbers::pi / 2.0))) << heading;
#endif
        // On any maths library: within the last bit of the true cosine.
        EXPECT_NEAR(step.Down, std::cos(theta), 1e-16) << heading;
        EXPECT_NEAR(step.Across, -std::sin(theta), 1e-15) << heading;
    }
    EXPECT_EQ(HeadingStep(180).Down, -1.0);
    EXPECT_TRUE(SameBits(HeadingStep(-5).Down, HeadingStep(355).Down));
}
