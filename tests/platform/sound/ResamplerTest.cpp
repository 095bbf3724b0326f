// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Converting the sounds to the sound card's rate: steady levels and tones come through true, and nothing
// above the lower rate's limit folds back as a false tone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sound/Resampler.h"

namespace {

std::vector<int16_t> Tone(int rate, double frequency, double level, size_t n)
{
    std::vector<int16_t> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<int16_t>(std::lround(level * 32767 * std::sin(2 * std::numbers::pi * frequency * i / rate)));
    return s;
}

// The largest difference from the ideal tone over the middle half (away from the sound's ends).
double WorstError(const std::vector<float>& out, int rate, double frequency, double level)
{
    double worst = 0.0;
    for (size_t i = out.size() / 4; i < 3 * out.size() / 4; ++i) {
        const double ideal = level * 32767.0 / 32768.0 * std::sin(2 * std::numbers::pi * frequency * i / rate);
        worst = std::max(worst, std::fabs(out[i] - ideal));
    }
    return worst;
}

}  // namespace

TEST(Resampler, AtTheSameRateTheSamplesAreCopiedExactly)
{
    const std::vector<int16_t> in = {0, 1, -1, 32767, -32768, 256};
    const std::vector<float> out = ResampleSound(in, 11025, 11025);
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i)
        EXPECT_EQ(out[i] * 32768.0f, static_cast<float>(in[i])) << i;
}

TEST(Resampler, TonesComeThroughTrueAtTheNewRate)
{
    // Up to the cards' usual rates, with tones up to near the recordings' upper limit; a linear
    // interpolation misses the 4 kHz tone by several percent of full scale.
    const struct {
        int From, To;
        double Frequency;
    } cases[] = {{11025, 48000, 440}, {11025, 48000, 4000}, {11025, 44100, 3000}, {11025, 22050, 4500},
                 {22050, 11025, 1000}, {44100, 48000, 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " -> " << c.To << " at " << c.Frequency << " Hz");
        const auto in = Tone(c.From, c.Frequency, 0.8, static_cast<size_t>(c.From / 4));
        const std::vector<float> out = ResampleSound(in, c.From, c.To);
        EXPECT_NEAR(static_cast<double>(out.size()), in.size() * double(c.To) / c.From, 1.0);
        EXPECT_LT(WorstError(out, c.To, c.Frequency, 0.8), 0.003);  // about 50 dB down
    }
}

TEST(Resampler, ASteadyLevelKeepsItsLevel)
{
    const std::vector<int16_t> in(4000, 12000);
    const std::vector<float> out = ResampleSound(in, 11025, 48000);
    for (size_t i = 400; i < out.size() - 400; ++i)  // away from the ends, where it fades in and out
        ASSERT_NEAR(out[i] * 32768.0, 12000.0, 0.5) << i;
}

TEST(Resampler, GoingDownToALowerRateLeavesOutWhatItCannotHold)
{
    // A 7 kHz tone cannot exist at 11025 Hz; a careless conversion turns it into a 4 kHz one.
    const auto in = Tone(48000, 7000, 0.8, 12000);
    const std::vector<float> out = ResampleSound(in, 48000, 11025);
    double loudest = 0.0;
    for (size_t i = out.size() / 4; i < 3 * out.size() / 4; ++i)
        loudest = std::max(loudest, std::fabs(double(out[i])));
    EXPECT_LT(loudest, 0.001);
}
