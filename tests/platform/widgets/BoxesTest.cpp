// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The standard boxes when a polite stop comes while one is open: each is closed, the name box keeping
// what the player typed, and none opens afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "platform/widgets/Boxes.h"
#include "support/TestEnvironment.h"

namespace {
// Finds the open box of the given kind once it is shown, or null after a few seconds.
template <typename Box>
Box* OpenBox()
{
    Box* found = nullptr;
    QTest::qWaitFor([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<Box*>(window); box && box->isVisible())
                found = box;
        return found != nullptr;
    }, 5000);
    return found;
}
}  // namespace

TEST(BoxesClosedByAStop, TheNameBoxKeepsWhatWasTyped)
{
    const ModalWatchdog watchdog;  // fails the test rather than hang when a box is not closed
    const struct {
        const char* Typed;
    } cases[] = {{"Ada Lovelace"}, {""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        QTimer::singleShot(0, [&] {
            QInputDialog* box = OpenBox<QInputDialog>();
            ASSERT_NE(box, nullptr) << "the name box did not open";
            QTest::keyClicks(box->findChild<QLineEdit*>(), c.Typed);
            CloseOpenBoxes();
        });
        QString name;
        EXPECT_TRUE(InputQuery(nullptr, "New High Score", "Enter Your Name:", name));
        EXPECT_EQ(name, QString::fromUtf8(c.Typed));
    }
}

TEST(BoxesClosedByAStop, TheQuestionIsAnsweredNoAndBoxesInsideBoxesAllClose)
{
    const ModalWatchdog watchdog;
    bool innerClosed = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* question = OpenBox<QMessageBox>();
        ASSERT_NE(question, nullptr);
        // A box opened over the question, as an error box over the high-score window's question would be.
        QTimer::singleShot(0, [] { CloseOpenBoxes(); });
        QMessageBox inner(QMessageBox::Critical, "Kelvari", "inner", QMessageBox::Ok, question);
        RunBox(inner);
        innerClosed = ClosedByStop(inner);
    });
    EXPECT_FALSE(ConfirmYesNo(nullptr, "Confirm", "Are you sure you want to Clear the High Scores?"));
    EXPECT_TRUE(innerClosed);
}
