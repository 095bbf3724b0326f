// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/PoliteStop.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int PoliteSignals[] = {SIGTERM, SIGINT, SIGHUP};

int wakeRead = -1;
int wakeWrite = -1;
std::atomic<int> signalsTaken = 0;
std::atomic<std::int64_t> firstSignalMs = 0;
// The number of hold-offs alive in the low 16 bits, and a signal whose ending waits for them above.
std::atomic<std::uint32_t> holdOffState = 0;
constexpr std::uint32_t HoldOffMask = 0xffff;
static_assert(std::atomic<std::int64_t>::is_always_lock_free && std::atomic<std::uint32_t>::is_always_lock_free,
              "the signal handler needs lock-free atomics");

std::int64_t MonotonicMs()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Ends the program with the signal's own status.
void EndWith(int number)
{
    std::signal(number, SIG_DFL);
    ::raise(number);  // in the handler: delivered as soon as it returns and unblocks the signal
}

// Ends the program at once, unless a save holds the end off: then the last hold-off to go ends it.
void EndUnlessHeldOff(int number)
{
    std::uint32_t state = holdOffState.load();
    while (true) {
        if ((state & HoldOffMask) == 0) {
            EndWith(number);
            return;
        }
        const std::uint32_t waiting = (state & HoldOffMask) | (std::uint32_t(number) << 16);
        if (holdOffState.compare_exchange_weak(state, waiting))
            return;
    }
}

// Only async-signal-safe calls here.
void OnPoliteSignal(int number)
{
    const std::int64_t now = MonotonicMs();
    const int taken = ++signalsTaken;
    if (taken == 1) {
        firstSignalMs = now;
        const int savedErrno = errno;
        const char byte = static_cast<char>(number);
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
        errno = savedErrno;
        return;
    }
    if (taken >= 3 || now - firstSignalMs.load() > PoliteStopGraceMs)
        EndUnlessHeldOff(number);
}
}  // namespace

bool StopRequested()
{
    return signalsTaken.load() > 0;
}

THardStopHoldOff::THardStopHoldOff()
{
    ++holdOffState;
}

THardStopHoldOff::~THardStopHoldOff()
{
    const std::uint32_t left = --holdOffState;
    if ((left & HoldOffMask) == 0 && (left >> 16) != 0) {
        // A signal came that would have ended the program; the save it waited for is done.
        const int number = static_cast<int>(left >> 16);
        sigset_t unblock;
        sigemptyset(&unblock);
        sigaddset(&unblock, number);
        ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
        EndWith(number);
    }
}

void StopPolitelyOnSignals(std::function<void()> stop)
{
    if (wakeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;  // the signals keep their default: stopping still works, only without the save
        wakeRead = ends[0];
        wakeWrite = ends[1];
    }
    auto* notifier = new QSocketNotifier(wakeRead, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [stop = std::move(stop)] {
        char bytes[16];
        while (::read(wakeRead, bytes, sizeof bytes) > 0) {
        }
        stop();
    });

    struct sigaction action {};
    action.sa_handler = OnPoliteSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int number : PoliteSignals)
        sigaddset(&action.sa_mask, number);  // one handler at a time counts the signals
    for (int number : PoliteSignals)
        ::sigaction(number, &action, nullptr);
}

void CommitWhenTheSessionSaves(std::function<void()> commit)
{
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                     [commit = std::move(commit)](QSessionManager&) { commit(); });
}
