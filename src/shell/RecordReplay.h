// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <memory>
#include <optional>

#include "game/Recording.h"

struct CommandLine;
class TRecordingWriter;
class TWindowReplay;

// Runs a recorded game without a window, as fast as it goes, and prints its final line; a file that is
// not a recording, or is cut short, is refused with the reason. Returns the program's exit code.
int RunHeadlessReplay(const QString& path);

// --headless: the game alone, before any window system is touched. Returns the exit code when the command
// line asks for it (or misuses it), nothing otherwise.
std::optional<int> AnswerWithoutWindows(const CommandLine& options, int argc, char** argv);

// Recording or replaying a game in the play window, as the command line asks.
class TRecordReplay {
public:
    TRecordReplay();
    ~TRecordReplay();

    // Before the windows are created: opens the file to record to, or reads the recording to replay.
    // False, after saying why on the error output, when that fails.
    bool Prepare(const CommandLine& options);
    // Once the play window exists: hands it the recorder, or starts the replay in it, which ends the
    // message loop when it ends.
    void Begin();
    // Before the windows are destroyed: lets go of the replay, which works on the play window.
    void End();
    // The recording could not be written (it was said on the error output when it happened).
    bool RecordingFailed() const { return recordingFailed_; }

private:
    bool recordingFailed_ = false;
    std::unique_ptr<TRecordingWriter> recorder_;
    std::optional<TRecording> replay_;
    QString replayPath_;
    std::unique_ptr<TWindowReplay> player_;
};
