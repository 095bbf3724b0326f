// The play window's commands that open the program's other windows.
#include "play/GamePlayForm.h"

void TGamePlayForm::HelpMenuItemClick() {}
void TGamePlayForm::AboutMenuItemClick() {}
void TGamePlayForm::HighScoresMenuItemClick() {}
