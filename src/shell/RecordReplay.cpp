// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/RecordReplay.h"

#include <QCoreApplication>
#include <cstdio>

#include "game/Replay.h"
#include "play/GamePlayForm.h"
#include "shell/PlayWindowOnDemand.h"
#include "play/WindowReplay.h"
#include "shell/CommandLine.h"

int RunHeadlessReplay(const QString& path)
{
    try {
        // Read as it is replayed, a line at a time: the replay's memory does not grow with its length.
        TRecordingReader recording(path);
        const TReplayResult result = ReplayHeadless(recording);
        std::printf("%s\n", qPrintable(result.FinalLine()));
        return 0;
    } catch (const TRecordingError& error) {
        std::fprintf(stderr, "kelvari: %s: %s\n", qPrintable(path), error.what());
        return 1;
    }
}

std::optional<int> AnswerWithoutWindows(const CommandLine& options, int argc, char** argv)
{
    if (!options.headless)
        return std::nullopt;
    if (options.replayFile.empty()) {
        std::fprintf(stderr, "kelvari: --headless goes with --replay FILE (try 'kelvari --help')\n");
        return 2;
    }
    QCoreApplication core(argc, argv);  // the game alone: no display, no sound
    return RunHeadlessReplay(QString::fromStdString(options.replayFile));
}

TRecordReplay::TRecordReplay() = default;
TRecordReplay::~TRecordReplay() = default;

void TRecordReplay::End()
{
    player_.reset();
}

bool TRecordReplay::Prepare(const CommandLine& options)
{
    const QString recordFile = QString::fromStdString(options.recordFile);
    const QString replayFile = QString::fromStdString(options.replayFile);
    try {
        if (!recordFile.isEmpty()) {
            recorder_ = std::make_unique<TRecordingWriter>(recordFile);  // its errors name the file
            // Said when it happens; the game plays on, and the program ends with 1.
            recorder_->OnFailure = [this](const QString& message) {
                recordingFailed_ = true;
                std::fprintf(stderr, "kelvari: %s\n", qPrintable(message));
            };
        }
    } catch (const TRecordingError& error) {
        std::fprintf(stderr, "kelvari: %s\n", error.what());
        return false;
    }
    try {
        if (!replayFile.isEmpty()) {
            replay_ = LoadRecording(replayFile);
            replayPath_ = replayFile;
        }
    } catch (const TRecordingError& error) {
        std::fprintf(stderr, "kelvari: %s: %s\n", qPrintable(replayFile), error.what());
        return false;
    }
    return true;
}

void TRecordReplay::Begin()
{
    if (!recorder_ && !replay_)
        return;
    WantedPlayWindow();  // both work through the play window
    if (!GamePlayForm)
        return;
    if (recorder_)
        GamePlayForm->SetRecorder(std::move(recorder_));
    if (replay_) {
        player_ = std::make_unique<TWindowReplay>(*GamePlayForm, std::move(*replay_));
        replay_.reset();
        // The program ends with the replay, as the replay without a window does: its final line and exit
        // code 0, or the reason it fell out of step and exit code 1.
        QObject::connect(player_.get(), &TWindowReplay::Ended, [path = replayPath_](const QString& finalLine,
                                                                                   const QString& error) {
            if (error.isEmpty())
                std::printf("%s\n", qPrintable(finalLine));
            else
                std::fprintf(stderr, "kelvari: %s: %s\n", qPrintable(path), qPrintable(error));
            std::fflush(stdout);
            QCoreApplication::exit(error.isEmpty() ? 0 : 1);
        });
        player_->Begin();
    }
}
