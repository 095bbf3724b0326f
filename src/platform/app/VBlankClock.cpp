// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/VBlankClock.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

namespace {
// The kernel's scheduling attributes (sched_setattr(2)); the C library of the target systems has no
// wrapper for the call.
struct SchedulingAttributes {
    uint32_t size = sizeof(SchedulingAttributes);
    uint32_t policy = 0;  // SCHED_OTHER: the ordinary time-sharing policy, no privilege needed
    uint64_t flags = 0;
    int32_t nice = 0;
    uint32_t priority = 0;
    uint64_t runtime = 0;  // for SCHED_OTHER: the time slice the thread asks for
    uint64_t deadline = 0;
    uint64_t period = 0;
};

// The thread that presents the frames asks the kernel for short time slices. A thread with a shorter
// slice gets an earlier deadline, so when it wakes at a refresh boundary it takes the core from a busy
// program at once instead of at the end of that program's slice: on a loaded machine a frame then comes
// within a fraction of a millisecond of its boundary. It costs nothing else, as the thread works well
// under a millisecond per frame, and needs no privilege. Kernels before 6.12 ignore the request.
void AskForPromptWakeUps()
{
    constexpr uint64_t SliceNs = 300'000;
    SchedulingAttributes attributes;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    if (nice == -1 && errno != 0)
        return;
    attributes.nice = nice;  // the call sets the nice value too: keep it as it is
    attributes.runtime = SliceNs;
    syscall(SYS_sched_setattr, 0, &attributes, 0U);
}

struct SteadyTimeSource final : VBlankClock::TimeSource {
    VBlankClock::Clock::time_point Now() override { return VBlankClock::Clock::now(); }
    void SleepUntil(VBlankClock::Clock::time_point t) override
    {
        // A sleeping thread is woken up to 50 us late by default, so that the kernel can gather wake-ups;
        // the frames' pace asks for the boundary itself.
        thread_local const bool precise = [] {
            AskForPromptWakeUps();
            return prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
        }();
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
