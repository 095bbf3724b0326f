// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <vector>

// Keeps the mixed sound under a ceiling without clipping it: it looks a short way ahead, lowers the
// gain smoothly over that stretch (the attack) so it reaches the level a peak needs just as the peak
// arrives, and lets it rise again slowly (the release). A signal that stays under the ceiling passes
// through untouched, only delayed by the look-ahead. No allocation: it runs on the audio thread.
class TPeakLimiter {
public:
    static constexpr float Ceiling = 0.99f;   // of full scale: below it a single sound is left alone
    static constexpr double AttackSeconds = 0.0015;
    static constexpr double ReleaseSeconds = 0.080;
    static constexpr size_t MaxLookahead = 1024;

    explicit TPeakLimiter(int rate = 11025) { Prepare(rate); }

    // Sets the sample rate and clears the history (silence, full gain).
    void Prepare(int rate);

    // Replaces each sample of `samples` by the limited sample `Lookahead()` samples earlier.
    void Process(float* samples, size_t count);

    size_t Lookahead() const { return lookahead_; }
    float Gain() const { return gain_; }
    // Full gain again: after a look-ahead of silence nothing of the past is left to come out.
    bool AtRest() const { return gain_ == 1.0f; }

private:
    size_t lookahead_ = 1;
    float release_ = 0.0f;  // fraction of the way back to full gain per sample

    std::array<float, MaxLookahead> delay_{};      // the input, waiting for its gain
    std::array<float, MaxLookahead + 1> needed_{}; // the gain each recent input sample needs
    std::array<float, MaxLookahead> held_{};       // the lowest needed gain over the look-ahead
    size_t delayPos_ = 0, neededPos_ = 0, heldPos_ = 0;
    int loudInWindow_ = 0;  // samples in `needed_` that need less than full gain
    double heldSum_ = 0.0;
    float gain_ = 1.0f;
};

// For one prepared sound, before it is ever played: converting a loud 11025 Hz recording to a higher
// rate brings out the peaks between its samples (the game's shot reaches 1.15 of full scale). Each such
// peak is brought down to `ceiling` by a short, smooth dip in the gain around it (a few milliseconds),
// so the sound keeps its level everywhere else and the mixer's limiter never has to act on one sound.
void TamePeaks(std::vector<float>& samples, float ceiling, int rate);
