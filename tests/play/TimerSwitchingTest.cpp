// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include "platform/app/DXTimer.h"
#include "support/GameFixture.h"
#include "support/TestEnvironment.h"

namespace {
class TimerSwitching : public GameFixture {
protected:
    void ShowAndActivate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        ProcessEvents(30);
        ASSERT_EQ(QApplication::activeWindow(), w);
    }
};
}  // namespace

TEST_F(TimerSwitching, ShowingAndHidingThePlayWindowSwitchTheTimer)
{
    ShowAndActivate(form.get());
    // The stopped game's one tick has switched it off again, after presenting once.
    ProcessEvents(50);
    EXPECT_FALSE(form->DXTimer->Enabled());
    form->StartMenuItemClick();
    EXPECT_TRUE(form->DXTimer->Enabled());
    form->hide();
    EXPECT_FALSE(form->DXTimer->Enabled());
    form->show();
    EXPECT_TRUE(form->DXTimer->Enabled());
}

TEST_F(TimerSwitching, AnotherWindowOfTheProgramStopsTheGameAndComingBackRunsItEvenWhenPaused)
{
    QMainWindow menu;
    ShowAndActivate(&menu);
    ShowAndActivate(form.get());
    form->StartMenuItemClick();
    form->PauseMenuItem->trigger();
    ASSERT_FALSE(form->DXTimer->Enabled());

    ShowAndActivate(&menu);
    EXPECT_FALSE(form->DXTimer->Enabled());
    ShowAndActivate(form.get());
    EXPECT_TRUE(form->DXTimer->Enabled());
    EXPECT_TRUE(form->PauseMenuItem->isChecked());  // the mark stays; the game runs

    ShowAndActivate(&menu);
    EXPECT_FALSE(form->DXTimer->Enabled());
}

TEST_F(TimerSwitching, ModalBoxesNeitherStopNorStartTheTimer)
{
    ShowAndActivate(form.get());
    form->StartMenuItemClick();
    ASSERT_TRUE(form->DXTimer->Enabled());
    for (bool running : {true, false}) {
        form->DXTimer->SetEnabled(running);
        auto* box = new QMessageBox(QMessageBox::Information, "Kelvari", "A box", QMessageBox::Ok, form.get());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();  // window-modal over the play window
        ProcessEvents(30);
        ASSERT_EQ(QApplication::activeWindow(), box);
        EXPECT_EQ(form->DXTimer->Enabled(), running);
        box->close();
        form->activateWindow();  // the focus comes back from the box, as the window manager gives it
        ProcessEvents(30);
        ASSERT_EQ(QApplication::activeWindow(), form.get());
        EXPECT_EQ(form->DXTimer->Enabled(), running);
    }
}

TEST_F(TimerSwitching, TheGameGoesOnBehindTheRestartQuestion)
{
    ShowAndActivate(form.get());
    form->StartMenuItemClick();
    ProcessEvents(20);
    const int before = form->World->LevelFrame;
    int framesWhileAsked = -1;
    ModalWatchdog watchdog;  // fails the test in seconds if the answer below never comes
    // Answer No once the question has been open for a while.
    QTimer::singleShot(300, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        framesWhileAsked = form->World->LevelFrame - before;
        box->button(QMessageBox::No)->click();
    });
    form->StartMenuItemClick();
    EXPECT_GT(framesWhileAsked, 5);
    EXPECT_EQ(form->World->Level, 1);  // No: the same game goes on
    EXPECT_TRUE(form->DXTimer->Enabled());
}
