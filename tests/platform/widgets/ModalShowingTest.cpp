// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window shown modally is a child (transient) of the window that opened it while it is shown, so the
// window system gives the focus back to that window when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/widgets/ModalShowing.h"
#include "support/TestEnvironment.h"

namespace {

// Shows `window` modally (opened by `opener`, or by the window in front when null) and returns the
// transient parent it had while shown.
QWindow* ParentWhileShown(QWidget& window, QWidget* opener)
{
    QEventLoop* loop = nullptr;
    QWindow* seen = nullptr;
    QTimer::singleShot(0, &window, [&] {
        seen = window.windowHandle()->transientParent();
        loop->quit();
    });
    QTimer watchdog;  // should the showing never start its loop, the test still ends
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &window, [&] {
        if (loop)
            loop->quit();
    });
    watchdog.start(5000);
    ShowModally(&window, loop, opener);
    EXPECT_TRUE(watchdog.isActive()) << "the modal showing did not end";
    return seen;
}

TEST(ModalShowing, TheWindowIsAChildOfItsOpenerOnlyWhileShown)
{
    QWidget menuWindow, playWindow, helpWindow;
    menuWindow.show();
    playWindow.show();
    playWindow.activateWindow();
    ProcessEvents(30);
    ASSERT_EQ(QApplication::activeWindow(), &playWindow);

    EXPECT_EQ(ParentWhileShown(helpWindow, &menuWindow), menuWindow.windowHandle());
    EXPECT_EQ(helpWindow.windowHandle()->transientParent(), nullptr) << "still a child after the showing";
    EXPECT_FALSE(helpWindow.isVisible());
    EXPECT_EQ(helpWindow.windowModality(), Qt::NonModal);

    // Without a named opener, the window in front opened it.
    playWindow.activateWindow();
    ProcessEvents(30);
    ASSERT_EQ(QApplication::activeWindow(), &playWindow);
    EXPECT_EQ(ParentWhileShown(helpWindow, nullptr), playWindow.windowHandle());
}

}  // namespace
