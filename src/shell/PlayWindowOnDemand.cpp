// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PlayWindowOnDemand.h"

#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"
#include "shell/About.h"
#include "shell/Help.h"

namespace {
bool keepSettings = false;

void TakeSettings(TGamePlayForm* window)
{
    window->KeepSettingsIn(std::make_unique<TSettingsFile>(TSettingsFile::DefaultPath()));
}
}  // namespace

void KeepPlayerSettings(const QString& fullScreenPicture)
{
    keepSettings = true;
    // A picture chosen on the command line is the player's new choice, kept at once, whether or not the
    // play window is opened in this run.
    if (!fullScreenPicture.isEmpty()) {
        const TSettingsFile file(TSettingsFile::DefaultPath());
        TPlayerSettings settings = file.Load();
        if (settings.FullScreenPicture != fullScreenPicture) {
            settings.FullScreenPicture = fullScreenPicture;
            file.Save(settings);
        }
    }
    if (GamePlayForm)
        TakeSettings(GamePlayForm);
}

TGamePlayForm* WantedPlayWindow()
{
    if (GamePlayForm)
        return GamePlayForm;
    auto* window = new TGamePlayForm;
    if (keepSettings)
        TakeSettings(window);

    // The play window's Help and About commands show these two windows modally, hiding them first in
    // case the menu window had opened them without modality.
    window->SetInfoWindows([] { HelpForm->hide(); HelpForm->ShowModal(); },
                           [] { AboutForm->hide(); AboutForm->ShowModal(); });
    // The heads-up text's score hints name the high-score table's entries.
    if (HiScoreForm)
        window->SetScoreTable(&HiScoreForm->Table());
    // Only the menu window's closing ends the program; the play window merely hides when closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);

    return window;
}
