#include "play/GamePlayForm.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "objects/Catalogue.h"
#include "platform/Application.h"
#include "platform/BorderStyle.h"
#include "platform/ColorTable.h"
#include "platform/DXDraw.h"
#include "platform/DXInput.h"
#include "platform/DXTimer.h"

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

    SpriteEngine = std::make_unique<TDXSpriteEngine>(DXDraw);
    BGSpriteEngine = std::make_unique<TDXSpriteEngine>(DXDraw);
    LoadGamePlayImages(GamePlayImages);
    LoadGameSounds(DXWaveList);

    DXTimer = new TDXTimer(this);
    DXTimer->ActiveOnly = true;
    DXTimer->Interval = 1;
    DXTimer->OnTimer = [this](int lagCount) { DXTimerTimer(lagCount); };
    DXTimer->OnActivate = [this] { DXTimerActivate(); };
    DXTimer->OnDeactivate = [this] { DXTimerDeactivate(); };

    DXInput = std::make_unique<TDXInput>(this);
    DXInput->RefreshInput();  // empty: the window is not in front yet

    CreateMenu();
    resize(640, 480 + menuBar()->sizeHint().height());

    // An error while the devices are set up is reported, and the next Start runs GameCreate again.
    RunHandler([this] { FormCreate(); });
}

TGamePlayForm::~TGamePlayForm()
{
    FormDestroy();
    // The sprites go before the sheets they show.
    SpriteEngine->RemoveAll();
    BGSpriteEngine->RemoveAll();
    if (GamePlayForm == this)
        GamePlayForm = nullptr;
}

void TGamePlayForm::FormCreate()
{
    GameCreated = false;
    GameCreate();
    InputWarmupTicks = 10;
    InvincibleDuration = 3750;
}

void TGamePlayForm::FormDestroy()
{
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
    GameState = gsStopped;
    ResetGame();
    MissileCount = 0;
    GameCreated = true;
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
    } else {
        ApplyBorderStyle(this, bsSingle);
        DXDraw->setCursor(Qt::ArrowCursor);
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

void TGamePlayForm::PlaySound(const QString& name)
{
    if (!SoundMenuItem->isChecked())
        return;
    DXWaveList.Find(name)->Play();  // returns at once; does nothing while the device is closed
    if (SoundObserver)
        SoundObserver(name);
}
