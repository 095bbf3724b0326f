#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "objects/SpritePose.h"
#include "platform/DXForm.h"
#include "platform/ImageList.h"
#include "platform/InputStates.h"
#include "platform/Sound.h"
#include "platform/Sprites.h"
#include "platform/WindowPlacement.h"

class QAction;
class QFrame;
class QMenu;
class TDXDraw;
class TDXInput;
class TDXTimer;

enum TGameState : uint8_t { gsStopped, gsPlaying, gsGameOver };

// The play window: it holds one game (the game record below), runs the frame loop that advances it, and
// carries the menu of game commands.
class TGamePlayForm : public TDXForm {
    Q_OBJECT
public:
    explicit TGamePlayForm(QWidget* parent = nullptr);
    ~TGamePlayForm() override;

    // ---- components ----
    QFrame* GamePanel = nullptr;
    TDXDraw* DXDraw = nullptr;
    std::unique_ptr<TDXSpriteEngine> SpriteEngine;    // ship, missiles, asteroids
    std::unique_ptr<TDXSpriteEngine> BGSpriteEngine;  // the backdrop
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

    // ---- the game record ----
    TGameState GameState = gsStopped;
    int LevelFrame = 0;
    bool GameCreated = false;
    int InputWarmup = 0;
    int InputWarmupTicks = 0;
    int AsteroidsLeft = 0;
    int Level = 0;
    int Score = 0;
    bool Invincible = false;
    int InvincibleTime = 0;
    int MissileCount = 0;
    bool PlayerAlive = false;
    TSpritePose ShipPose;
    int Lives = 0;
    int InvincibleDuration = 0;

    // ---- game operations ----
    void GameCreate();
    void ResetGame();
    void ExitGame();
    void SetGameState(TGameState state);
    void StopGameState();
    void StartLevel();
    void ClearSprites();
    void PlayFrame();
    void CheckLevel();
    void ResetLevelAfterDeath();
    void CreateBackdrop();
    void GameOverFrame();
    void EnterHighScore();
    void DrawHud();
    void DrawFrameRate();

    // One tick of the frame loop.
    void DXTimerTimer(int lagCount);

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

    // ---- input and sound ----
    const TDXInputStates& InputStates() const;
    TDXInputStates& MutableInputStates();  // tests steer the ship by setting states directly
    void RefreshInput();

    // Starts a sound by name when the Sound command is checked; never waits for it.
    void PlaySound(const QString& name);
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

    void DXDrawInitializing();
    void DXDrawInitialize();
    void DXDrawFinalize();

private:
    TWindowPlacement placement_;  // the windowed placement, kept while in full screen
    bool placed_ = false;         // centred on the screen at the first showing

    void CreateMenu();
    void FormCreate();
    void FormDestroy();
};

// The program's one play window.
extern TGamePlayForm* GamePlayForm;
