// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/DXTimer.h"
#include "platform/app/VBlankClock.h"
#include "support/TestEnvironment.h"

namespace {
using namespace std::chrono;

// A clock moved by hand; the timer reads its milliseconds from it.
struct HandClock : VBlankClock::TimeSource {
    VBlankClock::Clock::time_point now{seconds(100)};
    VBlankClock::Clock::time_point Now() override { return now; }
    // Sleeping just moves the clock to the wake-up time, so no test really waits.
    void SleepUntil(VBlankClock::Clock::time_point t) override { now = t; }
};

// Runs a timer on the hand-moved clock and records the lag of each tick. Time passes only through
// Advance() or a SleepUntil() call, which makes the expected lags exact.
class DXTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VBlankClock::Instance().SetTimeSource(&clock);
        // Ticks must not depend on whether the test application happens to be the active one.
        timer.ActiveOnly = false;
        timer.OnTimer = [this](int lag) { lags.push_back(lag); };
    }
    void TearDown() override
    {
        // The clock is a member of this fixture, so the shared VBlankClock must let go of it
        // before the fixture is destroyed.
        VBlankClock::Instance().SetTimeSource(nullptr);
        // Puts the recorder back after a test that set its own error reporter, whose lambda refers
        // to that test's locals.
        InstallTestErrorRecorder();
        RecordedErrors().clear();
    }
    void Advance(int ms) { clock.now += milliseconds(ms); }

    HandClock clock;
    TDXTimer timer;
    std::vector<int> lags;
};
}  // namespace

TEST_F(DXTimerTest, TicksOnlyWhenEnabledAndTheIntervalHasPassed)
{
    // A new timer starts disabled, so this step must do nothing.
    timer.IdleStep();
    EXPECT_TRUE(lags.empty());
    timer.SetEnabled(true);
    timer.IdleStep();  // the time base restarted: not yet
    EXPECT_TRUE(lags.empty());
    Advance(1);
    timer.IdleStep();
    Advance(5);
    timer.IdleStep();
    EXPECT_EQ(lags, (std::vector<int>{1, 5}));  // lag: milliseconds since the last tick over the interval
    timer.SetEnabled(false);
    Advance(10);
    timer.IdleStep();
    EXPECT_EQ(lags.size(), 2u);
}

TEST_F(DXTimerTest, TickRateIsMeasuredOverStretchesOfASecond)
{
    timer.SetEnabled(true);
    auto tick = [&](int ms) {
        Advance(ms);
        timer.IdleStep();
    };
    for (int i = 0; i < 58; ++i)
        tick(17);
    EXPECT_EQ(timer.TickRate(), 0);  // 986 ms: no measurement yet
    tick(17);
    // The rate is per second and rounded: 59 ticks in 1003 ms are 58.8, shown as 59.
    EXPECT_EQ(timer.TickRate(), 59);  // 59 ticks in 1003 ms
    // 29 ticks of 34 ms make 986 ms, again short of a second, so the previous result stays until
    // the next tick completes the stretch.
    for (int i = 0; i < 29; ++i)
        tick(34);
    EXPECT_EQ(timer.TickRate(), 59);
    tick(34);
    // 30 * 1000 / 1020 is 29.4, rounded to 29. Had the earlier 59 ticks stayed in the count, the
    // result would be different.
    EXPECT_EQ(timer.TickRate(), 29);  // the count restarted: 30 ticks in 1020 ms
}

TEST_F(DXTimerTest, AnErrorInATickIsReportedAndTheNextTickRuns)
{
    int ticks = 0;
    timer.OnTimer = [&](int) {
        ++ticks;
        throw std::runtime_error("Image 'Missile' not found");
    };
    RecordedErrors().clear();
    timer.SetEnabled(true);
    Advance(1);
    // The exception must not leave IdleStep(), or the test would end here instead of reaching the
    // second tick.
    timer.IdleStep();
    Advance(1);
    timer.IdleStep();
    EXPECT_EQ(ticks, 2);
    // Each failing tick is reported, even with the same text; the report adds the prefix and the
    // closing full stop to the thrown message.
    EXPECT_EQ(RecordedErrors(), (QStringList{"Kelvari: Image 'Missile' not found.", "Kelvari: Image 'Missile' not found."}));
}

