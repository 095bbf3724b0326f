// The frame loop: each tick of the frame timer runs the world's state tick and presents the frame.
#include "platform/Boxes.h"
#include "platform/DXDraw.h"
#include "platform/DXTimer.h"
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
    if (InputWarmup > InputWarmupTicks)
        RefreshInput();
    else
        ++InputWarmup;
    if (recorder_) {
        recorder_->Field(FieldWidth(), FieldHeight());
        recorder_->Tick(InputStates());
    }
    RunWorldTick();
}

void TGamePlayForm::RunWorldTick()
{
    World->RunStateTick();
    if (ShowFPSMenuItem->isChecked())
        DrawFrameRate();
    DXDraw->PresentFrame();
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
    if (yes)
        World->StartNewGame();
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
