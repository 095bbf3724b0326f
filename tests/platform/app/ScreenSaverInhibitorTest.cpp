// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The screen saver kept from starting over the session bus, against a stand-in for the desktop's service.
#include <gtest/gtest.h>

#include "platform/app/ScreenSaverInhibitor.h"
#include "support/FakeScreenSaver.h"
#include "support/TestEnvironment.h"

namespace {

// The desktop counts the inhibition as soon as it grants it; the program learns it when the answer comes
// through its event loop, a moment later on a busy machine. Waited for, for at most a few seconds.
bool HeldOnceAnswered(const TScreenSaverInhibitor& inhibitor)
{
    for (int waited = 0; !inhibitor.Held() && waited < 3000; waited += 10)
        ProcessEvents(10);
    return inhibitor.Held();
}

TEST(ScreenSaverInhibitor, AsksTheDesktopAndLetsGoWhenToldAndAtTheEnd)
{
    FakeScreenSaver desktop;
    ASSERT_EQ(desktop.Problem(), "");
    auto inhibitor = std::make_unique<TScreenSaverInhibitor>("Playing with a game pad");
    inhibitor->SetInhibited(true);
    inhibitor->SetInhibited(true);  // asked once only
    ASSERT_TRUE(desktop.WaitUntilHeld(1));
    EXPECT_TRUE(HeldOnceAnswered(*inhibitor));
    inhibitor->SetInhibited(false);
    ASSERT_TRUE(desktop.WaitUntilHeld(0));
    EXPECT_EQ(desktop.Asked(), 1);

    // Let go before the desktop has answered: the answer is let go as soon as it comes.
    inhibitor->SetInhibited(true);
    inhibitor->SetInhibited(false);
    ProcessEvents(300);
    EXPECT_TRUE(desktop.WaitUntilHeld(0));
    EXPECT_FALSE(inhibitor->Held());

    // The program ends while it holds one.
    inhibitor->SetInhibited(true);
    ASSERT_TRUE(desktop.WaitUntilHeld(1));
    inhibitor.reset();
    EXPECT_EQ(desktop.Held(), 0);
}

TEST(ScreenSaverInhibitor, WithoutASessionBusNothingHappensQuietly)
{
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    TScreenSaverInhibitor inhibitor("Playing with a game pad");
    inhibitor.SetInhibited(true);
    ProcessEvents(100);
    EXPECT_TRUE(inhibitor.Wanted());
    EXPECT_FALSE(inhibitor.Held());
    inhibitor.SetInhibited(false);
}

}  // namespace
