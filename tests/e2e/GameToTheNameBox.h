// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "PrivateXServer.h"
#include "XDriver.h"

// A real game played to its end, up to the name box, as quickly as a game can end: the play window is
// kept small (the size the player last gave it, from the settings file), where the ships are lost soon,
// and no asteroid is shot (each one shot leaves the ships longer alive); the table in the folder, as a
// player may edit it, ends below zero, so the game's 0 points earn a place (the tenth).

// Writes the settings and the table into `folder`; false when it cannot.
bool PrepareAQuickGameOver(const QString& folder);

// The program's environment for a run in `folder` on `display`.
QProcessEnvironment QuickGameEnvironment(const QString& display, const QString& folder);

// Opens the play window from the menu window (Ctrl+G), starts a game (Ctrl+S) and flies on until the last
// ship is lost. Returns the name box's window; empty, with `problem` said, when a step did not come.
// Every wait is bounded (the game itself at 150 s).
QString PlayToTheNameBox(const XDriver& x, qint64 pid, QString* problem);

// The whole of it as a test's start: an X server of the test's own with openbox, the folder, the real
// program, and a game played to its name box, which then has the keys. A step that does not come fails
// the test; tests check HasFatalFailure() after NameBoxShown().
class GameAtTheNameBox : public ::testing::Test {
protected:
    void NameBoxShown();
    // What the program wrote on its standard error so far, for a failure's message.
    std::string Said();

    PrivateXServer server;
    std::unique_ptr<XDriver> x;
    QTemporaryDir dir;
    QProcess program;
    qint64 pid = 0;
    QString nameBox;
};
