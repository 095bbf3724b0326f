// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application runs Qt's own event loop, under which the window system's events are taken before the
// next frame (under GLib's, the frames' idle steps kept a key waiting a frame or two), and leaves the
// environment as the player had it for the programs it starts.
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

TEST(EventLoop, IsQtsOwnAndTheEnvironmentIsThePlayers)
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_FALSE(QByteArray(dispatcher->metaObject()->className()).contains("Glib"))
        << dispatcher->metaObject()->className();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_NO_GLIB")) << "the choice stays inside the program";
}
