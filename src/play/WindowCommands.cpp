// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's commands that open the program's other windows. Each hides the target window (the
// menu window may have opened it without modality) and shows it modally; the command returns once that
// window is closed. The game goes on behind it: the frame timer ticks from the modal window's loop.
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"

void TGamePlayForm::SetInfoWindows(std::function<void()> showHelp, std::function<void()> showAbout)
{
    showHelp_ = std::move(showHelp);
    showAbout_ = std::move(showAbout);
}

// The help and about windows belong to the program's shell, built on top of the play window: start-up
// hands over how to show them.
void TGamePlayForm::HelpMenuItemClick()
{
    if (showHelp_)
        showHelp_();
}

void TGamePlayForm::AboutMenuItemClick()
{
    if (showAbout_)
        showAbout_();
}

void TGamePlayForm::HighScoresMenuItemClick()
{
    if (!HiScoreForm)
        return;
    HiScoreForm->hide();
    HiScoreForm->ShowModal(this);
}
