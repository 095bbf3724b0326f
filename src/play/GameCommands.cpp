// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's menu and its commands.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/widgets/MenuColours.h"
#include "platform/app/Application.h"
#include "platform/widgets/BorderStyle.h"
#include "platform/widgets/Boxes.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"
#include "play/GamePlayForm.h"

namespace {
// A menu command: runs its handler with errors reported in the error box.
template <typename F>
QAction* AddCommand(QMenu* menu, const QString& text, const QKeySequence& shortcut, F handler)
{
    QAction* action = menu->addAction(text);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, action, [action, handler] {
        // A checkable action has already flipped its mark; the command flips it itself, so undo that.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        RunHandler(handler);
    });
    return action;
}

QAction* AddDisabled(QMenu* menu, const QString& text, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(text);
    action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}
}  // namespace

void TGamePlayForm::CreateMenu()
{
    QMenuBar* bar = menuBar();
    UseStandardMenuColours(bar);
    FileMenu = bar->addMenu(QStringLiteral("&File"));
    StartMenuItem = AddCommand(FileMenu, "&Start", QKeySequence("Ctrl+S"), [this] { StartMenuItemClick(); });
    PauseMenuItem = AddCommand(FileMenu, "&Pause", QKeySequence("Ctrl+P"), [this] { NoteCommand(QStringLiteral("pause")); PauseMenuItemClick(); });
    PauseMenuItem->setCheckable(true);
    FileMenu->addSeparator();
    ExitMemuItem = AddCommand(FileMenu, "&Close", QKeySequence("Ctrl+W"), [this] { NoteCommand(QStringLiteral("close")); ExitMemuItemClick(); });

    // The Edit items never act. Paste shows Ctrl+P too, but being disabled it leaves the key to Pause.
    Edit1 = bar->addMenu(QStringLiteral("&Edit"));
    Undo1 = AddDisabled(Edit1, "&Undo", QKeySequence("Ctrl+Z"));
    Edit1->addSeparator();
    Cut1 = AddDisabled(Edit1, "Cu&t", QKeySequence("Ctrl+X"));
    Copy1 = AddDisabled(Edit1, "&Copy", QKeySequence("Ctrl+C"));
    Paste1 = AddDisabled(Edit1, "&Paste", QKeySequence("Ctrl+P"));
    Delete1 = AddDisabled(Edit1, "&Delete", QKeySequence("Ctrl+Del"));

    OptionsMemu = bar->addMenu(QStringLiteral("&Options"));
    FullScreenMenuItem = AddCommand(OptionsMemu, "&Full Screen", QKeySequence("Ctrl+F"),
                                    [this] {
                                        NoteCommand(QStringLiteral("fullscreen"));
                                        FullScreenMenuItemClick();
                                        SettingChosen([this](TPlayerSettings& s) { s.FullScreen = FullScreenMenuItem->isChecked(); });
                                    });
    FullScreenMenuItem->setCheckable(true);
    SoundMenuItem = AddCommand(OptionsMemu, "&Sound", {}, [this] {
        NoteCommand(QStringLiteral("sound"));
        // The choice is the player's even when no device opens: it is tried again at the next start.
        const bool wanted = !SoundMenuItem->isChecked();
        SoundMenuItemClick();
        SettingChosen([wanted](TPlayerSettings& s) { s.Sound = wanted; });
    });
    SoundMenuItem->setCheckable(true);
    ShowFPSMenuItem = AddCommand(OptionsMemu, "Show F&PS", {}, [this] {
        NoteCommand(QStringLiteral("showfps"));
        ShowFPSMenuItemClick();
        SettingChosen([this](TPlayerSettings& s) { s.ShowFps = ShowFPSMenuItem->isChecked(); });
    });
    ShowFPSMenuItem->setCheckable(true);

    HelpMenu = bar->addMenu(QStringLiteral("&Help"));
    HelpMenuItem = AddCommand(HelpMenu, "&Help", QKeySequence("Ctrl+H"), [this] { NoteCommand(QStringLiteral("help")); HelpMenuItemClick(); });
    HelpMenu->addSeparator();
    AboutMenuItem = AddCommand(HelpMenu, "&About", {}, [this] { NoteCommand(QStringLiteral("about")); AboutMenuItemClick(); });
    HighScoresMenuItem = AddCommand(HelpMenu, "High Scores", {}, [this] { NoteCommand(QStringLiteral("highscores")); HighScoresMenuItemClick(); });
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
