// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestXServer.h"

#include <QDir>
#include <QStandardPaths>

// Reads the test display's name from the environment and lets one test at a time use that display,
// through a lock file in the temporary folder.
QString TestXServer::Display()
{
    return qEnvironmentVariable("KELVARI_TEST_DISPLAY");
}

QString TestXServer::Acquire(const QString& display)
{
    if (QStandardPaths::findExecutable("xdotool").isEmpty())
        return QStringLiteral("xdotool is needed");
    QString name = display;
    // The name is copied because remove() edits in place: ":99" gives "kelvari-xserver99.lock",
    // the same file for each process using that display.
    lock_ = std::make_unique<QLockFile>(QDir::temp().filePath("kelvari-xserver" + name.remove(':') + ".lock"));
    if (!lock_->tryLock(120000))
        return QStringLiteral("the X server stayed busy");
    return {};
}
