/*
 * Paces callers to a grid of Period-long steps counted from epoch_, reading time through a
 * replaceable source.
 */
#include "platform/VBlankClock.h"

#include <thread>

namespace {
struct SteadyTimeSource final : VBlankClock::TimeSource {
    VBlankClock::Clock::time_point Now() override { return VBlankClock::Clock::now(); }
    void SleepUntil(VBlankClock::Clock::time_point t) override { std::this_thread::sleep_until(t); }
};
SteadyTimeSource steadyTimeSource;
}  // namespace

VBlankClock& VBlankClock::Instance()
{
    static VBlankClock clock;
    return clock;
}

VBlankClock::VBlankClock()
    : source_(&steadyTimeSource)
    , epoch_(Clock::time_point{})
{
}

void VBlankClock::SetTimeSource(TimeSource* source)
{
    // Only the pointer is kept, so the source must outlive its use; null restores the steady
    // clock.
    source_ = source ? source : &steadyTimeSource;
}

VBlankClock::Clock::time_point VBlankClock::NextBoundary(Clock::time_point t) const
{
    const auto sinceEpoch = t - epoch_;
    const auto periods = sinceEpoch / Period;
    // 2.3 periods after the epoch gives boundary 3, and so does 2.7; exactly 3 gives 4, never t
    // itself.
    return epoch_ + (periods + 1) * Period;
}

VBlankClock::Clock::time_point VBlankClock::WaitForVBlank()
{
    const auto now = source_->Now();
    if (!pacing_)
        return now;
    const auto boundary = NextBoundary(now);
    source_->SleepUntil(boundary);
    return boundary;
}
