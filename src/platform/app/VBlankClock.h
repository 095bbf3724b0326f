// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <chrono>

// The display's vertical blank. Presenting a frame waits for the next refresh boundary of a fixed 60 Hz
// clock, sleeping rather than spinning: the game moves one fixed step per frame, so it keeps its designed
// speed on every monitor and a running game does not burn a whole core.
class VBlankClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds Period{1'000'000'000 / 60};

    // The time source, replaceable for tests (a fake clock that records the sleeps).
    struct TimeSource {
        virtual ~TimeSource() = default;
        virtual Clock::time_point Now() = 0;
        virtual void SleepUntil(Clock::time_point t) = 0;
    };

    static VBlankClock& Instance();

    // Sleeps until the next refresh boundary strictly after now and returns it.
    Clock::time_point WaitForVBlank();

    // The next boundary strictly after t (the boundaries count from the clock's epoch).
    Clock::time_point NextBoundary(Clock::time_point t) const;

    // Tests and benchmarks switch pacing off to run frames back to back.
    void SetPacing(bool on) { pacing_ = on; }
    bool Pacing() const { return pacing_; }

    void SetTimeSource(TimeSource* source);  // null: the real steady clock
    TimeSource& Source() { return *source_; }

private:
    VBlankClock();
    bool pacing_ = true;
    TimeSource* source_;
    Clock::time_point epoch_;
};
