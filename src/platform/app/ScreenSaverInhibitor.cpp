// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace {
const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");

// Only a session bus that is known to be there is used: without one, libdbus would try to start a bus
// of its own for the display.
bool SessionBusKnown()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QDBusConnection Bus()
{
    return QDBusConnection::sessionBus();
}
}  // namespace

TScreenSaverInhibitor::TScreenSaverInhibitor(QString reason, QObject* parent)
    : QObject(parent), reason_(std::move(reason))
{
}

TScreenSaverInhibitor::~TScreenSaverInhibitor()
{
    wanted_ = false;
    // An inhibition granted while the program ends would outlive it: its answer is waited for.
    if (QDBusPendingCallWatcher* pending = asking_) {
        disconnect(pending, nullptr, this, nullptr);
        pending->waitForFinished();
        TakeAnswer(pending);
    }
    LetGo(true);
}

void TScreenSaverInhibitor::SetInhibited(bool on)
{
    if (on == wanted_)
        return;
    wanted_ = on;
    if (on)
        Ask();
    else
        LetGo(false);
}

void TScreenSaverInhibitor::Ask()
{
    if (asking_ || cookie_ || !SessionBusKnown() || !Bus().isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << reason_;
    asking_ = new QDBusPendingCallWatcher(Bus().asyncCall(call), this);
    connect(asking_, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        TakeAnswer(answered);
        // Let go meanwhile: the answer came too late to be wanted.
        if (!wanted_)
            LetGo(false);
    });
}

void TScreenSaverInhibitor::TakeAnswer(QDBusPendingCallWatcher* answered)
{
    if (answered != asking_)
        return;
    asking_ = nullptr;
    answered->deleteLater();
    const QDBusPendingReply<uint> reply = *answered;
    if (!reply.isError())  // an error: no screen saver service on this desktop, nothing to keep off
        cookie_ = reply.value();
}

void TScreenSaverInhibitor::LetGo(bool wait)
{
    if (!cookie_)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("UnInhibit"));
    call << *cookie_;
    cookie_.reset();
    // At the end the call must leave before the connection closes; otherwise nobody waits for it.
    if (wait)
        Bus().call(call, QDBus::Block, 1000);
    else
        Bus().send(call);
}
