// The text drawn on the play field.
#include "play/GamePlayForm.h"

void TGamePlayForm::DrawHud() {}
void TGamePlayForm::DrawFrameRate() {}
