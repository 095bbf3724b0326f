// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A shown window that is not exposed yet is drawn where nobody sees it, each of its visible widgets once;
// once the window is exposed, nothing more is drawn ahead.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include "platform/app/DrawAhead.h"

namespace {
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
    QHash<QObject*, int> paints;
};

struct Window {
    Window()
    {
        top.resize(200, 100);
        first.setGeometry(10, 10, 80, 20);
        second.setGeometry(10, 40, 80, 20);
        hidden.setGeometry(10, 70, 80, 20);
        hidden.hide();
    }
    QWidget top;
    QLabel first{QStringLiteral("Start"), &top};
    QLabel second{QStringLiteral("Quit"), &top};
    QLabel hidden{QStringLiteral("Hidden"), &top};
};
}  // namespace

TEST(DrawAhead, AWindowNotExposedYetHasEachVisibleWidgetDrawnOnce)
{
    Window window;
    window.top.setAttribute(Qt::WA_DontShowOnScreen);  // shown, never exposed
    window.top.show();
    ASSERT_FALSE(window.top.windowHandle()->isExposed());
    // Qt paints such a window once on its own, into nothing; that picture is not counted.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    DrawAheadUntilExposed(&window.top);
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints.value(&window.top), 1);
    EXPECT_EQ(counter.paints.value(&window.first), 1);
    EXPECT_EQ(counter.paints.value(&window.second), 1);
    EXPECT_EQ(counter.paints.value(&window.hidden), 0);
}

TEST(DrawAhead, AnExposedWindowIsNotDrawnAhead)
{
    Window window;
    window.top.show();
    const QDeadlineTimer watchdog(5000);  // fails the test in seconds when the window is never exposed
    while (!window.top.windowHandle()->isExposed() && !watchdog.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window.top.windowHandle()->isExposed());
    QCoreApplication::processEvents();  // its own first picture
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    DrawAheadUntilExposed(&window.top);
    qApp->removeEventFilter(&counter);
    EXPECT_TRUE(counter.paints.isEmpty());
}
