// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <map>

#include "game/AsteroidSprite.h"
#include "game/PlayerSprite.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "support/Autopilot.h"
#include "support/GameFixture.h"
#include "support/TestEnvironment.h"

namespace {
// Long stretches of play are run in two ways: one test lets the form's timer tick from the Qt
// event loop, the other calls PlayFrame itself and does not wait for real time. Autopilot writes
// into the form's own input states, so it has to run before each PlayFrame that should act on
// them. Both loops stop on the state of the game, with a limit on time or frames so that a stall
// becomes a failure.
class PlayWindowTest : public GameFixture {
protected:
    // Steers the ship toward the nearest drifting asteroid and keeps the trigger down.
    void Autopilot()
    {
        TDXInputStates& input = form->MutableInputStates();
        // Inputs stay held until removed; without this, left and right could both be down after
        // the target changes sides. It also means that nothing is fired when there is no target.
        input.Clear();
        const TAim aim = AimAtNearestAsteroid(form->World->SpriteEngine.Engine);
        if (!aim.Target)
            return;
        // Offsets from -3 to 3 count as on target, so the ship does not swing back and forth: 4
        // turns right, -4 turns left, 2 only fires.
        if (aim.TurnBy > 3)
            input.Include(InputRight);
        else if (aim.TurnBy < -3)
            input.Include(InputLeft);
        input.Include(InputButton1);
    }
};
}  // namespace

TEST_F(PlayWindowTest, ShownWindowTicksFromTheEventLoopAndAsteroidsDriftAndWrap)
{
    form->show();
    ProcessEvents(50);
    ASSERT_TRUE(form->DXDraw->SurfaceReady());
    form->StartMenuItemClick();
    ASSERT_TRUE(form->DXTimer->Enabled());

    std::map<const TSprite*, std::pair<double, double>> last;
    bool wrapped = false;
    QElapsedTimer clock;
    clock.start();
    while (form->World->Level < 1 || form->World->LevelFrame < 600) {
        QCoreApplication::processEvents();
        ASSERT_LT(clock.elapsed(), 60000) << "the frame timer did not tick";
        for (int i = 0; i < form->World->SpriteEngine.Engine.Count(); ++i) {
            auto* a = dynamic_cast<TAsteroidSprite*>(form->World->SpriteEngine.Engine.Sprite(i));
            if (!a)
                continue;
            // A wrap carries an asteroid across the whole field at once; drifting moves it 3 pixels at most.
            auto seen = last.find(a);
            // Several frames may pass between two looks, and the limits leave room for that: 20
            // frames of drift come to 60 pixels at most, well under 200.
            if (seen != last.end() && (std::abs(a->X - seen->second.first) > 300 || std::abs(a->Y - seen->second.second) > 200))
                wrapped = true;
            last[a] = {a->X, a->Y};
        }
    }
    EXPECT_TRUE(wrapped);
    EXPECT_GE(form->DXDraw->PresentCount(), 600);
    EXPECT_GT(form->DXTimer->TickRate(), 0);
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();

    // What the window shows is the back buffer presented last: the backdrop is not black.
    const QImage shown = form->DXDraw->grab().toImage();
    int lit = 0;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4)
            lit += (shown.pixel(x, y) & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 100);
    form->hide();
    EXPECT_FALSE(form->DXTimer->Enabled());
}

TEST_F(PlayWindowTest, ScriptedShipClearsLevelOneAndLevelTwoBringsTen)
{
    form->World->ShipsStayInvincible = true;  // the script only aims; it does not dodge
    form->show();
    ProcessEvents(20);
    form->StartMenuItemClick();
    // The first frame brings in level 1; without it the loop below would end at once.
    form->World->PlayFrame();
    ASSERT_EQ(form->World->Level, 1);
    int frames = 0;
    while (form->World->Level == 1 && frames < 30000) {
        Autopilot();
        form->World->PlayFrame();
        ++frames;
    }
    EXPECT_EQ(form->World->Level, 2) << "not cleared in " << frames << " frames";
    // With the five explosions counted below, this comes to 100 points for each asteroid.
    EXPECT_EQ(form->World->Score, 500);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 10);
    EXPECT_EQ(form->World->AsteroidsLeft, 10);
    EXPECT_EQ(sounds.filter("AsteroidBoom").size(), 5);
}
