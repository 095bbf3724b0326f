// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "platform/widgets/MenuColours.h"
#include "platform/widgets/MenuCommands.h"
#include "platform/app/Application.h"
#include "platform/widgets/Background.h"
#include "platform/widgets/ColorButton.h"
#include "platform/widgets/FormFont.h"
#include "play/GamePlayForm.h"
#include "shell/PlayWindowOnDemand.h"
#include "scores/HiScoreForm.h"
#include "shell/About.h"
#include "shell/FormLabels.h"
#include "shell/Help.h"
#include "shell/ShellPictures.h"

TMainForm* MainForm = nullptr;

namespace {
const QColor DarkGrey(64, 64, 64);

// Making a window visible that is already visible changes nothing: it is not even brought to the front.
void MakeVisible(QWidget* window)
{
    if (window && !window->isVisible())
        window->show();
}
}  // namespace

TMainForm::TMainForm(QWidget* parent, Showing showing)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Menu For Kelvari"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DarkGrey);
    setPalette(palette);
    CreateMenu();
    UseStandardMenuColours(menuBar());  // the window's dark grey stays below the bar
    // The client area below the menu bar is 393 x 301, and the window cannot be resized.
    setFixedSize(393, 301 + menuBar()->sizeHint().height());
    if (showing == Showing::BeforeControls)
        show();  // mapping it takes the window system about as long as making the controls
    CreateControls();
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::CreateControls()
{
    MainPanel = new QFrame(this);
    MainPanel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    MainPanel->setFixedSize(393, 301);
    MainPanel->setAutoFillBackground(true);

    // Every control lies inside the panel's sunken border; places are counted from its inner corner.
    const QPoint inside = MainPanel->contentsRect().topLeft();
    auto place = [inside](int left, int top, int width, int height) {
        return QRect(inside + QPoint(left, top), QSize(width, height));
    };

    Bkgrnd = new TBackground(MainPanel);
    Bkgrnd->setGeometry(place(0, 0, 389, 297));
    Bkgrnd->SetPicture(StarfieldTile());

    Background = new TBackground(MainPanel);
    Background->SetGradient(Qt::black, Qt::white, Qt::black, 1);
    Background->setGeometry(place(17, 0, 355, 105));

    Image1 = MakePictureBox(MainPanel, TransparentPicture(TitlePicture()), place(57, 8, 288, 92),
                            Qt::AlignLeft | Qt::AlignTop);
    GunImage = MakePictureBox(MainPanel, TransparentPicture(GunPicture()), place(173, 103, 36, 36), Qt::AlignCenter);
    ShipImage = MakePictureBox(MainPanel, TransparentPicture(ShipPicture()), place(177, 138, 36, 45),
                               Qt::AlignLeft | Qt::AlignTop);

    auto button = [this, &place](const QString& caption, QFont font, QRect where, void (TMainForm::*handler)()) {
        auto* b = new TColor95Button(caption, MainPanel);
        b->setFont(font);
        b->setGeometry(where);
        b->OnClick = [this, handler] { (this->*handler)(); };
        return b;
    };
    StartBTN = button(QStringLiteral("Play"), FormFont(20, true), place(108, 187, 174, 36), &TMainForm::StartBTNClick);
    AboutBtn = button(QStringLiteral("About"), FormFont(15), place(15, 226, 92, 31), &TMainForm::AboutBtnClick);
    HighScoresBtn = button(QStringLiteral("High Scores"), FormFont(15), place(118, 226, 154, 31),
                           &TMainForm::HighScoresBtnClick);
    HelpBtn = button(QStringLiteral("Help"), FormFont(15), place(281, 226, 92, 31), &TMainForm::HelpBtnClick);
    ExitBtn = button(QStringLiteral("Exit"), FormFont(14), place(133, 261, 123, 31), &TMainForm::ExitBtnClick);

    // Put in place whole: on a window already shown, the panel shows now with every control on it.
    setCentralWidget(MainPanel);
    if (isVisible())
        MainPanel->show();
}

void TMainForm::CreateMenu()
{
    auto item = [this](QMenu* menu, const QString& text, const QKeySequence& shortcut, void (TMainForm::*handler)()) {
        return AddMenuCommand(menu, text, shortcut, [this, handler] { (this->*handler)(); });
    };

    FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    PlayGame1 = item(FileMenu, QStringLiteral("Play &Game"), QKeySequence(Qt::CTRL | Qt::Key_G), &TMainForm::PlayGame1Click);
    ExitMemuItem = item(FileMenu, QStringLiteral("E&xit"), {}, &TMainForm::ExitMemuItemClick);

    const TEditMenu edit = AddGreyEditMenu(menuBar());
    Edit1 = edit.Menu;
    Undo1 = edit.Undo;
    Cut1 = edit.Cut;
    Copy1 = edit.Copy;
    Paste1 = edit.Paste;
    Delete1 = edit.Delete;

    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    Help2 = item(HelpMenu, QStringLiteral("&Help"), QKeySequence(Qt::CTRL | Qt::Key_H), &TMainForm::Help2Click);
    HelpMenu->addSeparator();
    About1 = item(HelpMenu, QStringLiteral("&About"), {}, &TMainForm::About1Click);
    HighScores1 = item(HelpMenu, QStringLiteral("High Scores"), {}, &TMainForm::HighScores1Click);
}

void TMainForm::PassShortcutsFrom(QWidget* window)
{
    for (QAction* own : {PlayGame1, Help2}) {
        auto* passed = new QAction(window);
        passed->setShortcut(own->shortcut());
        passed->setShortcutContext(Qt::WindowShortcut);
        connect(passed, &QAction::triggered, this, [this, own] {
            // While any window is shown modally the menu window is disabled, and so are its shortcuts.
            if (isEnabled() && !QGuiApplication::modalWindow())
                own->trigger();
        });
        window->addAction(passed);
    }
}

// ---- commands ----

void TMainForm::StartBTNClick()
{
    MakeVisible(WantedPlayWindow());
}

void TMainForm::PlayGame1Click()
{
    StartBTNClick();
}

void TMainForm::HighScoresBtnClick()
{
    MakeVisible(HiScoreForm);
}

void TMainForm::HighScores1Click()
{
    if (HiScoreForm)
        HiScoreForm->ShowModal();
}

void TMainForm::HelpBtnClick()
{
    MakeVisible(HelpForm);
}

void TMainForm::Help2Click()
{
    HelpBtnClick();
}

void TMainForm::AboutBtnClick()
{
    MakeVisible(AboutForm);
}

void TMainForm::About1Click()
{
    AboutBtnClick();
}

void TMainForm::ExitBtnClick()
{
    ExitMemuItemClick();
}

void TMainForm::ExitMemuItemClick()
{
    close();
}

// ---- window events ----

void TMainForm::closeEvent(QCloseEvent* event)
{
    // The main window's closing ends the message loop, whatever other windows are open.
    event->accept();
    QCoreApplication::quit();
}
