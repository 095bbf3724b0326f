// The frame loop and the game's state machine: levels, lives, and the decision at the end of each frame.
#include "objects/AsteroidSprite.h"
#include "objects/PlayerSprite.h"
#include "platform/Boxes.h"
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
#include "play/GamePlayForm.h"

#include <QAction>

namespace {
constexpr int MoveStep = 16;  // milliseconds of game time per play frame, however long the frame took
}

void TGamePlayForm::DXTimerTimer(int /*lagCount: every tick advances the game by the same step*/)
{
    if (!DXDraw->SurfaceReady())
        return;
    // The first ticks of the program's run leave the input states alone; the count is never reset.
    if (InputWarmup > InputWarmupTicks)
        RefreshInput();
    else
        ++InputWarmup;

    switch (GameState) {
    case gsStopped:
        DXTimer->SetEnabled(false);
        break;
    case gsPlaying:
        PlayFrame();
        break;
    case gsGameOver:
        GameOverFrame();
        break;
    }
    if (ShowFPSMenuItem->isChecked())
        DrawFrameRate();
    DXDraw->PresentFrame();
}

void TGamePlayForm::PlayFrame()
{
    SpriteEngine->MoveAll(MoveStep);
    BGSpriteEngine->MoveAll(MoveStep);
    SpriteEngine->RemoveDead();
    BGSpriteEngine->RemoveDead();
    DXDraw->FillBackBuffer(0);
    BGSpriteEngine->DrawAll();  // the heads-up text lies over the backdrop and under the sprites
    DrawHud();
    SpriteEngine->DrawAll();
    CheckLevel();
    ++LevelFrame;
}

void TGamePlayForm::CheckLevel()
{
    // A cleared level wins over a lost ship; a lost ship waits until no missile is in flight.
    if (AsteroidsLeft == 0) {
        SetGameState(gsPlaying);
    } else if (!PlayerAlive && MissileCount == 0) {
        if (Lives > 1)
            ResetLevelAfterDeath();
        else
            SetGameState(gsGameOver);
    }
}

void TGamePlayForm::StartLevel()
{
    LevelFrame = 0;
    ++Level;
    MissileCount = 0;  // missiles cleared with the last level never counted themselves off
    Invincible = true;
    for (int i = 0; i < 5 * Level; ++i)
        new TAsteroidSprite(&SpriteEngine->Engine);
    new TPlayer1Sprite(&SpriteEngine->Engine);
    CreateBackdrop();
    PlaySound(QStringLiteral("LevelDone"));
}

void TGamePlayForm::ResetLevelAfterDeath()
{
    LevelFrame = 0;
    Invincible = true;
    new TPlayer1Sprite(&SpriteEngine->Engine);
    --Lives;
}

void TGamePlayForm::CreateBackdrop()
{
    auto* saturn = new TBackgroundSprite(&BGSpriteEngine->Engine);
    saturn->SetCellMap(1, 1);
    saturn->Sheet = GamePlayImages.FindSheet(QStringLiteral("Saturn"));
    saturn->X = 200;
    saturn->Y = 200;
    saturn->Tiled = false;

    // Created second at the same depth, the star field is drawn first, under the planet.
    auto* stars = new TBackgroundSprite(&BGSpriteEngine->Engine);
    stars->SetCellMap(1, 1);
    stars->Sheet = GamePlayImages.FindSheet(QStringLiteral("Stars"));
    stars->X = 0;
    stars->Y = 0;
    stars->Tiled = true;
}

void TGamePlayForm::ClearSprites()
{
    SpriteEngine->RemoveAll();
    BGSpriteEngine->RemoveAll();
}

void TGamePlayForm::ResetGame()
{
    Score = 0;
    Level = -1;  // the first level start brings the empty level 0, then level 1 follows at once
    Lives = 5;
    AsteroidsLeft = 0;
    ShipPose.CenterX = DXDraw->width() / 2.0;
    ShipPose.CenterY = DXDraw->height() / 2.0;
    ShipPose.Speed = 0;
    ShipPose.Angle = 0;
}

void TGamePlayForm::SetGameState(TGameState state)
{
    StopGameState();
    GameState = state;
    DXTimer->SetEnabled(true);
    if (state == gsPlaying)
        StartLevel();
}

void TGamePlayForm::StopGameState()
{
    DXTimer->SetEnabled(false);
    switch (GameState) {
    case gsPlaying:
        ClearSprites();
        break;
    case gsGameOver:
        EnterHighScore();
        break;
    case gsStopped:
        break;
    }
    GameState = gsStopped;
}

void TGamePlayForm::StartMenuItemClick()
{
    if (!GameCreated)
        GameCreate();
    if (GameState == gsStopped) {
        ResetGame();
        SetGameState(gsPlaying);
        return;
    }
    // The game goes on behind the question; the answer acts on whatever state it has reached.
    if (ConfirmYesNo(this, QStringLiteral("Confirm"),
                     QStringLiteral("Are you sure you want to Restart Your Game and go back to Level 1?"))) {
        ResetGame();
        SetGameState(gsPlaying);
    }
}