TEST_F(DXTimerTest, NoTickRunsWhileTheErrorBoxIsOpen)
{
    int ticks = 0;
    int ticksWhileBoxOpen = 0;
    timer.OnTimer = [&](int) {
        if (++ticks == 1)
            throw std::runtime_error("boom");
    };
    // This reporter runs inside the IdleStep() call whose tick threw, so its own calls to
    // IdleStep() are nested in that one.
    Application->SetErrorReporter([&](const QString&, const QString&) {
        // The box's own loop runs idle steps: none of them may tick.
        const int before = ticks;
        // Each round lets 20 ms pass, more than enough for a tick, so only the open report can be
        // holding them back.
        for (int i = 0; i < 5; ++i) {
            Advance(20);
            timer.IdleStep();
        }
        ticksWhileBoxOpen = ticks - before;
    });
    timer.SetEnabled(true);
    Advance(1);
    timer.IdleStep();
    EXPECT_EQ(ticksWhileBoxOpen, 0);
    Advance(1);
    timer.IdleStep();
    // The hold ends once the reporter returns: the second tick runs and does not throw.
    EXPECT_EQ(ticks, 2);
}

TEST_F(DXTimerTest, ActiveOnlyPausesWhileTheApplicationIsInactiveWithoutChangingEnabled)
{
    timer.ActiveOnly = true;
    int activations = 0, deactivations = 0;
    timer.OnActivate = [&] { ++activations; };
    timer.OnDeactivate = [&] { ++deactivations; };
    // The state signals are emitted by hand, so the test does not need a window system to activate
    // the application.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Ticking());

    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Ticking());
    Advance(5);
    timer.IdleStep();
    EXPECT_TRUE(lags.empty());

    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(timer.Ticking());
    timer.IdleStep();
    // The clock has not moved since the reactivation, so this tick comes from the 5 ms that passed
    // during the pause. Unlike time in a menu, they are not dropped.
    EXPECT_EQ(lags.size(), 1u);
    EXPECT_EQ(deactivations, 1);
    // A lower bound, because it is left open whether the first Active signal counts as an
    // activation.
    EXPECT_GE(activations, 1);

    // Raised whether the timer runs or not.
    timer.SetEnabled(false);
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_EQ(deactivations, 2);
    // Leaves the application marked active for the tests that follow.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

TEST_F(DXTimerTest, AnOpenMenuHoldsTheTicksAndItsTimeIsNoLag)
{
    timer.SetEnabled(true);
    Advance(3);
    timer.IdleStep();
    Advance(2);  // 2 ms of the next frame pass before the menu opens

    QMenu menu;
    menu.addAction("Pause");
    // popup() returns at once, unlike exec(), so the test can go on moving the clock while the
    // menu is open.
    menu.popup({10, 10});
    ProcessEvents(20);
    ASSERT_TRUE(menu.isVisible());
    EXPECT_TRUE(timer.HeldByMenu());
    EXPECT_FALSE(timer.Ticking());
    EXPECT_TRUE(timer.Enabled()) << "a menu never switches the timer";
    Advance(5000);
    timer.IdleStep();
    EXPECT_EQ(lags, (std::vector<int>{3}));

    menu.close();
    ProcessEvents(20);  // the idle step runs again by itself
    EXPECT_FALSE(timer.HeldByMenu());
    EXPECT_TRUE(timer.Ticking());
    // The tick on closing has lag 2: the time from before the menu is carried over and the 5000 ms
    // inside it are left out.
    EXPECT_EQ(lags, (std::vector<int>{3, 2})) << "only the 2 ms before the menu count, not the 5 s in it";
    Advance(1);
    timer.IdleStep();
    EXPECT_EQ(lags, (std::vector<int>{3, 2, 1}));

    // Switched off and on again from the menu (Pause chosen twice): the time base starts when the menu closes.
    menu.popup({10, 10});
    ProcessEvents(20);
    timer.SetEnabled(false);
    Advance(100);
    // Enabling restarts the time base even while the menu holds the ticks, so neither the 100 ms
    // switched off nor the 400 ms after it may appear as lag.
    timer.SetEnabled(true);
    Advance(400);
    timer.IdleStep();
    menu.close();
    ProcessEvents(20);
    Advance(1);
    timer.IdleStep();
    // Closing the menu added no tick, as no countable time had passed; the single new entry is the
    // 1 ms advanced afterwards.
    EXPECT_EQ(lags, (std::vector<int>{3, 2, 1, 1}));
}
