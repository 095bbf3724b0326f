// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateXServer.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace {
// Each wait in Start gets this limit of its own: Xvfb starting, Xvfb writing its display number,
// openbox starting, and openbox taking over. The waits add up, so a Start that fails late can take
// about 40 s.
constexpr int StartMs = 10000;

void End(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(1000);
}
}  // namespace

PrivateXServer::~PrivateXServer()
{
    // openbox goes first because it is a client of Xvfb and can then still close its connection in
    // order.
    End(openbox_);
    End(xvfb_);
}

QString PrivateXServer::Start()
{
    // With -displayfd 1 Xvfb picks a free display number itself and writes it to standard output
    // once it accepts connections, so that output is both the address and the sign of readiness.
    xvfb_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!xvfb_.waitForStarted(StartMs) || !xvfb_.waitForReadyRead(StartMs))
        return "Xvfb did not start: " + xvfb_.errorString();
    display_ = ":" + QString::fromLatin1(xvfb_.readAllStandardOutput()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    openbox_.setProcessEnvironment(environment);
    openbox_.start("openbox", {});
    if (!openbox_.waitForStarted(StartMs))
        return "openbox did not start: " + openbox_.errorString();
    // Without a window manager no window is ever activated: wait until the display names one.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartMs) {
        QProcess xprop;
        xprop.setProcessEnvironment(environment);
        xprop.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        // xprop prints a window id only once the root window carries the property.
        if (xprop.waitForFinished(3000) && xprop.readAllStandardOutput().contains("window id"))
            return {};
        if (xprop.state() != QProcess::NotRunning) {
            xprop.kill();
            xprop.waitForFinished(1000);
        }
        QThread::msleep(100);
    }
    return "openbox did not take over " + display_ + " within " + QString::number(StartMs / 1000) + " s";
}

void PrivateXServer::Crash()
{
    xvfb_.kill();
    xvfb_.waitForFinished(3000);
}
