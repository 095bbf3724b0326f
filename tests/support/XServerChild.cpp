// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/XServerChild.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace {
// Runs the test program a second time on a chosen X display and drives it with xdotool. Both kinds
// of process get the same environment from OnDisplay(), which overrides the offscreen platform
// that a test run may have inherited. StartXServerChild() comes first and EndXServerChild() last
// on the same QProcess; each wait has a limit, so a stuck process becomes an error text.
constexpr int StartMs = 5000;
constexpr int KillMs = 2000;
constexpr int ToolMs = 5000;

QProcessEnvironment OnDisplay(const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display);
    return environment;
}
}  // namespace

QString StartXServerChild(QProcess& child, const QString& display, const char* childVariable, const QString& filter)
{
    QProcessEnvironment environment = OnDisplay(display);
    environment.insert(childVariable, "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter});
    return child.waitForStarted(StartMs) ? QString() : "the child did not start: " + child.errorString();
}

QString EndXServerChild(QProcess& child, int waitMilliseconds)
{
    // A child that has already ended cannot take the quit message, so only its exit code is
    // judged.
    if (child.state() == QProcess::NotRunning)
        return child.exitCode() == 0 ? QString() : QString("the child ended with exit code %1").arg(child.exitCode());
    child.write("quit\n");
    // Closing the channel gives the child end-of-input after the quit line, so a read waiting for
    // more input returns.
    child.closeWriteChannel();
    if (!child.waitForFinished(waitMilliseconds)) {
        child.kill();
        // The second wait collects the killed process before its QProcess is destroyed.
        child.waitForFinished(KillMs);
        return QStringLiteral("the child did not end");
    }
    return child.exitCode() == 0 ? QString() : QString("the child ended with exit code %1").arg(child.exitCode());
}

QString RunXDoTool(const QString& display, const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessEnvironment(OnDisplay(display));
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(ToolMs)) {
        tool.kill();
        tool.waitForFinished(KillMs);
        return "xdotool hung: " + arguments.join(' ');
    }
    if (tool.exitCode() != 0)
        return "xdotool " + arguments.join(' ') + ": " + QString::fromLocal8Bit(tool.readAllStandardError());
    return {};
}
