// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's menu commands: their check marks, the frame timer they switch, the disabled Edit
// items, the caption that follows the application's activation, and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "CommandsFixture.h"
#include "engine/ColorTable.h"
#include "platform/video/DXDraw.h"
#include "platform/app/DXTimer.h"

namespace {
// The tests drive a real play form through its menu actions, key presses and activation signals,
// then read back the check marks, the timer and the game world. The Pause mark and the timer are
// separate pieces of state and can disagree, because activating the window starts the timer
// without clearing the mark. The creation tests build a form of their own; the others use the
// fixture's. Where a test needs the window on screen it calls ShowForm before it starts the game.
class MenuCommands : public CommandsFixture {};

// One row of the Pause table: the mark and timer set up before the command, and both as expected
// after it. Name ends up in the generated test's name, so it has to be unique and valid inside an
// identifier.
struct PauseCase {
    const char* Name;
    bool MarkBefore;
    bool TimerBefore;
    bool MarkAfter;
    bool TimerAfter;
};

class PauseCommand : public CommandsFixture, public ::testing::WithParamInterface<PauseCase> {};
}  // namespace

TEST(PlayWindowCreation, LeavesOnlySoundMarkedWithTheDeviceOpenAndTheCaptionPlain)
{
    auto form = std::make_unique<TGamePlayForm>();
    EXPECT_FALSE(form->PauseMenuItem->isChecked());
    EXPECT_FALSE(form->FullScreenMenuItem->isChecked());
    EXPECT_FALSE(form->ShowFPSMenuItem->isChecked());
    EXPECT_TRUE(form->SoundMenuItem->isChecked());
    EXPECT_TRUE(form->DXSound.Initialized());
    EXPECT_FALSE(form->DXDraw->FullScreen);
    EXPECT_TRUE(form->DXDraw->Initialized());
    // Creating the game does not start its clock: GameCreated is already true here while the timer
    // is still off.
    EXPECT_FALSE(form->DXTimer->Enabled());
    EXPECT_TRUE(form->GameCreated);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvari"));
    EXPECT_EQ(form->DXWaveList.Items().size(), 5u);
}

TEST(PlayWindowCreation, BuildsTheColourTableIntoBothTablesOfTheDrawingSurface)
{
    auto form = std::make_unique<TGamePlayForm>();
    // The expected table comes from the form's own images and the same builder, so the two
    // comparisons below prove that the result reaches both tables, not that its colours are right.
    const TColorTable expected = BuildColorTable(form->GamePlayImages);
    EXPECT_TRUE(form->DXDraw->ColorTable == expected);
    EXPECT_TRUE(form->DXDraw->DefColorTable == expected);
    // Filled from the sheets, not left empty: the fixed white sits at the top and new colours follow 7.
    EXPECT_EQ(form->DXDraw->ColorTable[255], (TPaletteEntry{255, 255, 255, 0}));
    EXPECT_NE(form->DXDraw->ColorTable[8], TPaletteEntry{});
}

