// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <memory>

// The desktop's screen saver service, org.freedesktop.ScreenSaver, on a session bus of its own started
// for the test (dbus-daemon). The service answers from a thread of its own, so that the program under
// test may wait for its answer. Made before anything in the process uses the session bus: it points
// DBUS_SESSION_BUS_ADDRESS at the private bus.
class FakeScreenSaver {
public:
    FakeScreenSaver();
    ~FakeScreenSaver();

    // Empty when the bus and the service are up; otherwise why not.
    QString Problem() const { return problem_; }
    // The inhibitions granted and not let go, and all that were ever asked for.
    int Held() const;
    int Asked() const;
    // Runs the event loop until Held() is n, for at most a few seconds.
    bool WaitUntilHeld(int n, int timeoutMs = 3000) const;

    class Service;

private:
    QString problem_;
    QProcess daemon_;
    QThread thread_;
    Service* service_ = nullptr;
};
