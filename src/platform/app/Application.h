// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

// The application object: its title captions the error box, and every exception that escapes an event
// handler or a frame tick is reported there while the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    QString Title = QStringLiteral("Kelvari");

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error box for an exception that escaped a handler. While the box is open no frame tick
    // runs: an error that repeats every tick must not stack boxes inside boxes.
    void ShowException(const std::exception& error);
    bool ErrorBoxOpen() const { return errorBoxDepth_ > 0; }

    // Tests replace the box with a recorder; the default shows a modal critical message box.
    using ErrorReporter = std::function<void(const QString& caption, const QString& message)>;
    void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    // True while the application as a whole is active (one of its windows has the focus).
    bool Active() const;

private:
    int errorBoxDepth_ = 0;
    ErrorReporter reporter_;
};

// Shows a window and hands its first picture to the window system at once, before the program goes on
// (waiting at most timeoutMs for the window system to map it). Input that arrives meanwhile waits for the
// message loop, so nothing reacts to it before the program is ready.
void ShowAndPaintNow(QWidget* window, int timeoutMs = 500);

// The program's single application object (null until it is created).
extern TApplication* Application;

// Runs a handler, reporting an exception through the application's error box instead of letting it
// escape into Qt (which would end the program).
template <typename F>
void RunHandler(F&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(error);
    }
}
