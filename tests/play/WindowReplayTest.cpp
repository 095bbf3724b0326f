// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "game/Replay.h"
#include "play/WindowReplay.h"
#include "support/GameFixture.h"
#include "support/TestEnvironment.h"

namespace {
class WindowReplayTest : public GameFixture {};
}  // namespace

// A game recorded through the play window's own frame loop replays to the same end, with the world alone
// and in a second play window.
TEST_F(WindowReplayTest, AGameRecordedInTheWindowReplaysTheSameWithoutAndWithAWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("game.rec");
    form->World->Randomness = TRandomGenerator();  // the recorded seeds must decide, as when played
    form->SetRecorder(std::make_unique<TRecordingWriter>(path));
    form->StartMenuItemClick();
    for (int i = 0; i < 900; ++i)
        form->DXTimerTimer(1);
    const TReplayResult played = ResultOf(*form->World, 900);
    const int levelFrame = form->World->LevelFrame;
    form->SetRecorder(nullptr);  // finishes the file
    ASSERT_EQ(played.State, gsPlaying);

    const TRecording recording = LoadRecording(path);
    EXPECT_EQ(ReplayHeadless(recording).FinalLine(), played.FinalLine());

    form.reset();
    form = std::make_unique<TGamePlayForm>();
    TWindowReplay replay(*form, recording);
    QString finalLine, error;
    QObject::connect(&replay, &TWindowReplay::Ended, [&](const QString& line, const QString& e) {
        finalLine = line;
        error = e;
    });
    replay.Begin();
    QElapsedTimer watchdog;
    watchdog.start();
    while (!replay.Finished() && watchdog.elapsed() < 60000)
        ProcessEvents();
    ASSERT_TRUE(replay.Finished()) << "the replay did not end within a minute";
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(finalLine, played.FinalLine());
    EXPECT_EQ(form->World->LevelFrame, levelFrame);
}
