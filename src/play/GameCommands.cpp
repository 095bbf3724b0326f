// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's menu and its commands.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/widgets/MenuColours.h"
#include "platform/widgets/MenuCommands.h"
#include "platform/app/Application.h"
#include "platform/widgets/BorderStyle.h"
#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "play/GamePlayForm.h"

void TGamePlayForm::CreateMenu()
{
    QMenuBar* bar = menuBar();
    UseStandardMenuColours(bar);
    FileMenu = bar->addMenu(QStringLiteral("&File"));
    StartMenuItem = AddMenuCommand(FileMenu, "&Start", QKeySequence("Ctrl+S"), [this] { StartMenuItemClick(); });
    PauseMenuItem = AddMenuCommand(FileMenu, "&Pause", QKeySequence("Ctrl+P"), [this] { NoteCommand(QStringLiteral("pause")); PauseMenuItemClick(); });
    PauseMenuItem->setCheckable(true);
    FileMenu->addSeparator();
    ExitMemuItem = AddMenuCommand(FileMenu, "&Close", QKeySequence("Ctrl+W"), [this] { NoteCommand(QStringLiteral("close")); ExitMemuItemClick(); });

    const TEditMenu edit = AddGreyEditMenu(bar);  // Paste's Ctrl+P is left to Pause
    Edit1 = edit.Menu;
    Undo1 = edit.Undo;
    Cut1 = edit.Cut;
    Copy1 = edit.Copy;
    Paste1 = edit.Paste;
    Delete1 = edit.Delete;

    OptionsMemu = bar->addMenu(QStringLiteral("&Options"));
    FullScreenMenuItem = AddMenuCommand(OptionsMemu, "&Full Screen", QKeySequence("Ctrl+F"),
                                    [this] {
                                        NoteCommand(QStringLiteral("fullscreen"));
                                        FullScreenMenuItemClick();
                                        SettingChosen([this](TPlayerSettings& s) { s.FullScreen = FullScreenMenuItem->isChecked(); });
                                    });
    FullScreenMenuItem->setCheckable(true);
    SoundMenuItem = AddMenuCommand(OptionsMemu, "&Sound", {}, [this] {
        NoteCommand(QStringLiteral("sound"));
        // The choice is the player's even when no device opens: it is tried again at the next start.
        const bool wanted = !SoundMenuItem->isChecked();
        SoundMenuItemClick();
        SettingChosen([wanted](TPlayerSettings& s) { s.Sound = wanted; });
    });
    SoundMenuItem->setCheckable(true);
    ShowFPSMenuItem = AddMenuCommand(OptionsMemu, "Show F&PS", {}, [this] {
        NoteCommand(QStringLiteral("showfps"));
        ShowFPSMenuItemClick();
        SettingChosen([this](TPlayerSettings& s) { s.ShowFps = ShowFPSMenuItem->isChecked(); });
    });
    ShowFPSMenuItem->setCheckable(true);

    HelpMenu = bar->addMenu(QStringLiteral("&Help"));
    HelpMenuItem = AddMenuCommand(HelpMenu, "&Help", QKeySequence("Ctrl+H"), [this] { NoteCommand(QStringLiteral("help")); HelpMenuItemClick(); });
    HelpMenu->addSeparator();
    AboutMenuItem = AddMenuCommand(HelpMenu, "&About", {}, [this] { NoteCommand(QStringLiteral("about")); AboutMenuItemClick(); });
    HighScoresMenuItem = AddMenuCommand(HelpMenu, "High Scores", {}, [this] { NoteCommand(QStringLiteral("highscores")); HighScoresMenuItemClick(); });
}

void TGamePlayForm::PauseMenuItemClick()
{
    PauseMenuItem->setChecked(!PauseMenuItem->isChecked());
    DXTimer->SetEnabled(!PauseMenuItem->isChecked());
}

void TGamePlayForm::ExitMemuItemClick()
{
    close();
}

void TGamePlayForm::ShowFPSMenuItemClick()
{
    ShowFPSMenuItem->setChecked(!ShowFPSMenuItem->isChecked());
}

void TGamePlayForm::FullScreenMenuItemClick()
{
    const bool wasPaused = PauseMenuItem->isChecked();
    if (!wasPaused)
        PauseMenuItemClick();
    if (ConfirmYesNo(this, QStringLiteral("Confirm"), QStringLiteral("Are you sure you want to change you screen mode?"))) {
        FullScreenChange();
        // A departure: the new surface starts black, and a paused game draws nothing until it resumes, nor
        // does a game at rest after its end; it is shown again as it stands, without a move.
        if (wasPaused || World->GameState != gsPlaying)
            ShowGameStandingStill();
    }
    if (!wasPaused)
        PauseMenuItemClick();
}

void TGamePlayForm::FullScreenChange()
{
    FullScreenMenuItem->setChecked(!FullScreenMenuItem->isChecked());
    if (FullScreenMenuItem->isChecked()) {
        DXDraw->Finalize();  // switches the frame timer off
        ApplyBorderStyle(this, bsNone);
        if (!DXDraw->FullScreen)
            placement_.Store(this);
        DXDraw->FullScreen = true;
        DXDraw->Display = {640, 480, 16};
        DXDraw->Initialize();
    } else {
        DXDraw->Finalize();
        ApplyBorderStyle(this, bsSizeable);  // initializing makes it single again
        if (DXDraw->FullScreen)
            placement_.Restore(this);
        DXDraw->FullScreen = false;
        // Windowed mode keeps the desktop's display mode: none is requested.
        DXDraw->Initialize();
    }
}

void TGamePlayForm::SoundMenuItemClick()
{
    SoundMenuItem->setChecked(!SoundMenuItem->isChecked());
    if (!SoundMenuItem->isChecked())
        DXSound.Finalize();  // every sound playing stops at once
    else if (!DXSound.Initialized() && !DXSound.Initialize())
        SoundMenuItem->setChecked(false);  // no sound device: the game runs silently, nothing is reported
}

void TGamePlayForm::DXTimerActivate()
{
    setWindowTitle(Application->Title + QStringLiteral(" [Playing]"));
}

void TGamePlayForm::DXTimerDeactivate()
{
    setWindowTitle(Application->Title + QStringLiteral(" [Pause]"));
}
