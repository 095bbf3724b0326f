// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The play window's Help, About and High Scores commands: each hides its window and shows it modally,
// returning once it is closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QWindow>

#include "ProgramFixture.h"
#include "platform/widgets/ColorButton.h"
#include "play/GamePlayForm.h"
#include "scores/HiScoreForm.h"
#include "shell/About.h"
#include "shell/Help.h"
#include "shell/MainForm.h"
#include "support/TestEnvironment.h"

namespace {

// Notes each hide and show of a window, and whether it was modal when shown.
class ShowLog : public QObject {
public:
    // Entries are kept in the order the events arrive, which lets the test compare the start of
    // the list with the sequence it expects.
    QStringList events;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast is unchecked, so the log may only be installed on a widget.
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Hide)
            events << "hide";
        else if (event->type() == QEvent::Show)
            events << (window->windowModality() == Qt::ApplicationModal ? "show modal" : "show");
        // False lets the event go on to the window; true would swallow it before the window
        // handled it.
        return false;
    }
};

// One row of the parameter table. The target is a function rather than a pointer, so the global
// form is read when the test runs and not when the table is built.
struct CommandCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    QAction* TGamePlayForm::*item;
    std::function<QWidget*()> target;
    std::function<void()> openFromMenuWindow;
};

class PlayWindowCommand : public ProgramFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PlayWindowCommand, HidesItsWindowThenShowsItModallyUntilClosed)
{
    MainForm->StartBTN->click();
    ProcessEvents();
    QWidget* target = GetParam().target();
    // Opened beforehand from the menu window, without modality.
    GetParam().openFromMenuWindow();
    ProcessEvents();
    ASSERT_TRUE(target->isVisible());

    // Installed only after the first opening, so that the show from the menu window is not logged
    // and the list begins with the command's own hide.
    ShowLog log;
    target->installEventFilter(&log);
    bool blocked = false, playVisible = false;
    QAction* item = GamePlayForm->*GetParam().item;
    // The second function notes the state into locals while the window is modal, because the
    // modality is expected to be gone once the command has returned.
    const bool returned = WhileModal(target, [item] { item->trigger(); }, [&] {
        blocked = QGuiApplication::modalWindow() == target->windowHandle();
        playVisible = GamePlayForm->isVisible();
    });
    target->removeEventFilter(&log);

    EXPECT_TRUE(returned) << "the command returns once the window is closed";
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(playVisible);
    // Closing the window can log one more hide, so only the first two entries are compared.
    ASSERT_GE(log.events.size(), 2);
    EXPECT_EQ(log.events.mid(0, 2), QStringList({"hide", "show modal"}));
    EXPECT_FALSE(target->isVisible());
    // The window had no modality before the command, so it must be left without it.
    EXPECT_EQ(target->windowModality(), Qt::NonModal);
    EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
}

QWidget* HelpTarget() { return HelpForm; }
QWidget* AboutTarget() { return AboutForm; }
QWidget* ScoresTarget() { return HiScoreForm; }

INSTANTIATE_TEST_SUITE_P(
    Commands, PlayWindowCommand,
    ::testing::Values(
        CommandCase{"Help", &TGamePlayForm::HelpMenuItem, HelpTarget, [] { MainForm->HelpBtn->click(); }},
        CommandCase{"About", &TGamePlayForm::AboutMenuItem, AboutTarget, [] { MainForm->AboutBtn->click(); }},
        CommandCase{"HighScores", &TGamePlayForm::HighScoresMenuItem, ScoresTarget,
                    [] {
                        MainForm->HighScoresBtn->click();
                        HiScoreForm->activateWindow();
                    }}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
