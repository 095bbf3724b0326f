#include "platform/app/VBlankClock.h"

#include <sys/prctl.h>

#include <thread>

namespace {
struct SteadyTimeSource final : VBlankClock::TimeSource {
    VBlankClock::Clock::time_point Now() override { return VBlankClock::Clock::now(); }
    void SleepUntil(VBlankClock::Clock::time_point t) override
    {
        // A sleeping thread is woken up to 50 us late by default, so that the kernel can gather wake-ups;
        // the frames' pace asks for the boundary itself.
        thread_local const bool precise = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        (void)precise;
        std::this_thread::sleep_until(t);
    }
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
    source_ = source ? source : &steadyTimeSource;
}

VBlankClock::Clock::time_point VBlankClock::NextBoundary(Clock::time_point t) const
{
    // Boundary n lies at n/60 s, rounded up to the nanosecond, so sixty frames make exactly one second.
    constexpr __int128 NsPerSecond = 1'000'000'000, Rate = 60;
    const __int128 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t - epoch_).count();
    auto boundary = [&](__int128 n) { return (n * NsPerSecond + Rate - 1) / Rate; };
    __int128 n = ns * Rate / NsPerSecond + 1;
    while (boundary(n) <= ns)
        ++n;
    while (n > 0 && boundary(n - 1) > ns)
        --n;
    return epoch_ + std::chrono::nanoseconds(static_cast<long long>(boundary(n)));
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
