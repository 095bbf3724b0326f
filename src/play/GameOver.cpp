// The game-over frame and the high-score entry.
#include "play/GamePlayForm.h"

void TGamePlayForm::GameOverFrame()
{
    StopGameState();
}

void TGamePlayForm::EnterHighScore() {}