TEST_P(PauseCommand, TogglesTheMarkAndSwitchesTheTimerByIt)
{
    const PauseCase& c = GetParam();
    // setChecked does not emit triggered, so the mark can be set up without running a command
    // bound to that signal.
    form->PauseMenuItem->setChecked(c.MarkBefore);
    form->DXTimer->SetEnabled(c.TimerBefore);
    form->PauseMenuItem->trigger();
    EXPECT_EQ(form->PauseMenuItem->isChecked(), c.MarkAfter);
    // In each row the timer ends as the opposite of the new mark, whatever it was before. With the
    // mark clear and the timer already off, the mark becomes set and the timer stays off; simply
    // flipping the timer would have started it.
    EXPECT_EQ(form->DXTimer->Enabled(), c.TimerAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, PauseCommand,
    ::testing::Values(PauseCase{"RunningGamePauses", false, true, true, false},
                      PauseCase{"StoppedTimerStaysOff", false, false, true, false},
                      PauseCase{"PausedGameResumes", true, false, false, true},
                      // The window was activated while paused: the timer runs with the mark set.
                      PauseCase{"ReactivatedPausedGameKeepsRunning", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MenuCommands, ShowFpsOnlyTogglesItsMark)
{
    form->StartMenuItemClick();
    // The timer's state is recorded rather than assumed, so the test only claims that this command
    // leaves it alone.
    const bool timer = form->DXTimer->Enabled();
    form->ShowFPSMenuItem->trigger();
    EXPECT_TRUE(form->ShowFPSMenuItem->isChecked());
    EXPECT_EQ(form->DXTimer->Enabled(), timer);
    form->ShowFPSMenuItem->trigger();
    EXPECT_FALSE(form->ShowFPSMenuItem->isChecked());
}

TEST_F(MenuCommands, EditItemsAreDisabledAndNeverAct)
{
    ShowForm();
    form->StartMenuItemClick();
    PlayFrames(3);
    // Taken after a few frames, so that a command that restarted or advanced the game would show
    // up as a difference below.
    const int score = form->World->Score, level = form->World->Level, sprites = form->World->SpriteEngine.Engine.Count();
    const struct {
        QAction* Item;
        const char* Shortcut;
    } items[] = {{form->Undo1, "Ctrl+Z"}, {form->Cut1, "Ctrl+X"},  {form->Copy1, "Ctrl+C"},
                 {form->Paste1, "Ctrl+P"}, {form->Delete1, "Ctrl+Del"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.Shortcut);
        EXPECT_FALSE(item.Item->isEnabled());
        EXPECT_EQ(item.Item->shortcut(), QKeySequence(item.Shortcut));
        item.Item->trigger();
        // The text is parsed for its key alone, and Control is passed separately: "Ctrl+Del" gives
        // the Delete key plus the modifier.
        QTest::keyClick(form.get(), QKeySequence(item.Shortcut)[0].key(), Qt::ControlModifier);
    }
    // Ctrl+P among them reached Pause; nothing else happened.
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
    EXPECT_EQ(form->World->Score, score);
    EXPECT_EQ(form->World->Level, level);
    EXPECT_EQ(form->World->SpriteEngine.Engine.Count(), sprites);
    EXPECT_EQ(form->World->GameState, gsPlaying);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(RecordedErrors().isEmpty()) << RecordedErrors().join("\n").toStdString();
}

TEST_F(MenuCommands, CtrlPPausesAndResumesOnePressAtATime)
{
    ShowForm();
    form->StartMenuItemClick();
    ASSERT_TRUE(form->DXTimer->Enabled());
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
    EXPECT_FALSE(form->DXTimer->Enabled());
    QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(form->PauseMenuItem->isChecked());
    EXPECT_TRUE(form->DXTimer->Enabled());
}

TEST_F(MenuCommands, ActivatingThePausedWindowRunsTheGameWithTheMarkKept)
{
    ShowForm();
    form->StartMenuItemClick();
    form->PauseMenuItem->trigger();
    ASSERT_FALSE(form->DXTimer->Enabled());

    QWidget other;  // another window of the program, the menu window for instance
    other.show();
    ProcessEvents(30);
    // The form must really have lost the activation first; otherwise activating it below would
    // change nothing and the test would prove nothing.
    ASSERT_EQ(QApplication::activeWindow(), &other);
    form->activateWindow();
    ProcessEvents(30);
    ASSERT_EQ(QApplication::activeWindow(), form.get());

    // The mark is not consulted on activation. The next Pause command therefore meets a set mark
    // with a running timer, and it takes two commands to stop the game.
    EXPECT_TRUE(form->DXTimer->Enabled());
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
    form->PauseMenuItem->trigger();  // clears the mark; the game goes on
    EXPECT_FALSE(form->PauseMenuItem->isChecked());
    EXPECT_TRUE(form->DXTimer->Enabled());
    form->PauseMenuItem->trigger();  // and pauses again
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
    EXPECT_FALSE(form->DXTimer->Enabled());
}

TEST_F(MenuCommands, CaptionFollowsTheApplicationsActivationNotThePauseMark)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kelvari"));  // as created
    ShowForm();  // the first window shown may itself activate the application
    // Another program takes the focus and gives it back. The offscreen platform has no other program,
    // so the application's own notification is raised as the window system would.
    const struct {
        Qt::ApplicationState State;
        const char* Caption;
    } steps[] = {{Qt::ApplicationInactive, "Kelvari [Pause]"}, {Qt::ApplicationActive, "Kelvari [Playing]"}};
    // The same two captions are expected in both passes, first with no game started and then with
    // one paused. A caption taken from the mark would fail in the second pass, where the
    // application becomes active while Pause is still set.
    for (bool paused : {false, true}) {
        if (paused) {
            form->StartMenuItemClick();
            form->PauseMenuItem->trigger();
        }
        for (const auto& step : steps) {
            emit qApp->applicationStateChanged(step.State);
            EXPECT_EQ(form->windowTitle(), QLatin1String(step.Caption)) << "paused " << paused;
        }
    }
    EXPECT_TRUE(form->PauseMenuItem->isChecked());
}

TEST_F(MenuCommands, CloseHidesTheWindowAndTheGameWaitsForItsReturn)
{
    ShowForm();
    form->StartMenuItemClick();
    PlayFrames(2);
    // The asteroid count, together with the game state, shows that closing keeps the running game
    // instead of ending or restarting it.
    const int asteroids = form->World->AsteroidsLeft;
    form->ExitMemuItem->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->DXTimer->Enabled());
    EXPECT_EQ(form->World->GameState, gsPlaying);
    EXPECT_EQ(form->World->AsteroidsLeft, asteroids);
    // Showing the window is enough to restart the timer; no Start or Pause command is involved.
    form->show();
    EXPECT_TRUE(form->DXTimer->Enabled());
}
