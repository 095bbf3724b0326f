// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game played with a pad plugged in and pulled out while it runs: the ship follows the pad, and the
// desktop's screen saver is kept from starting only while a game runs with a pad there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QAction>

#include "game/PlayerSprite.h"
#include "game/Rules.h"
#include "platform/video/DXDraw.h"
#include "platform/input/DXInput.h"
#include "platform/app/DXTimer.h"
#include "support/FakeScreenSaver.h"
#include "support/GameFixture.h"
#include "support/TestEnvironment.h"
#include "support/VirtualJoystick.h"

namespace {

class PadPlay : public GameFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(desktop.Problem(), "");  // the bus is set before the window is made
        GameFixture::SetUp();
        form->show();
        ProcessEvents(50);
        ASSERT_TRUE(form->DXDraw->SurfaceReady());
        if (form->DXInput->Joystick.Present())
            GTEST_SKIP() << "a real joystick is plugged into this machine";
        form->InputWarmup = Rules::InputWarmupTicks + 1;  // past the warm-up of the program's first ticks
    }
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form->DXTimerTimer(1);
    }

    FakeScreenSaver desktop;
};

TEST_F(PadPlay, APadPluggedInDuringAGameFiresAndKeepsTheScreenSaverOffUntilPulledOut)
{
    form->StartMenuItemClick();
    Ticks(2);
    EXPECT_FALSE(form->KeepingScreenAwake()) << "no pad: the keyboard keeps the desktop awake";

    auto pad = std::make_unique<VirtualJoystick>(VirtualJoystick::GamePad);
    ASSERT_TRUE(pad->Ready()) << SDL_GetError();
    pad->Button(1, true);
    Ticks(1);
    EXPECT_TRUE(form->InputStates().Contains(InputButton1));
    EXPECT_TRUE(form->KeepingScreenAwake());
    EXPECT_TRUE(desktop.WaitUntilHeld(1));

    // Paused: the screen saver may start; playing again: kept off again.
    form->PauseMenuItem->trigger();
    EXPECT_TRUE(desktop.WaitUntilHeld(0));
    form->PauseMenuItem->trigger();
    Ticks(1);
    EXPECT_TRUE(desktop.WaitUntilHeld(1));

    pad.reset();  // pulled out while the game runs
    Ticks(1);
    EXPECT_FALSE(form->InputStates().Contains(InputButton1));
    EXPECT_FALSE(form->KeepingScreenAwake());
    EXPECT_TRUE(desktop.WaitUntilHeld(0));

    // Plugged in again: followed again.
    pad = std::make_unique<VirtualJoystick>(VirtualJoystick::GamePad);
    ASSERT_TRUE(pad->Ready());
    pad->Button(1, true);
    Ticks(1);
    EXPECT_TRUE(form->InputStates().Contains(InputButton1));
    EXPECT_TRUE(desktop.WaitUntilHeld(1));
}

TEST_F(PadPlay, TheScreenSaverMayStartAgainAtGameOverAndWhenTheProgramEnds)
{
    VirtualJoystick pad(VirtualJoystick::GamePad);
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    form->StartMenuItemClick();
    Ticks(1);
    ASSERT_TRUE(desktop.WaitUntilHeld(1));

    // The last ship lost: the game is over.
    form->World->GameState = gsGameOver;
    Ticks(1);
    EXPECT_FALSE(form->KeepingScreenAwake());
    EXPECT_TRUE(desktop.WaitUntilHeld(0));

    form->World->GameState = gsPlaying;
    form->DXTimer->SetEnabled(true);
    Ticks(1);
    ASSERT_TRUE(desktop.WaitUntilHeld(1));
    form.reset();
    EXPECT_EQ(desktop.Held(), 0);
}

}  // namespace
