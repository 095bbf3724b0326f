// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP become a call from the message loop; further ones end the program at once once
// the polite stop has had a fair chance, and never while a save is under way.
// Each case runs in a child process of its own, so the handlers it installs leave the other tests alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "platform/app/PoliteStop.h"

namespace {
// In the child: installs the handlers, raises the signal, and runs the loop until `stop` comes (exit 7),
// or gives up after five seconds (exit 3).
[[noreturn]] void RaiseAndWait(int number)
{
    int calls = 0;
    StopPolitelyOnSignals([&calls] { ++calls; });
    ::raise(number);
    if (calls != 0)
        std::_Exit(4);  // the handler itself must do nothing but wake the loop
    QElapsedTimer clock;
    clock.start();
    while (calls == 0 && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    std::_Exit(calls == 1 ? 7 : 3);
}
}  // namespace

class PoliteStop : public ::testing::TestWithParam<int> {};

TEST_P(PoliteStop, TheFirstSignalAsksTheMessageLoopToStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RaiseAndWait(GetParam()), ::testing::ExitedWithCode(7), "");
}

// A closed terminal sends two at once (the kernel's SIGHUP and the shell's): the second must not cut the
// polite stop off. A third, or a second after the grace time, ends the program.
TEST_P(PoliteStop, ASecondSignalAtOnceIsOnlyNotedAndAThirdEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopPolitelyOnSignals([] {});
            ::raise(GetParam());
            ::raise(GetParam());
            if (!StopRequested())
                std::_Exit(5);
            ::raise(GetParam());
            std::_Exit(0);
        },
        ::testing::KilledBySignal(GetParam()), "");
    EXPECT_EXIT(
        {
            StopPolitelyOnSignals([] {});
            ::raise(GetParam());
            ::raise(GetParam());
            std::_Exit(6);
        },
        ::testing::ExitedWithCode(6), "");
}

TEST_P(PoliteStop, ASecondSignalAfterTheGraceTimeEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopPolitelyOnSignals([] {});
            ::raise(GetParam());
            ::usleep((PoliteStopGraceMs + 200) * 1000);
            ::raise(GetParam());
            std::_Exit(0);
        },
        ::testing::KilledBySignal(GetParam()), "");
}

// A save that has begun (or is due) is finished first; the program ends as soon as it is.
TEST_P(PoliteStop, ASaveUnderWayHoldsTheEndOffUntilItIsDone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopPolitelyOnSignals([] {});
            {
                THardStopHoldOff saving;
                for (int i = 0; i < 3; ++i)
                    ::raise(GetParam());
                std::fputs("saved\n", stderr);  // still here: the save goes on
            }
            std::_Exit(0);  // not reached: the last hold-off's end ends the program
        },
        ::testing::KilledBySignal(GetParam()), "saved");
}

INSTANTIATE_TEST_SUITE_P(Signals, PoliteStop, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP");
                         });
