// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeScreenSaver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QMetaObject>

#include "support/TestEnvironment.h"

// Stands in for the desktop's screen saver service on a private bus. The constructor starts the
// daemon, reads its address and registers this object from thread_, where the calls are then
// answered; the destructor undoes this in the same thread before stopping it. The test's thread
// reads the counts through Held and Asked.
class FakeScreenSaver::Service : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Guards the fields below, which are written in the service's thread and read from the test's.
    mutable QMutex lock;
    QSet<uint> held;
    int asked = 0;
    uint next = 7;

public slots:
    uint Inhibit(const QString& /*application*/, const QString& /*reason*/)
    {
        QMutexLocker locked(&lock);
        ++asked;
        held.insert(next);
        // A fresh cookie for each grant keeps overlapping inhibitions apart in the set.
        return next++;
    }
    void UnInhibit(uint cookie)
    {
        QMutexLocker locked(&lock);
        // Removing a cookie that is not held changes nothing, so a repeated release does not upset
        // the count.
        held.remove(cookie);
    }
};

FakeScreenSaver::FakeScreenSaver()
{
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // On this early return service_ stays null, so Problem() must be empty before Held() or
    // Asked() is called.
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) {
        problem_ = "dbus-daemon did not start";
        return;
    }
    const QString address = QString::fromUtf8(daemon_.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    service_ = new Service;
    service_->moveToThread(&thread_);
    thread_.start();
    // The blocking call below returns only after the function has run in the other thread, so this
    // local is still alive when it is written.
    bool registered = false;
    // The connection is made in the service's thread, so the calls are answered there.
    QMetaObject::invokeMethod(
        service_,
        [this, address, &registered] {
            QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("fake-screen-saver"));
            registered = bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")) &&
                         bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), service_,
                                            QDBusConnection::ExportAllSlots);
        },
        Qt::BlockingQueuedConnection);
    if (!registered)
        problem_ = "the screen saver service could not be put on the bus at " + address;
}

FakeScreenSaver::~FakeScreenSaver()
{
    if (service_) {
        QMetaObject::invokeMethod(
            service_,
            [this] {
                QDBusConnection::disconnectFromBus(QStringLiteral("fake-screen-saver"));
                delete service_;
            },
            Qt::BlockingQueuedConnection);
    }
    // Must come after the blocking call above, which needs the thread's event loop to be running.
    thread_.quit();
    thread_.wait();
    daemon_.kill();
    daemon_.waitForFinished(2000);
}

int FakeScreenSaver::Held() const
{
    QMutexLocker locked(&service_->lock);
    return service_->held.size();
}

int FakeScreenSaver::Asked() const
{
    QMutexLocker locked(&service_->lock);
    return service_->asked;
}

bool FakeScreenSaver::WaitUntilHeld(int n, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (Held() != n && !deadline.hasExpired())
        ProcessEvents(10);
    return Held() == n;
}

#include "FakeScreenSaver.moc"
