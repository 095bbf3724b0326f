// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/GameHost.h"
#include "game/GameWorld.h"
#include "game/Recording.h"
#include "game/Replay.h"
#include "platform/widgets/DXForm.h"
#include "engine/ImageList.h"
#include "platform/input/InputStates.h"
#include "platform/sound/Sound.h"
#include "engine/Sprites.h"
#include "platform/widgets/WindowPlacement.h"
#include "play/HudLines.h"
#include "play/PlayerSettings.h"

class QAction;
class QFrame;
class QMenu;
class QTimer;
class TScreenSaverInhibitor;
class TDXDraw;
class TDXInput;
class TDXTimer;
class THiScoreTable;

// The play window: it shows one game world, runs the frame loop that advances it, and carries the menu of
// game commands. To the world it is the host: input, sound, sheets, the drawing area and the timer.
class TGamePlayForm : public TDXForm, public TGameHost {
    Q_OBJECT
public:
    explicit TGamePlayForm(QWidget* parent = nullptr);
    ~TGamePlayForm() override;

    // ---- components ----
    QFrame* GamePanel = nullptr;
    TDXDraw* DXDraw = nullptr;
    TDXImageList GamePlayImages;
    TDXTimer* DXTimer = nullptr;
    std::unique_ptr<TDXInput> DXInput;
    TDXSound DXSound;
    TDXWaveList DXWaveList{DXSound};  // the five sounds; declared after the device it plays on

    QMenu* FileMenu = nullptr;
    QAction* StartMenuItem = nullptr;
    QAction* PauseMenuItem = nullptr;
    QAction* ExitMemuItem = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;
    QMenu* OptionsMemu = nullptr;
    QAction* FullScreenMenuItem = nullptr;
    QAction* SoundMenuItem = nullptr;
    QAction* ShowFPSMenuItem = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpMenuItem = nullptr;
    QAction* AboutMenuItem = nullptr;
    QAction* HighScoresMenuItem = nullptr;

    // ---- the game: the record, the engines and the rules live in the world ----
    std::unique_ptr<TGameWorld> World;

    // ---- the window's part of the game ----
    bool GameCreated = false;
    int InputWarmup = 0;  // ready ticks counted up to the warm-up's end; never reset

    void GameCreate();
    void ExitGame();
    void GameOverFrame();    // the game-over texts over the last frame
    void EnterHighScore();   // the high-score entry once the game has ended
    void GameEnded();        // the entry, or for a replay the name it recorded
    void DrawFrameRate();

    // One tick of the frame loop.
    void DXTimerTimer(int lagCount);
    // The part of a tick after the input states are in: the world's state tick, then the drawing of the
    // picture it kept, the frame-rate text, presenting, and the end of a game it reported.
    void RunWorldTick();
    // The picture of the play frame the world last ran: backdrop, heads-up text, game objects.
    void DrawPlayFrame();
    // A paused game, or the last game's final picture while the game rests after it, drawn and presented
    // again as it stands, on a surface made new meanwhile.
    void ShowGameStandingStill();

    // ---- record and replay ----
    // While a recorder is set, every tick's inputs, each seed, the commands and the name typed go to it.
    void SetRecorder(std::unique_ptr<TRecordingWriter> recorder);
    TRecordingWriter* Recorder() const { return recorder_.get(); }
    // While a replay is set, the game is played from it: the frame timer no longer ticks the world,
    // new ships take the recorded seeds and the end of the game leaves the high-score table alone.
    TReplayDriver* Replay = nullptr;

    // ---- commands ----
    void StartMenuItemClick();
    void PauseMenuItemClick();
    void ExitMemuItemClick();
    void FullScreenMenuItemClick();
    void FullScreenChange();
    void SoundMenuItemClick();
    void ShowFPSMenuItemClick();
    void HelpMenuItemClick();
    void AboutMenuItemClick();
    void HighScoresMenuItemClick();
    void DXTimerActivate();
    void DXTimerDeactivate();

    // ---- the player's choices, kept between runs ----
    // Takes the Sound, Show FPS and Full Screen choices and the window's size from the file, and from
    // then on writes them to it whenever the player changes one. Without a file nothing is kept.
    void KeepSettingsIn(std::unique_ptr<TSettingsFile> file);
    // The choices as the player last made them (the Sound choice stays on when no device could be
    // opened, and Full Screen stays chosen when the window was closed in full screen).
    const TPlayerSettings& ChosenSettings() const { return chosen_; }

    // ---- the screen saver ----
    // While a game runs with a pad plugged in, the desktop's screen saver is kept from starting: a
    // player with a pad alone gives it no key or mouse movement to see. It may start again as soon as
    // the game is paused, switched away from, hidden or over, and when the program ends.
    void KeepScreenAwakeWhilePlaying();
    bool KeepingScreenAwake() const;

    // The menu commands that open the help and about windows, which belong to the program's shell.
    void SetInfoWindows(std::function<void()> showHelp, std::function<void()> showAbout);

    // ---- the world's host ----
    const TDXInputStates& InputStates() const override;
    TDXInputStates& MutableInputStates();  // tests steer the ship by setting states directly
    void RefreshInput();
    // Starts a sound by name when the Sound command is checked; never waits for it.
    void PlaySound(const QString& name) override;
    const TDXImageList& Sheets() const override { return GamePlayImages; }
    int FieldWidth() const override;
    int FieldHeight() const override;
    uint32_t NewShipSeed() override;
    void SetTimerEnabled(bool enabled) override;

    // ---- the heads-up text ----
    // The high-score table whose entries the score hints name; without one the hints are not shown.
    void SetScoreTable(const THiScoreTable* table) { scoreTable_ = table; }
    // The heads-up text of these counts, with the score hints from the table handed in.
    void DrawHud(const THudFacts& facts);

    // Tests listen to the sounds started (called for every start while the Sound command is checked).
    std::function<void(const QString&)> SoundObserver;

    // The window's close event: back to windowed mode before the window hides.
    void FormClose();

protected:
    void FormShow() override;
    void FormHide() override;
    void FormActivate() override;
    void FormDeactivate() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void DXDrawInitializing();
    void DXDrawInitialize();
    void DXDrawFinalize();

private:
    std::function<void()> showHelp_, showAbout_;
    std::unique_ptr<TRecordingWriter> recorder_;
    TWindowPlacement placement_;  // the windowed placement, kept while in full screen
    bool placed_ = false;         // centred on the screen at the first showing
    THudLines hud_;               // the play field's text, laid out once per change
    QRect gameOverTexts_;         // where the last game's "Game Over" lines are, in the frame
    QImage gameOverPicture_;      // the last game's final frame, while the game rests after it
    const THiScoreTable* scoreTable_ = nullptr;
    std::unique_ptr<TSettingsFile> settingsFile_;
    TPlayerSettings chosen_;          // what the player chose, as kept in the file
    QTimer* sizeSaving_ = nullptr;    // a resize is written once the window has kept its size a moment
    TScreenSaverInhibitor* screenSaver_ = nullptr;

    // The player has used a command that changes a kept choice: the choice is written when it changed.
    void SettingChosen(const std::function<void(TPlayerSettings&)>& change);
    void WriteSizeNotYetKept();  // at the end: a size still waiting is written now

    void CreateMenu();
    void NoteCommand(const QString& text);  // a menu command, for the recording
    void FormCreate();
    void FormDestroy();
};

// The program's one play window.
extern TGamePlayForm* GamePlayForm;
