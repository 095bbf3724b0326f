// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/GamePlayForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "game/Catalogue.h"
#include "game/Random.h"
#include "platform/app/Application.h"
#include "platform/widgets/BorderStyle.h"
#include "engine/ColorTable.h"
#include "platform/video/DXDraw.h"
#include "platform/input/DXInput.h"
#include "platform/app/DXTimer.h"
#include "platform/app/ScreenSaverInhibitor.h"
#include "platform/widgets/MenuColours.h"

TGamePlayForm* GamePlayForm = nullptr;

TGamePlayForm::TGamePlayForm(QWidget* parent)
    : TDXForm(parent)
{
    GamePlayForm = this;
    setWindowTitle(QStringLiteral("Kelvari"));

    // The drawing area fills a panel with a 2-pixel sunken frame: a 640 x 480 client area leaves 636 x 476.
    GamePanel = new QFrame(this);
    GamePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    GamePanel->setLineWidth(2);
    GamePanel->resize(640, 480);
    DXDraw = new TDXDraw(GamePanel);
    setCentralWidget(GamePanel);
    DXDraw->OnInitializing = [this] { DXDrawInitializing(); };
    DXDraw->OnInitialize = [this] {
        GamePlayImages.PrepareAll(DXDraw->Format);  // the sheets' drawing copies follow the surface
        DXDrawInitialize();
    };
    DXDraw->OnFinalize = [this] {
        GamePlayImages.ReleaseAll();
        DXDrawFinalize();
    };

    LoadGamePlayImages(GamePlayImages);
    World = std::make_unique<TGameWorld>(*this, DXDraw);
    LoadGameSounds(DXWaveList);

    DXTimer = new TDXTimer(this);
    DXTimer->ActiveOnly = true;
    DXTimer->Interval = 1;
    DXTimer->OnTimer = [this](int lagCount) { DXTimerTimer(lagCount); };
    DXTimer->OnActivate = [this] { DXTimerActivate(); KeepScreenAwakeWhilePlaying(); };
    DXTimer->OnDeactivate = [this] { DXTimerDeactivate(); KeepScreenAwakeWhilePlaying(); };
    DXTimer->OnSwitched = [this] { KeepScreenAwakeWhilePlaying(); };
    screenSaver_ = new TScreenSaverInhibitor(QStringLiteral("Playing with a game pad"), this);

    DXInput = std::make_unique<TDXInput>(this);
    DXInput->RefreshInput();  // empty: the window is not in front yet

    CreateMenu();
    resize(640, 480 + menuBar()->sizeHint().height());

    // An error while the devices are set up is reported, and the next Start runs GameCreate again.
    RunHandler([this] { FormCreate(); });
}

TGamePlayForm::~TGamePlayForm()
{
    // Let go of the screen saver first, and wait for the desktop to have heard it: the program may be
    // about to end.
    delete screenSaver_;
    screenSaver_ = nullptr;
    FormDestroy();
    // The sprites go before the sheets they show.
    World.reset();
    if (GamePlayForm == this)
        GamePlayForm = nullptr;
}

void TGamePlayForm::FormCreate()
{
    GameCreated = false;
    GameCreate();
}

void TGamePlayForm::FormDestroy()
{
    WriteSizeNotYetKept();
    ExitGame();
}

void TGamePlayForm::ExitGame()
{
    DXTimer->SetEnabled(false);
}

void TGamePlayForm::GameCreate()
{
    // The colour table matters only on a 256-colour display; the surfaces here are true colour.
    const TColorTable colors = BuildColorTable(GamePlayImages);
    DXDraw->ColorTable = colors;
    DXDraw->DefColorTable = colors;
    FullScreenMenuItem->setChecked(true);
    FullScreenChange();  // flips the mark off and sets up the windowed display
    SoundMenuItem->setChecked(false);
    SoundMenuItemClick();  // switches sound on, or leaves the mark off if the device fails
    World->GameState = gsStopped;  // set directly: no stop action runs
    World->ResetGame();
    World->MissileCount = 0;
    GameCreated = true;
}

void TGamePlayForm::KeepScreenAwakeWhilePlaying()
{
    if (!screenSaver_)
        return;
    const bool playing = World && World->GameState == gsPlaying && DXTimer->Enabled() &&
                         QGuiApplication::applicationState() == Qt::ApplicationActive;
    screenSaver_->SetInhibited(playing && DXInput && DXInput->Joystick.Present());
}

bool TGamePlayForm::KeepingScreenAwake() const
{
    return screenSaver_ && screenSaver_->Wanted();
}

// ---- timer switching by window events ----

void TGamePlayForm::FormShow() { DXTimer->SetEnabled(true); }
void TGamePlayForm::FormHide() { DXTimer->SetEnabled(false); }
void TGamePlayForm::FormActivate() { DXTimer->SetEnabled(true); }
void TGamePlayForm::FormDeactivate() { DXTimer->SetEnabled(false); }

void TGamePlayForm::DXDrawInitializing()
{
    if (DXDraw->FullScreen) {
        ApplyBorderStyle(this, bsNone);
        DXDraw->setCursor(Qt::BlankCursor);
        UseDarkMenuColours(menuBar());  // a light bar over a black screen glares
    } else {
        ApplyBorderStyle(this, bsSingle);
        DXDraw->setCursor(Qt::ArrowCursor);
        UseStandardMenuColours(menuBar());
    }
}

void TGamePlayForm::DXDrawInitialize() {}

void TGamePlayForm::DXDrawFinalize()
{
    DXTimer->SetEnabled(false);
}

void TGamePlayForm::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window: a running game continues when it is shown again.
    RunHandler([this] { FormClose(); });
    event->accept();
}

void TGamePlayForm::FormClose()
{
    if (FullScreenMenuItem->isChecked())
        FullScreenChange();
}

void TGamePlayForm::showEvent(QShowEvent* event)
{
    if (!placed_ && !isFullScreen()) {
        placed_ = true;
        CentreOnScreen(this);
    }
    TDXForm::showEvent(event);
}

// ---- input and sound ----

const TDXInputStates& TGamePlayForm::InputStates() const
{
    return DXInput->InputStates;
}

TDXInputStates& TGamePlayForm::MutableInputStates()
{
    return DXInput->InputStates;
}

void TGamePlayForm::RefreshInput()
{
    DXInput->RefreshInput();
}

// A replayed game plays on the field it was recorded on (a full-screen or resized window's), whatever
// this window measures: the picture shows what of it fits.
int TGamePlayForm::FieldWidth() const
{
    return Replay && Replay->FieldWidth() > 0 ? Replay->FieldWidth() : DXDraw->width();
}

int TGamePlayForm::FieldHeight() const
{
    return Replay && Replay->FieldHeight() > 0 ? Replay->FieldHeight() : DXDraw->height();
}

uint32_t TGamePlayForm::NewShipSeed()
{
    const uint32_t seed = Replay ? Replay->TakeSeed() : MillisecondsSinceMidnight();
    if (recorder_)
        recorder_->Seed(seed);
    return seed;
}

void TGamePlayForm::GameEnded()
{
    // A replayed game is not the player's own: it leaves the high-score table alone.
    if (Replay)
        Replay->GameEnded();
    else
        EnterHighScore();
}

void TGamePlayForm::SetTimerEnabled(bool enabled)
{
    DXTimer->SetEnabled(enabled);
}

void TGamePlayForm::PlaySound(const QString& name)
{
    if (!SoundMenuItem->isChecked())
        return;
    DXWaveList.Find(name)->Play();  // returns at once; does nothing while the device is closed
    if (SoundObserver)
        SoundObserver(name);
}
