// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMainWindow>

#include "platform/widgets/FormShowing.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class TBackground;
class TColor95Button;

// The menu window: the program's main window, from which the play, high-score, help and about windows
// are opened. Closing it ends the program.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // How the window comes to the screen: shown by whoever made it, or (at the program's start) shown
    // as soon as its size is known, so the window system maps it while its controls are being made.
    // Nothing is painted before they are all there.
    enum class Showing { ByCaller, BeforeControls };
    explicit TMainForm(QWidget* parent = nullptr, Showing showing = Showing::ByCaller);
    ~TMainForm() override;

    // ---- controls ----
    QFrame* MainPanel;
    TBackground* Bkgrnd;      // the tiled starfield
    TBackground* Background;  // the title strip
    QLabel* Image1;           // the title picture
    QLabel* GunImage;
    QLabel* ShipImage;
    TColor95Button* StartBTN;
    TColor95Button* AboutBtn;
    TColor95Button* HighScoresBtn;
    TColor95Button* HelpBtn;
    TColor95Button* ExitBtn;

    // ---- menu ----
    QMenu* FileMenu;
    QAction* PlayGame1;
    QAction* ExitMemuItem;
    QMenu* Edit1;
    QAction* Undo1;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Paste1;
    QAction* Delete1;
    QMenu* HelpMenu;
    QAction* Help2;
    QAction* About1;
    QAction* HighScores1;

    // ---- commands ----
    void StartBTNClick();
    void PlayGame1Click();
    void HighScoresBtnClick();
    void HighScores1Click();
    void HelpBtnClick();
    void Help2Click();
    void AboutBtnClick();
    void About1Click();
    void ExitBtnClick();
    void ExitMemuItemClick();

    // Lets the menu's shortcut keys work while the given window has the keyboard focus, as long as no
    // window is shown modally.
    void PassShortcutsFrom(QWidget* window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();

    TFormShowing showing_{this};  // centred at its first showing; never shown modally
};

// The program's one menu window (null while there is none).
extern TMainForm* MainForm;
