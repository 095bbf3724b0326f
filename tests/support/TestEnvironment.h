// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

// Error boxes raised during a test are recorded here instead of being shown.
void InstallTestErrorRecorder();
QStringList& RecordedErrors();

// Runs the event loop for a while so posted events (paints, activation) are delivered.
void ProcessEvents(int milliseconds = 0);

// Fails the test and closes the modal boxes and windows left open when a test's own answerer did not
// close them within the time given (a box that nobody answers would otherwise hang the test until ctest's
// timeout). Keeps closing every second after that while it lives.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int milliseconds = 5000);
    ~ModalWatchdog();
    ModalWatchdog(const ModalWatchdog&) = delete;
    ModalWatchdog& operator=(const ModalWatchdog&) = delete;

private:
    class QTimer* timer_;
};
