// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "game/Replay.h"
#include "game/WorldDigest.h"
#include "platform/video/DXDraw.h"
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

// A game recorded on a field of another size (in full screen, or in a window resized smaller or larger)
// replays in a window of the usual size on the recorded field, as it does without a window.
TEST_F(WindowReplayTest, AGameRecordedOnAnotherFieldReplaysOnThatField)
{
    constexpr int Frames = 600;  // a checkpoint of the digest
    static_assert(Frames % TWorldDigest::Interval == 0);
    const QSize fields[] = {{636, 457}, {400, 300}, {800, 600}};
    for (const QSize field : fields) {
        SCOPED_TRACE(testing::Message() << "recorded on " << field.width() << "x" << field.height());
        QTemporaryDir dir;
        const QString path = dir.filePath("game.rec");
        form = std::make_unique<TGamePlayForm>();
        form->World->Randomness = TRandomGenerator();
        form->DXDraw->resize(field);
        ASSERT_EQ(form->FieldWidth(), field.width());
        form->SetRecorder(std::make_unique<TRecordingWriter>(path));
        form->StartMenuItemClick();
        for (int i = 0; i < Frames; ++i)
            form->DXTimerTimer(1);
        const QString played = TWorldDigest().Add(Frames, *form->World);
        form->SetRecorder(nullptr);

        const TRecording recording = LoadRecording(path);
        QString headless;
        ReplayHeadless(recording, [&](long long frame, const TGameWorld& world) {
            if (frame == Frames)
                headless = TWorldDigest().Add(frame, world);
        });
        EXPECT_EQ(headless, played);

        form = std::make_unique<TGamePlayForm>();
        ASSERT_NE(form->DXDraw->size(), field);
        TWindowReplay replay(*form, recording);
        QString error;
        QObject::connect(&replay, &TWindowReplay::Ended, [&](const QString&, const QString& e) { error = e; });
        replay.Begin();
        QElapsedTimer watchdog;
        watchdog.start();
        while (!replay.Finished() && watchdog.elapsed() < 30000)
            ProcessEvents();
        ASSERT_TRUE(replay.Finished()) << "the replay did not end within 30 s";
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(TWorldDigest().Add(Frames, *form->World), played);
    }
}
