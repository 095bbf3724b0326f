// SIGTERM, SIGINT and SIGHUP become a call from the message loop; a second one ends the program at once.
// Each case runs in a child process of its own, so the handlers it installs leave the other tests alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdlib>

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

TEST_P(PoliteStop, ASecondSignalBeforeTheEndEndsTheProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StopPolitelyOnSignals([] {});
            ::raise(GetParam());
            ::raise(GetParam());  // the loop has not even run: the program is still closing
            std::_Exit(0);
        },
        ::testing::KilledBySignal(GetParam()), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, PoliteStop, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP");
                         });
