// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMessageBox>

#include "support/TestEnvironment.h"

// The watchdog that guards the tests answering modal boxes: a box nobody answers fails the test and is
// closed in seconds instead of hanging until ctest's timeout.
TEST(ModalWatchdog, FailsTheTestAndClosesABoxNobodyAnswers)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_NONFATAL_FAILURE(
        {
            ModalWatchdog watchdog(200);
            QMessageBox box(QMessageBox::Question, "Unanswered", "Nobody answers this", QMessageBox::Yes | QMessageBox::No);
            box.exec();
        },
        "(\"Unanswered\") stayed open");
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(ModalWatchdog, StaysQuietWhileNoBoxIsOpen)
{
    ModalWatchdog watchdog(50);
    ProcessEvents(150);
}
