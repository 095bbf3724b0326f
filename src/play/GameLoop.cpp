// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop: each tick of the frame timer runs the world's state tick and presents the frame.
#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "play/GamePlayForm.h"

#include <QAction>

void TGamePlayForm::DXTimerTimer(int /*lagCount: every tick advances the game by the same step*/)
{
    // A replay plays its own ticks at the display's pace; the frame timer would only spin beside it.
    if (Replay) {
        DXTimer->SetEnabled(false);
        return;
    }
    if (!DXDraw->SurfaceReady())
        return;
    // The first ticks of the program's run leave the input states alone; the count is never reset.
    if (InputWarmup > Rules::InputWarmupTicks)
        RefreshInput();
    else
        ++InputWarmup;
    if (recorder_) {
        recorder_->Field(FieldWidth(), FieldHeight());
        recorder_->Tick(InputStates());
    }
    RunWorldTick();
    KeepScreenAwakeWhilePlaying();
}

void TGamePlayForm::RunWorldTick()
{
    const TTickOutcome outcome = World->RunStateTick();
    switch (outcome.Drawn) {
    case TTickOutcome::Nothing:
        break;
    case TTickOutcome::PlayFrame:
        DrawPlayFrame();
        break;
    case TTickOutcome::GameOver:
        GameOverFrame();
        break;
    }
    if (ShowFPSMenuItem->isChecked())
        DrawFrameRate();
    DXDraw->PresentFrame();
    // Its sprites are gone with the game: the final picture is kept to be shown again on a new surface.
    if (outcome.Drawn == TTickOutcome::GameOver)
        gameOverPicture_ = DXDraw->ShownFrame().copy();
    // The final score is on the screen before the name is asked for.
    if (outcome.GameEnded)
        GameEnded();
}

void TGamePlayForm::ShowGameStandingStill()
{
    if (!DXDraw->SurfaceReady())
        return;
    if (World->GameState == gsPlaying) {
        DrawPlayFrame();
        if (ShowFPSMenuItem->isChecked())
            DrawFrameRate();
    } else if (World->GameState == gsStopped && !gameOverPicture_.isNull()) {
        DXDraw->DrawOnBackBuffer(gameOverPicture_);
    } else {
        return;
    }
    DXDraw->PresentFrame();
}

void TGamePlayForm::DrawPlayFrame()
{
    World->DrawBackdrop([this] { DXDraw->FillBackBuffer(0); });
    // The heads-up text lies over the backdrop and under the game objects.
    DrawHud(World->ShownFacts());
    World->DrawObjects();
}

void TGamePlayForm::StartMenuItemClick()
{
    if (!GameCreated)
        GameCreate();
    if (World->GameState == gsStopped) {
        if (recorder_) {
            recorder_->Field(FieldWidth(), FieldHeight());
            recorder_->Start();
        }
        gameOverPicture_ = QImage();
        World->StartNewGame();
        return;
    }
    // The game goes on behind the question; the answer acts on whatever state it has reached.
    const bool yes = ConfirmYesNo(this, QStringLiteral("Confirm"),
                                  QStringLiteral("Are you sure you want to Restart Your Game and go back to Level 1?"));
    if (recorder_) {
        recorder_->Field(FieldWidth(), FieldHeight());
        recorder_->Restart(yes);
    }
    if (!yes)
        return;
    gameOverPicture_ = QImage();
    World->StartNewGame();
    // A game that ended while the question was open, before its last tick ran, gets its entry now.
    if (World->TakeEndedGame())
        GameEnded();
}

void TGamePlayForm::SetRecorder(std::unique_ptr<TRecordingWriter> recorder)
{
    recorder_ = std::move(recorder);
}

void TGamePlayForm::NoteCommand(const QString& text)
{
    if (recorder_)
        recorder_->Command(text);
}
