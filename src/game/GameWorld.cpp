// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's state machine: levels, lives, and the decision at the end of each frame.
#include "game/GameWorld.h"

#include "game/AsteroidSprite.h"
#include "game/PlayerSprite.h"
#include "engine/ImageList.h"

#include <utility>

TGameWorld::TGameWorld(TGameHost& host, TSpriteCanvas* canvas)
    : SpriteEngine(canvas)
    , BGSpriteEngine(canvas)
    , host_(host)
{
}

TGameWorld::~TGameWorld()
{
    SpriteEngine.RemoveAll();
    BGSpriteEngine.RemoveAll();
}

TPictureCollectionItem* TGameWorld::FindSheet(const char* name) const
{
    return host_.Sheets().FindSheet(QString::fromLatin1(name));
}

TTickOutcome TGameWorld::RunStateTick()
{
    TTickOutcome outcome;
    switch (GameState) {
    case gsStopped:
        host_.SetTimerEnabled(false);
        break;
    case gsPlaying:
        PlayFrame();
        outcome.Drawn = TTickOutcome::PlayFrame;
        break;
    case gsGameOver:
        outcome.Drawn = TTickOutcome::GameOver;  // over the last play frame
        StopGameState();  // stopped with the timer off; the host runs the high-score entry
        break;
    }
    if (const std::optional<int> score = TakeEndedGame()) {
        outcome.GameEnded = true;
        outcome.FinalScore = *score;
    }
    return outcome;
}

THudFacts TGameWorld::Facts() const
{
    return {AsteroidsLeft, Lives, Level, Score, LevelFrame, Invincible, InvincibleTime};
}

void TGameWorld::PlayFrame()
{
    SpriteEngine.MoveAll(Rules::MoveStep);
    BGSpriteEngine.MoveAll(Rules::MoveStep);
    SpriteEngine.RemoveDead();
    BGSpriteEngine.RemoveDead();
    // The frame shows the game as it stands now, before the decision below starts a level or ends the
    // game: its picture is kept for drawing after the tick.
    shownFacts_ = Facts();
    SpriteEngine.Engine.KeepPicture();
    BGSpriteEngine.Engine.KeepPicture();
    CheckLevel();
    ++LevelFrame;
}

void TGameWorld::DrawObjects()
{
    SpriteEngine.DrawAll();
    SpriteEngine.Engine.FrameDrawn();
    BGSpriteEngine.Engine.FrameDrawn();
}

void TGameWorld::CheckLevel()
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

void TGameWorld::StartLevel()
{
    LevelFrame = 0;
    ++Level;
    MissileCount = 0;  // missiles cleared with the last level never counted themselves off
    Invincible = true;
    for (int i = 0; i < Rules::AsteroidsPerLevel * Level; ++i)
        new TAsteroidSprite(*this, &SpriteEngine.Engine);
    new TPlayer1Sprite(*this, &SpriteEngine.Engine);
    CreateBackdrop();
    PlaySound(QStringLiteral("LevelDone"));
}

void TGameWorld::ResetLevelAfterDeath()
{
    LevelFrame = 0;
    Invincible = true;
    new TPlayer1Sprite(*this, &SpriteEngine.Engine);
    --Lives;
}

void TGameWorld::CreateBackdrop()
{
    auto* saturn = new TBackgroundSprite(&BGSpriteEngine.Engine);
    saturn->SetCellMap(1, 1);
    saturn->Sheet = FindSheet("Saturn");
    saturn->X = Rules::SaturnX;
    saturn->Y = Rules::SaturnY;
    saturn->Tiled = false;

    // Created second at the same depth, the star field is drawn first, under the planet.
    auto* stars = new TBackgroundSprite(&BGSpriteEngine.Engine);
    stars->SetCellMap(1, 1);
    stars->Sheet = FindSheet("Stars");
    stars->X = 0;
    stars->Y = 0;
    stars->Tiled = true;
}

void TGameWorld::ClearSprites()
{
    SpriteEngine.RemoveAll();
    BGSpriteEngine.RemoveAll();
}

void TGameWorld::ResetGame()
{
    Score = 0;
    Level = -1;  // the first level start brings the empty level 0, then level 1 follows at once
    Lives = Rules::ShipsPerGame;
    AsteroidsLeft = 0;
    ShipPose.CenterX = FieldWidth() / 2.0;
    ShipPose.CenterY = FieldHeight() / 2.0;
    ShipPose.Speed = 0;
    ShipPose.Angle = 0;
}

void TGameWorld::StartNewGame()
{
    ResetGame();
    SetGameState(gsPlaying);
}

void TGameWorld::SetGameState(TGameState state)
{
    StopGameState();
    GameState = state;
    host_.SetTimerEnabled(true);
    if (state == gsPlaying)
        StartLevel();
}

void TGameWorld::StopGameState()
{
    host_.SetTimerEnabled(false);
    switch (GameState) {
    case gsPlaying:
        ClearSprites();
        break;
    case gsGameOver:
        endedScore_ = Score;  // the host runs the high-score entry once the tick or command has returned
        break;
    case gsStopped:
        break;
    }
    GameState = gsStopped;
}

std::optional<int> TGameWorld::TakeEndedGame()
{
    return std::exchange(endedScore_, std::nullopt);
}

const char* GameStateName(TGameState state)
{
    switch (state) {
    case gsStopped:
        return "gsStopped";
    case gsPlaying:
        return "gsPlaying";
    case gsGameOver:
        return "gsGameOver";
    }
    return "?";
}
