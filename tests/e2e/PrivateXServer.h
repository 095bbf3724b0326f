// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb with openbox), which the test may take away from the program on it
// as a crashed or closed session does. Ended with the object.
class PrivateXServer {
public:
    ~PrivateXServer();
    // Starts it; returns what went wrong, or an empty text. Gives up within seconds.
    QString Start();
    QString Display() const { return display_; }
    // The server goes away at once, as a crashed one does (SIGKILL).
    void Crash();

private:
    QProcess xvfb_, openbox_;
    QString display_;
};
