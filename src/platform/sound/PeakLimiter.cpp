// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void TPeakLimiter::Prepare(int rate)
{
    lookahead_ = std::clamp<size_t>(static_cast<size_t>(std::lround(AttackSeconds * rate)), 1, MaxLookahead);
    release_ = static_cast<float>(1.0 - std::exp(-1.0 / (ReleaseSeconds * rate)));
    delay_.fill(0.0f);
    needed_.fill(1.0f);
    held_.fill(1.0f);
    delayPos_ = neededPos_ = heldPos_ = 0;
    loudInWindow_ = 0;
    heldSum_ = static_cast<double>(lookahead_);
    gain_ = 1.0f;
}

void TPeakLimiter::Process(float* samples, size_t count)
{
    const size_t window = lookahead_ + 1;
    for (size_t i = 0; i < count; ++i) {
        const float in = samples[i];
        const float level = std::fabs(in);
        const float need = level > Ceiling ? Ceiling / level : 1.0f;
        loudInWindow_ += int(need < 1.0f) - int(needed_[neededPos_] < 1.0f);
        needed_[neededPos_] = need;
        neededPos_ = neededPos_ + 1 == window ? 0 : neededPos_ + 1;
        // The lowest gain needed by any sample from the look-ahead ago up to now (mostly none is loud,
        // and the search is skipped)...
        const float lowest =
            loudInWindow_ == 0 ? 1.0f : *std::min_element(needed_.begin(), needed_.begin() + window);
        // ...averaged over the look-ahead, so the gain glides down and is low enough when the peak
        // leaves the delay line: every held value in the average already covers that peak.
        heldSum_ += lowest - held_[heldPos_];
        held_[heldPos_] = lowest;
        heldPos_ = heldPos_ + 1 == lookahead_ ? 0 : heldPos_ + 1;
        const float target = std::min(1.0f, static_cast<float>(heldSum_ / lookahead_));
        const float previous = gain_;
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
        // Home: a sound after a loud passage comes out exactly again. Close to full gain the last steps
        // of the release are smaller than a float can show (at 48000 Hz the gain would stop 0.0001 short).
        if (target - gain_ < 1e-6f || (gain_ == previous && gain_ < target))
            gain_ = target;

        const float delayed = delay_[delayPos_];
        delay_[delayPos_] = in;
        delayPos_ = delayPos_ + 1 == lookahead_ ? 0 : delayPos_ + 1;
        samples[i] = delayed * gain_;
    }
}

void TamePeaks(std::vector<float>& samples, float ceiling, int rate)
{
    constexpr double DipSeconds = 0.002;  // half the width of a dip
    const auto reach = static_cast<long>(std::max(1L, std::lround(DipSeconds * rate)));
    const auto count = static_cast<long>(samples.size());
    std::vector<float> gain(samples.size(), 1.0f);
    for (long p = 0; p < count; ++p) {
        const float level = std::fabs(samples[static_cast<size_t>(p)]);
        if (level <= ceiling)
            continue;
        const double depth = 1.0 - ceiling / level;  // the dip reaches exactly this at the peak
        for (long d = -reach; d <= reach; ++d) {
            const long n = p + d;
            if (n < 0 || n >= count)
                continue;
            const double shape = 0.5 + 0.5 * std::cos(std::numbers::pi * d / (reach + 1));  // Hann
            gain[static_cast<size_t>(n)] = std::min(gain[static_cast<size_t>(n)], static_cast<float>(1.0 - depth * shape));
        }
    }
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::clamp(samples[i] * gain[i], -ceiling, ceiling);
}
