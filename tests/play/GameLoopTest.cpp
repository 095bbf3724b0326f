#include <gtest/gtest.h>

#include "objects/AsteroidSprite.h"
#include "objects/GreenGunSprite.h"
#include "objects/PlayerSprite.h"
#include "platform/Boxes.h"
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "support/GameFixture.h"

namespace {
class GameLoopTest : public GameFixture {
protected:
    void Start()
    {
        form->StartMenuItemClick();
    }
    // Finishes every asteroid of the level as a missile would.
    void ExplodeAllAsteroids()
    {
        TSprite* missile = nullptr;
        for (int i = 0; i < form->SpriteEngine->Engine.Count(); ++i)
            if (auto* a = dynamic_cast<TAsteroidSprite*>(form->SpriteEngine->Engine.Sprite(i))) {
                if (!missile) {
                    FirePose = {0, 0, -500, -500, 0, 0};
                    missile = new TGreenGunSprite(&form->SpriteEngine->Engine);
                }
                a->Hit(missile);
            }
        if (missile) {
            missile->MarkDead();
            --form->MissileCount;
        }
    }
    void LoseShip()
    {
        auto* ship = FirstOf<TPlayerSprite>();
        ASSERT_NE(ship, nullptr);
        ship->MarkDead();
        form->PlayerAlive = false;
    }
};
}  // namespace

TEST_F(GameLoopTest, FirstStartPlaysLevelZeroForOneFrameThenLevelOne)
{
    Start();
    EXPECT_EQ(form->GameState, gsPlaying);
    EXPECT_EQ(form->Level, 0);
    EXPECT_EQ(form->AsteroidsLeft, 0);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
    EXPECT_EQ(form->BGSpriteEngine->Engine.Count(), 2);
    EXPECT_EQ(sounds, QStringList{"LevelDone"});

    PlayFrames(1);
    EXPECT_EQ(form->Level, 1);
    EXPECT_EQ(form->AsteroidsLeft, 5);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 5);
    EXPECT_EQ(form->LevelFrame, 1);
    EXPECT_EQ(sounds, (QStringList{"LevelDone", "LevelDone"}));
}

TEST_F(GameLoopTest, FirstShipStartsCentredAndLevelOneShipCarriesOnFromIt)
{
    Start();
    auto* ship0 = FirstOf<TPlayerSprite>();
    EXPECT_DOUBLE_EQ(ship0->CenterX(), 318);
    EXPECT_DOUBLE_EQ(ship0->CenterY(), 238);
    EXPECT_EQ(ship0->Angle, 0);
    form->MutableInputStates().Include(InputUp);
    PlayFrames(1);
    const TSpritePose written = form->ShipPose;
    auto* ship1 = FirstOf<TPlayerSprite>();
    EXPECT_DOUBLE_EQ(ship1->CenterX(), written.CenterX);
    EXPECT_DOUBLE_EQ(ship1->Speed, 0.1);
}

TEST_F(GameLoopTest, LevelNBringsFiveTimesNAsteroids)
{
    Start();
    PlayFrames(1);
    for (int level = 1; level <= 4; ++level) {
        ASSERT_EQ(form->Level, level);
        EXPECT_EQ(CountOf<TAsteroidSprite>(), 5 * level);
        EXPECT_EQ(form->AsteroidsLeft, 5 * level);
        ExplodeAllAsteroids();
        PlayFrames(30);
    }
    EXPECT_EQ(form->Level, 5);
    EXPECT_EQ(form->Lives, 5);
}

TEST_F(GameLoopTest, FiveShipsAGameThenGameOver)
{
    Start();
    PlayFrames(1);
    for (int lives = 5; lives >= 2; --lives) {
        ASSERT_EQ(form->Lives, lives);
        LoseShip();
        PlayFrames(1);
        EXPECT_EQ(form->LevelFrame, 1);
        EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
        EXPECT_EQ(form->Level, 1);
    }
    EXPECT_EQ(form->Lives, 1);
    LoseShip();
    PlayFrames(1);
    EXPECT_EQ(form->GameState, gsGameOver);
    EXPECT_EQ(form->Lives, 1);
    EXPECT_EQ(form->SpriteEngine->Engine.Count(), 0);
}

TEST_F(GameLoopTest, LostShipWaitsForTheLastMissile)
{
    Start();
    PlayFrames(1);
    auto* ship = FirstOf<TPlayerSprite>();
    FirePose = ship->GetPose();
    FirePose.Speed = 2.5;
    new TGreenGunSprite(&form->SpriteEngine->Engine);
    LoseShip();
    PlayFrames(100);
    EXPECT_EQ(form->Lives, 5);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 0);
    PlayFrames(57);  // the missile expires in its 157th move
    EXPECT_EQ(form->Lives, 4);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
}

TEST_F(GameLoopTest, ClearedLevelWinsOverALostShip)
{
    Start();
    PlayFrames(1);
    ExplodeAllAsteroids();
    PlayFrames(29);
    LoseShip();  // both finish in the same frame
    PlayFrames(1);
    EXPECT_EQ(form->Level, 2);
    EXPECT_EQ(form->Lives, 5);
    EXPECT_EQ(CountOf<TPlayerSprite>(), 1);
    EXPECT_TRUE(form->PlayerAlive);
}

TEST_F(GameLoopTest, RestartAsksAndOnlyYesStartsANewGame)
{
    QStringList asked;
    bool answer = false;
    SetConfirmAnswerer([&](const QString& q) { asked << q; return answer; });
    Start();
    PlayFrames(1);
    form->Score = 700;
    Start();
    EXPECT_EQ(asked, QStringList{"Are you sure you want to Restart Your Game and go back to Level 1?"});
    EXPECT_EQ(form->Score, 700);
    EXPECT_EQ(form->Level, 1);

    answer = true;
    Start();
    EXPECT_EQ(form->Score, 0);
    EXPECT_EQ(form->Level, 0);
    EXPECT_EQ(form->Lives, 5);
    EXPECT_EQ(CountOf<TAsteroidSprite>(), 0);
    SetConfirmAnswerer(nullptr);
}

TEST_F(GameLoopTest, TickDoesNothingWhileTheSurfaceIsNotReady)
{
    Start();
    form->DXDraw->Finalize();
    const long presented = form->DXDraw->PresentCount();
    form->DXTimerTimer(1);
    EXPECT_EQ(form->Level, 0);
    EXPECT_EQ(form->InputWarmup, 0);
    EXPECT_EQ(form->DXDraw->PresentCount(), presented);
    EXPECT_FALSE(form->DXTimer->Enabled());  // finalising switched the timer off

    form->DXDraw->Initialize();
    form->DXTimerTimer(1);
    EXPECT_EQ(form->Level, 1);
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
