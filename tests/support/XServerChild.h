// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// A second run of the same test program on the test X server, the side that opens the windows, while
// the test itself drives it from outside. The child runs the one test named by `filter` and knows it is
// the child by `childVariable` in its environment.
// Each returns what went wrong, or an empty text.
QString StartXServerChild(QProcess& child, const QString& display, const char* childVariable, const QString& filter);
// Asks the child to end ("quit" on its input) and waits; a child that does not end is killed.
QString EndXServerChild(QProcess& child, int waitMilliseconds);
// Runs xdotool on the display, for at most five seconds.
QString RunXDoTool(const QString& display, const QStringList& arguments);
