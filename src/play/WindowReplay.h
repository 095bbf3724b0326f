// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QTimer>

#include "game/Recording.h"
#include "game/Replay.h"

class TGamePlayForm;

// Plays a recording in the play window at the game's normal speed, so a player can watch it: one
// recorded tick per frame, each frame presented at the display's pace, on the play field the game was
// recorded on.
class TWindowReplay : public QObject {
    Q_OBJECT
public:
    TWindowReplay(TGamePlayForm& form, TRecording recording);
    ~TWindowReplay() override;

    // Shows the play window and starts playing.
    void Begin();
    bool Finished() const { return finished_; }

signals:
    // The recording has ended (or fell out of step: then error is non-empty).
    void Ended(const QString& finalLine, const QString& error);

private:
    void Step();
    void Finish(const QString& error);

    TGamePlayForm& form_;
    TRecording recording_;
    TReplayDriver driver_;
    QTimer timer_;
    bool finished_ = false;
};
