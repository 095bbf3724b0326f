// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "game/GameWorld.h"
#include "game/Recording.h"

// Plays a recording back into a world: commands act on the world as they did when it was recorded, each
// tick hands back the input states it had, and a new ship takes the seed the recording gives.
class TReplayDriver {
public:
    TReplayDriver(TRecordEventSource& events, TGameWorld& world);
    TReplayDriver(const TRecording& recording, TGameWorld& world);

    // Applies the events up to the next tick and hands back that tick's inputs; false at the end.
    bool NextTick(TDXInputStates& inputs);
    // The seed of the ship being created; raises TRecordingError when the recording holds none here.
    uint32_t TakeSeed();
    // The game has ended: the name typed at the end of it is taken, when the recording holds one here.
    void GameEnded();
    // The name typed at the end of the last game that ended, if the recording holds one.
    const std::optional<QString>& Name() const { return name_; }

    int FieldWidth() const { return fieldW_; }
    int FieldHeight() const { return fieldH_; }
    long long Frames() const { return frames_; }  // ticks handed back so far
    const QStringList& Commands() const { return commands_; }  // window commands met so far

private:
    [[noreturn]] void OutOfStep(const QString& what) const;
    void StartNewGame();
    // The event after the current one, read ahead; null at the end.
    const TRecordEvent* Peek();

    std::unique_ptr<TRecordingCursor> cursor_;  // when replaying a recording held in memory
    TRecordEventSource& events_;
    TGameWorld& world_;
    TRecordEvent ahead_;
    bool aheadRead_ = false, aheadValid_ = false;
    uint64_t tickInputs_ = 0;
    int ticksLeft_ = 0;  // of the current tick event
    int fieldW_ = 0, fieldH_ = 0;
    long long frames_ = 0;
    QStringList commands_;
    std::optional<QString> name_;
};

// How a replayed game ended.
struct TReplayResult {
    long long Frames = 0;
    int Level = 0, Score = 0, Lives = 0;
    TGameState State = gsStopped;
    std::optional<QString> Name;  // typed at the end of the game

    // frames=N level=N score=N lives=N state=NAME
    QString FinalLine() const;
};
TReplayResult ResultOf(const TGameWorld& world, long long frames);

// Replays a recording with the world alone, as fast as it goes: no window, no sound, no pixels. The
// observer, when given, sees the world after every tick. Raises TRecordingError when the recording and the
// game fall out of step.
using TFrameObserver = std::function<void(long long frame, const TGameWorld& world)>;
TReplayResult ReplayHeadless(TRecordEventSource& events, const TFrameObserver& observer = {});
TReplayResult ReplayHeadless(const TRecording& recording, const TFrameObserver& observer = {});

// The checkpoint lines of a whole recorded game replayed without a window (see TWorldDigest), then
// "final " and the replay's last line: what a golden replay's digest file holds. How the game ended goes
// into `result` when one is given.
QStringList DigestOfReplay(const TRecording& recording, TReplayResult* result = nullptr);
