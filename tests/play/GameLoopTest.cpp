// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "game/AsteroidSprite.h"
#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "support/GameFixture.h"

namespace {
// Checks what starting a game and single timer ticks do to the world, the timer and the count of
// presented frames. Ticks are called directly, so each effect can be counted exactly.
class GameLoopTest : public GameFixture {
protected:
    void Start()
    {
        form->StartMenuItemClick();
    }
};
}  // namespace

TEST_F(GameLoopTest, RestartAsksAndOnlyYesStartsANewGame)
{
    QStringList asked;
    bool answer = false;
    SetConfirmAnswerer([&](const QString& q) { asked << q; return answer; });
    Start();
    PlayFrames(1);
    form->World->Score = 700;
    Start();
    // One entry after two starts: the first start, with no game running, asked nothing.
    EXPECT_EQ(asked, QStringList{"Are you sure you want to Restart Your Game and go back to Level 1?"});
    EXPECT_EQ(form->World->Score, 700);
    EXPECT_EQ(form->World->Level, 1);

    answer = true;
    Start();
    EXPECT_EQ(form->World->Score, 0);
    // A new game begins at the empty level 0; level 1 comes with a later tick.
    EXPECT_EQ(form->World->Level, 0);
    EXPECT_EQ(form->World->Lives, 5);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 0);
    SetConfirmAnswerer(nullptr);
}

TEST_F(GameLoopTest, TickDoesNothingWhileTheSurfaceIsNotReady)
{
    Start();
    form->DXDraw->Finalize();
    // Counts are compared with this value, so frames presented earlier do not matter.
    const long presented = form->DXDraw->PresentCount();
    form->DXTimerTimer(1);
    EXPECT_EQ(form->World->Level, 0);
    EXPECT_EQ(form->InputWarmup, 0);
    EXPECT_EQ(form->DXDraw->PresentCount(), presented);
    EXPECT_FALSE(form->DXTimer->Enabled());  // finalising switched the timer off

    form->DXDraw->Initialize();
    form->DXTimerTimer(1);
    EXPECT_EQ(form->World->Level, 1);
    // The skipped tick left the warm-up at 0, so this one is the first to count.
    EXPECT_EQ(form->InputWarmup, 1);
    EXPECT_EQ(form->DXDraw->PresentCount(), presented + 1);
}

TEST_F(GameLoopTest, StoppedTickPresentsOnceAndSwitchesTheTimerOff)
{
    form->DXTimer->SetEnabled(true);
    form->DXTimerTimer(1);
    EXPECT_FALSE(form->DXTimer->Enabled());
    EXPECT_EQ(form->DXDraw->PresentCount(), 1);
}
