// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/Application.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QWidget>

#include <cstdio>

#include "platform/widgets/Boxes.h"
#include "platform/app/DisplayOpening.h"
#include "platform/app/DrawAhead.h"
#include "platform/app/FrameLog.h"
#include "platform/app/PoliteStop.h"

TApplication* Application = nullptr;

namespace {
bool chosenEventLoop = false;  // the choice below was made here, not by the player's environment

// Runs before the base class opens the display, so a display that cannot be opened gets a clear message.
// It also chooses Qt's own event loop rather than GLib's: under GLib's, the frames' back-to-back idle
// steps kept the window system's events waiting a frame or two, so a key reached the game 20 to 30 ms
// after it was pressed, and frames came unevenly; under Qt's own they are taken before the next frame. A
// QT_NO_GLIB the player set is left as it is.
int& BeforeOpeningTheDisplay(int& argc)
{
    chosenEventLoop = !qEnvironmentVariableIsSet("QT_NO_GLIB");
    if (chosenEventLoop)
        qputenv("QT_NO_GLIB", "1");
    BeginDisplayOpening();
    return argc;
}
}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : QApplication(BeforeOpeningTheDisplay(argc), argv)
{
    // Read when the event loop was made: programs started from here (a browser for the help) get the
    // player's environment.
    if (chosenEventLoop)
        qunsetenv("QT_NO_GLIB");
    EndDisplayOpening();
    Application = this;
    FrameLog::Install(*this);
}

TApplication::~TApplication()
{
    if (Application == this)
        Application = nullptr;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(std::runtime_error("Unknown error"));
    }
    return false;
}

void TApplication::ShowException(const std::exception& error)
{
    QString message = QString::fromLocal8Bit(error.what());
    if (!message.endsWith('.'))
        message += '.';
    // While the program stops politely no box is shown: nobody may be there to answer it (a logout,
    // a shutdown), so the message goes to stderr and the program ends.
    if (StopRequested()) {
        std::fprintf(stderr, "kelvari: %s\n", message.toLocal8Bit().constData());
        return;
    }
    ++errorBoxDepth_;
    if (reporter_) {
        reporter_(Title, message);
    } else {
        QMessageBox box(QMessageBox::Critical, Title, message, QMessageBox::Ok, activeWindow());
        RunBox(box);
    }
    --errorBoxDepth_;
}

void ShowAndPaintNow(QWidget* window, int timeoutMs)
{
    window->show();
    QElapsedTimer waited;
    waited.start();
    const QWindow* handle = window->windowHandle();
    DrawAheadUntilExposed(window);  // while the window manager maps it
    QTimer wake;  // ends the last wait when the window system never maps the window
    wake.start(timeoutMs);
    while (handle && !handle->isExposed() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (handle && handle->isExposed()) {
        window->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // sends the picture on its way
    }
}

bool TApplication::Active() const
{
    return applicationState() == Qt::ApplicationActive;
}
