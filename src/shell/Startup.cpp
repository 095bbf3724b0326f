// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Startup.h"

#include <QApplication>
#include <cstdlib>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/ApplicationStyle.h"
#include "platform/widgets/Background.h"
#include "platform/app/PoliteStop.h"
#include "platform/widgets/ProgramIcon.h"
#include "platform/app/SdlLoading.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "shell/MainForm.h"
#include "shell/PoliteEnd.h"

bool DisplayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

void ShowProblemBeforeWindows(int& argc, char** argv, const std::string& problem)
{
    TApplication app(argc, argv);
    EndPolitelyWhenAsked();  // a polite stop closes the box
    PrepareApplication();
    // Capitalised as the program's other messages are.
    QString message = QString::fromLocal8Bit(problem.c_str());
    if (!message.isEmpty())
        message[0] = message[0].toUpper();
    app.ShowException(std::runtime_error(message.toLocal8Bit().toStdString()));
}

void PrepareApplication()
{
    if (Application)
        Application->Title = QStringLiteral("Kelvari");
    // Ties the windows to the installed launcher, so that a Wayland desktop shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(KELVARI_APP_ID));
    // The menu window ends the program when it closes, even while other windows are open; closing any
    // other window only hides it, so the loop must not end when the last visible one goes.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallApplicationStyle();
}

void CreateWindows()
{
    // The menu window is the main window and is shown as soon as it exists, while the others are still
    // being created hidden: its first picture is on screen before anything else is set up.
    ShowAndPaintNow(new TMainForm(nullptr, TMainForm::Showing::BeforeControls));
    // The sound and joystick library loads meanwhile, ready for the play window.
    LoadSdlInBackground();
    // Every window takes the application's icon unless it sets one of its own. Given once the menu
    // window is on screen: reading the eight sizes and handing them to the window system would hold
    // its first picture back by a tenth of the launch.
    QApplication::setWindowIcon(ProgramIcon());
    // The play window is made when it is first wanted (shell/PlayWindowOnDemand).
    new THiScoreForm;
    // The play window's heads-up text names the table's entries (shell/PlayWindowOnDemand) while it is there.
    QObject::connect(HiScoreForm, &QObject::destroyed, [] {
        if (GamePlayForm)
            GamePlayForm->SetScoreTable(nullptr);
    });
    new THelpForm;
    new TAboutForm;

    // Each keeps a copy of its own of the menu window's starfield.
    HelpForm->Bkgrnd->SetPicture(MainForm->Bkgrnd->Picture());
    AboutForm->Bkgrnd->SetPicture(MainForm->Bkgrnd->Picture());

    // Only the menu window's closing ends the program; the other windows merely hide when closed.
    for (QWidget* window : {static_cast<QWidget*>(HiScoreForm), static_cast<QWidget*>(HelpForm),
                            static_cast<QWidget*>(AboutForm)})
        MainForm->PassShortcutsFrom(window);
}

int RunMessageLoop()
{
    if (StopRequested())
        return 0;  // asked to stop while the windows were made (a box at start-up): nothing to run
    if (MainForm && !MainForm->isVisible())
        MainForm->show();
    return QApplication::exec();
}

bool DestroyWindows()
{
    // Each window clears its own instance pointer when it goes.
    delete AboutForm;
    delete HelpForm;
    const bool saved = !HiScoreForm || HiScoreForm->CommitScores();
    delete HiScoreForm;
    delete GamePlayForm;  // if it was ever made
    delete MainForm;
    return saved;
}
