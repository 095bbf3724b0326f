// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A box placed clear of what the player must still see: just below it, centred across it; above it where
// the screen has no room below; on the screen in any case; centred on the screen when nothing is to be
// kept clear.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/widgets/WindowPlacement.h"

TEST(WindowPlacement, ABoxKeepsClearOfARectangleBelowItOrAboveIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize box(300, 120);
    const struct {
        const char* Name;
        QRect Clear;
        bool Below;
    } cases[] = {
        {"texts in the upper half", QRect(screen.left() + 200, screen.top() + 200, 200, 70), true},
        {"texts near the bottom", QRect(screen.left() + 200, screen.bottom() - 150, 200, 70), false},
        {"texts at the left edge", QRect(screen.left(), screen.top() + 100, 60, 40), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        window.resize(box);
        PlaceClearOf(&window, c.Clear);
        const QRect placed = window.geometry();
        EXPECT_FALSE(placed.intersects(c.Clear));
        EXPECT_EQ(placed.top() > c.Clear.bottom(), c.Below);
        EXPECT_TRUE(screen.contains(placed));
        if (placed.left() > screen.left()) {
            EXPECT_NEAR(placed.center().x(), c.Clear.center().x(), 1);
        }
    }
    QWidget centred;
    centred.resize(box);
    PlaceClearOf(&centred, QRect());
    EXPECT_NEAR(centred.geometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(centred.geometry().center().y(), screen.center().y(), 1);
}
