// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <QElapsedTimer>

#include "platform/app/Application.h"

// Keeps tests from blocking on windows and collects the errors they raise. The reporter installed
// on Application appends each error to the one static list that RecordedErrors() hands out, so
// entries stay until a test clears them. ModalWatchdog works by timer and therefore acts only
// while an event loop runs, including the loop of the modal window itself.
QStringList& RecordedErrors()
{
    static QStringList errors;
    return errors;
}

void InstallTestErrorRecorder()
{
    Application->SetErrorReporter([](const QString& caption, const QString& message) {
        RecordedErrors().append(caption + ": " + message);
    });
}

void ProcessEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested last, so 0 milliseconds still gives one pass.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < milliseconds);
}

ModalWatchdog::ModalWatchdog(int milliseconds)
    : timer_(new QTimer)
{
    timer_->setSingleShot(false);
    QObject::connect(timer_, &QTimer::timeout, [this] {
        QWidget* open = QApplication::activeModalWidget();
        if (!open)
            return;
        ADD_FAILURE() << "a modal window (\"" << open->windowTitle().toStdString()
                      << "\") stayed open: the watchdog closed it";
        // Closing one window may uncover another below it; ten tries clear a stack but end if a
        // window refuses to close.
        for (int i = 0; i < 10 && (open = QApplication::activeModalWidget()); ++i) {
            if (auto* dialog = qobject_cast<QDialog*>(open))
                dialog->reject();
            else
                open->close();
        }
        timer_->setInterval(1000);
    });
    timer_->start(milliseconds);
}

ModalWatchdog::~ModalWatchdog()
{
    delete timer_;
}
